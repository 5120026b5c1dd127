#pragma once

// The SDK-to-host direction of the database protocols: what a database or query object stands
// for, as the SQL layer's interfaces. An object of the SDK gives back the C++ object it wraps;
// another object adopting the protocol is wrapped, and every C++ call on the wrapper sends the
// matching selector to it on the calling thread, with the conversions reversed (rows as row
// objects, flags as BOOL, ids as int32_t, the transaction body as a block). A live query the
// host returns must be one of the SDK's (nil stands for none), and its rows are read back as the
// row type. Whatever the host raises reaches the C++ caller as a C++ failure (the very failure
// when the exception carries one, see data/qor_sdk_failure_exception.h), never as an
// Objective-C exception; a C++ failure of the transaction body reaches the host's transaction as
// Qor_sdkFailureException and comes back out as the same failure.
//
// No exported operation takes such objects: the SDK's own paths never use this. Main thread.

#import <Foundation/Foundation.h>

#include <memory>

#import "db/qor_sdk_qor_sdk_database.h"
#include "qor/db/qor_sdk_database.h"

NS_ASSUME_NONNULL_BEGIN

namespace qor::objc {

std::shared_ptr<db::QorSdkDatabase> toCppDatabase(id<Qor_sdkQorSdkDatabase> database);
std::shared_ptr<db::AccountQueries> toCppAccountQueries(id<Qor_sdkAccountQueries> queries);
std::shared_ptr<db::AppSettingsQueries> toCppAppSettingsQueries(
    id<Qor_sdkAppSettingsQueries> queries);
std::shared_ptr<db::FeaturesQueries> toCppFeaturesQueries(id<Qor_sdkFeaturesQueries> queries);
std::shared_ptr<db::SubsidiariesQueries> toCppSubsidiariesQueries(
    id<Qor_sdkSubsidiariesQueries> queries);
std::shared_ptr<db::UserPermissionsQueries> toCppUserPermissionsQueries(
    id<Qor_sdkUserPermissionsQueries> queries);
std::shared_ptr<db::UserQueries> toCppUserQueries(id<Qor_sdkUserQueries> queries);

}  // namespace qor::objc

NS_ASSUME_NONNULL_END
