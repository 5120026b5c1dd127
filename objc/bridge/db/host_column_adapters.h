#pragma once

// The column adapters a host supplies (Qor_sdkColumnAdapter), seen by the SQL layer as its own:
// each call converts the value, sends the adapter's selector on the calling thread and converts
// the result back (a result of another kind raises NSInvalidArgumentException; what the adapter
// raises passes on). Each C++ adapter keeps its host object. Internal.

#import <Foundation/Foundation.h>

#include <memory>

#import "db/qor_sdk_user_local_adapter.h"
#include "qor/db/user_local.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

// The adapter holder of a database object, over the record's two host adapters.
std::shared_ptr<const db::UserLocal::Adapter> toCppAdapter(Qor_sdkUserLocalAdapter* adapter);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
