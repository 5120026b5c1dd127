#import "bridge/db/sdk_objects.h"

#import "bridge/base_private.h"

namespace {

// The query object `member` of `database`, sharing its ownership.
template <class Q>
std::shared_ptr<Q> part(const std::shared_ptr<qor::db::QorSdkDatabase> &database, Q &member) {
  return std::shared_ptr<Q>(database, &member);
}

template <class C, class Q>
C *makeQueries(const std::shared_ptr<qor::db::QorSdkDatabase> &database, Q &member) {
  C *made = qor::objc::allocateInstance([C class]);
  return [made qor_initWithQueries:part(database, member)];
}

}  // namespace

@implementation Qor_sdkQorSdkDatabaseImpl

+ (NSString *)qor_qualifiedName {
  return @"com.halvane.qorsdk.db.qorsdk.QorSdkDatabaseImpl";
}

+ (instancetype)qor_databaseWithDatabase:(std::shared_ptr<qor::db::QorSdkDatabase>)database {
  using qor::db::QorSdkDatabase;
  Qor_sdkQorSdkDatabaseImpl *made =
      [qor::objc::allocateInstance(self) qor_initWithTransacter:database];
  QorSdkDatabase &cpp = *database;
  made->_accountQueries = makeQueries<Qor_sdkAccountQueriesImpl>(database, cpp.accountQueries());
  made->_appSettingsQueries =
      makeQueries<Qor_sdkAppSettingsQueriesImpl>(database, cpp.appSettingsQueries());
  made->_featuresQueries = makeQueries<Qor_sdkFeaturesQueriesImpl>(database, cpp.featuresQueries());
  made->_subsidiariesQueries =
      makeQueries<Qor_sdkSubsidiariesQueriesImpl>(database, cpp.subsidiariesQueries());
  made->_userPermissionsQueries =
      makeQueries<Qor_sdkUserPermissionsQueriesImpl>(database, cpp.userPermissionsQueries());
  made->_userQueries = makeQueries<Qor_sdkUserQueriesImpl>(database, cpp.userQueries());
  made->_database = new std::shared_ptr<QorSdkDatabase>(std::move(database));
  return [made autorelease];
}

- (void)dealloc {
  [_userQueries release];
  [_userPermissionsQueries release];
  [_subsidiariesQueries release];
  [_featuresQueries release];
  [_appSettingsQueries release];
  [_accountQueries release];
  delete _database;
  [super dealloc];
}

- (const std::shared_ptr<qor::db::QorSdkDatabase> &)qor_database {
  return *_database;
}

- (id<Qor_sdkAccountQueries>)accountQueries {
  return _accountQueries;
}

- (id<Qor_sdkAppSettingsQueries>)appSettingsQueries {
  return _appSettingsQueries;
}

- (id<Qor_sdkFeaturesQueries>)featuresQueries {
  return _featuresQueries;
}

- (id<Qor_sdkSubsidiariesQueries>)subsidiariesQueries {
  return _subsidiariesQueries;
}

- (id<Qor_sdkUserPermissionsQueries>)userPermissionsQueries {
  return _userPermissionsQueries;
}

- (id<Qor_sdkUserQueries>)userQueries {
  return _userQueries;
}

@end
