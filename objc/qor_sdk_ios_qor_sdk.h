#pragma once

// Qor_sdkIosQorSdk: the host's entry object. Its initializer starts the SDK from the host's four
// start-up values; its seven methods hand out the callback interactors through which the host
// calls every operation.
//
// Start-up sends no request, runs no SQL statement and reads no setting: it only prepares the
// databases folder of the app container ("Library/Application Support/databases" under $HOME).
// The database file, the HTTP client and the settings are made when an operation first needs
// them. The initializer never fails: when the databases folder cannot be made, the first
// operation that needs the database fails through its own callback. Strings are copied (nil is
// taken as the empty string); `authorizationToken` is a secret and never logged.
//
// With `enableLogging` YES the SDK writes its log lines to the console (stderr, tag "app"); the
// first start-up object of the process that turns logging on registers the writer, later ones
// add none, so no line is written twice. With NO nothing is registered.
//
// Start-up objects of one process share the database connection (a write made through one
// reaches the streams watched through another), the settings and secure-store objects of their
// files, the log writer and the HTTP engine factory; each has its own HTTP client and
// repositories. Every provide method returns a new interactor around a new API object; nothing
// is cached. Answers arrive on the process's main queue (core/qor_sdk_main_queue.h), which the
// host runs on its main thread.
//
// There is no shutdown: the SDK lives as long as this object and the interactors it handed out.
// Equality, hash and text are identity's (Qor_sdkBase). Main thread only.

#import "adapters/qor_sdk_qor_auth_interactor.h"
#import "adapters/qor_sdk_qor_authorized_user_interactor.h"
#import "adapters/qor_sdk_qor_migration_interactor.h"
#import "adapters/qor_sdk_qor_token_interactor.h"
#import "adapters/qor_sdk_qor_tools_interactor.h"
#import "adapters/qor_sdk_qor_unauthorized_user_interactor.h"
#import "adapters/qor_sdk_qor_user_access_interactor.h"
#import "base/qor_sdk_base.h"

@class Qor_sdkQorSdk;

NS_ASSUME_NONNULL_BEGIN

@interface Qor_sdkIosQorSdk : Qor_sdkBase {
 @private
  Qor_sdkQorSdk *_qorSdk;
}
- (instancetype)initWithEnableLogging:(BOOL)enableLogging
                           appVersion:(NSString *)appVersion
                   authorizationToken:(NSString *)authorizationToken
                    deviceDescription:(NSString *)deviceDescription;
QOR_SDK_INIT_UNAVAILABLE

- (Qor_sdkQorAuthInteractor *)provideAuthInteractor;
- (Qor_sdkQorAuthorizedUserInteractor *)provideAuthorizedUserInteractor;
- (Qor_sdkQorUnauthorizedUserInteractor *)provideUnauthorizedUserInteractor;
- (Qor_sdkQorUserAccessInteractor *)provideUserAccessInteractor;
- (Qor_sdkQorToolsInteractor *)provideToolsInteractor;
- (Qor_sdkQorMigrationInteractor *)provideMigrationInteractor;
- (Qor_sdkQorTokenInteractor *)provideTokenInteractor;
@end

NS_ASSUME_NONNULL_END
