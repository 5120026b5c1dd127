#pragma once

#include <string>

namespace qor::platform {

// A new random (version 4) UUID in lower-case canonical form, 36 characters:
// "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx". Thread-safe.
std::string randomUuidV4();

}  // namespace qor::platform
