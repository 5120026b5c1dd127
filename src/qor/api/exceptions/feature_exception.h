#pragma once

#include "qor/api/exceptions/sdk_exception.h"

namespace qor {

// Groups the failures of the SDK's features: sign-in (AuthException) and the
// signed-in user's operations (UserFeatureException).
class FeatureException : public SdkException {};

}  // namespace qor
