#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#import "objc/db/db_surface_support.h"

using qor::objc::testing::account;
using qor::objc::testing::dashboardEntry;
using qor::objc::testing::features;
using qor::objc::testing::permissions;
using qor::objc::testing::raised;
using qor::objc::testing::str;
using qor::objc::testing::userRow;

// Counts the notifications it gets; raises on each one when `raises` is set.
@interface QorTestListener : NSObject <Qor_sdkQueryListener> {
 @public
  int _count;
  BOOL _raises;
}
@end

@implementation QorTestListener
- (void)queryResultsChanged {
  ++_count;
  if (_raises) [NSException raise:@"QorTestListenerFailure" format:@"listener failed"];
}
@end

// A column adapter that hands back a value of the wrong kind.
@interface QorTestBrokenAdapter : NSObject <Qor_sdkColumnAdapter>
@end

@implementation QorTestBrokenAdapter
- (id)encodeValue:(id)value {
  (void)value;
  return [NSNumber numberWithInt:1];
}
- (id)decodeDatabaseValue:(id)databaseValue {
  (void)databaseValue;
  return @"not a list";
}
@end

namespace {

class DatabaseSurface : public qor::objc::testing::TemporaryHomeTest {};

Qor_sdkSubscriberLocal* subscriber(int32_t identifier, BOOL current) {
  return [[[Qor_sdkSubscriberLocal alloc] initWithId:identifier
                                                name:[NSString stringWithFormat:@"S%d", identifier]
                                         description:@"site"
                                           isCurrent:current] autorelease];
}

QorTestListener* listener() { return [[[QorTestListener alloc] init] autorelease]; }

TEST_F(DatabaseSurface, CompanionAndSchemaAreOneObjectEach) {
  Qor_sdkQorSdkDatabaseCompanion* companion = [Qor_sdkQorSdkDatabaseCompanion companion];
  EXPECT_EQ(companion, [Qor_sdkQorSdkDatabaseCompanion companion]);
  id<Qor_sdkSqlSchema> schema = [companion Schema];
  EXPECT_EQ(schema, [companion Schema]);
  EXPECT_TRUE([schema isEqual:[companion Schema]]);
  EXPECT_EQ([schema version], 1);
  EXPECT_TRUE([[raised(^{
    [static_cast<Class>([Qor_sdkQorSdkDatabaseCompanion class]) alloc];
  }) name] isEqualToString:NSGenericException]);

  // Run by hand: migrate does nothing; create fails once the driver has made the tables.
  Qor_sdkSqliteDriver* driver =
      [[[Qor_sdkSqliteDriver alloc] initWithSchema:schema name:@"schema.db"] autorelease];
  [schema migrateDriver:driver oldVersion:0 newVersion:1];
  NSException* again = raised(^{
    [schema createDriver:driver];
  });
  EXPECT_TRUE([[again name] isEqualToString:Qor_sdkFailureException]);
  EXPECT_NE(str([again reason]).find("already exists"), std::string::npos) << str([again reason]);
  EXPECT_TRUE([[raised(^{
    [schema createDriver:(id<Qor_sdkSqlDriver>)[[[NSObject alloc] init] autorelease]];
  }) name] isEqualToString:NSInvalidArgumentException]);
}

TEST_F(DatabaseSurface, DriversOpenOnlyPlainFileNamesOfTheirFolder) {
  id<Qor_sdkSqlSchema> schema = [[Qor_sdkQorSdkDatabaseCompanion companion] Schema];
  NSString* const refused[] = {@"",          @".",        @"..", @"a/b.db", @"../escape.db",
                               @"/tmp/x.db", @"qorsdk.db"};
  for (NSString* name : refused) {
    NSException* failure = raised(^{
      [[[Qor_sdkSqliteDriver alloc] initWithSchema:schema name:name] autorelease];
    });
    EXPECT_TRUE([[failure name] isEqualToString:NSInvalidArgumentException]) << str(name);
  }
  NSString* none = nil;
  EXPECT_TRUE([[raised(^{
    [[[Qor_sdkSqliteDriver alloc] initWithSchema:schema name:none] autorelease];
  }) name] isEqualToString:NSInvalidArgumentException]);
  // Only the database's own schema, and only the SDK's drivers.
  EXPECT_TRUE([[raised(^{
    [[[Qor_sdkSqliteDriver alloc] initWithSchema:(id<Qor_sdkSqlSchema>)[NSObject new]
                                            name:@"x.db"] autorelease];
  }) name] isEqualToString:NSInvalidArgumentException]);
  EXPECT_TRUE([[raised(^{
    [[Qor_sdkQorSdkDatabaseCompanion companion]
            invokeDriver:(id<Qor_sdkSqlDriver>)[[[NSObject alloc] init] autorelease]
        UserLocalAdapter:qor::objc::testing::testAdapters()];
  }) name] isEqualToString:NSInvalidArgumentException]);
  EXPECT_FALSE(std::filesystem::exists(home_ / "escape.db"));
}

TEST_F(DatabaseSurface, DatabaseMembersAreItsOwnQueryObjects) {
  Qor_sdkQorSdkDatabaseCompanion* companion = [Qor_sdkQorSdkDatabaseCompanion companion];
  Qor_sdkSqliteDriver* driver =
      [[[Qor_sdkSqliteDriver alloc] initWithSchema:[companion Schema] name:@"host.db"] autorelease];
  id<Qor_sdkQorSdkDatabase> first = [companion invokeDriver:driver
                                           UserLocalAdapter:qor::objc::testing::testAdapters()];
  id<Qor_sdkQorSdkDatabase> second = [companion invokeDriver:driver
                                            UserLocalAdapter:qor::objc::testing::testAdapters()];
  EXPECT_NE(first, second);
  EXPECT_EQ([first accountQueries], [first accountQueries]);
  EXPECT_TRUE([[first userQueries] isEqual:[first userQueries]]);
  EXPECT_NE([first accountQueries], [second accountQueries]);
  EXPECT_NE(static_cast<id>([first featuresQueries]), static_cast<id>([first userQueries]));
  // Making drivers and databases touches no file.
  EXPECT_FALSE(std::filesystem::exists(databasesDir() / "host.db"));
}

TEST_F(DatabaseSurface, DriversOfOneFileShareItsConnection) {
  id<Qor_sdkQorSdkDatabase> first = openDatabase(@"shared.db");
  id<Qor_sdkQorSdkDatabase> second = openDatabase(@"shared.db");
  // A second connection would wait for the first one's write lock and then fail; the shared one
  // joins the open transaction.
  [first transactionNoEnclosing:NO
                           body:^{
                             [[first accountQueries] insertAccountAccountLocal:account(1, NO)];
                             [[second accountQueries] insertAccountAccountLocal:account(2, NO)];
                           }];
  EXPECT_EQ([[[[second accountQueries] getAccount] executeAsList] count], 2u);
}

TEST_F(DatabaseSurface, ReadsRunNothingUntilExecuted) {
  QorTestRolesAdapter* roles = [[[QorTestRolesAdapter alloc] init] autorelease];
  Qor_sdkQorSdkDatabaseCompanion* companion = [Qor_sdkQorSdkDatabaseCompanion companion];
  id<Qor_sdkQorSdkDatabase> database =
      [companion invokeDriver:[[[Qor_sdkSqliteDriver alloc] initWithSchema:[companion Schema]
                                                                      name:@"lazy.db"] autorelease]
             UserLocalAdapter:[[[Qor_sdkUserLocalAdapter alloc]
                                  initWithRolesAdapter:roles
                                     dashboardsAdapter:[[[QorTestDashboardsAdapter alloc] init]
                                                           autorelease]] autorelease]];
  id<Qor_sdkUserQueries> users = [database userQueries];
  id<Qor_sdkQuery> first = [users getUser];
  id<Qor_sdkQuery> second = [users getUser];
  EXPECT_NE(first, second);
  EXPECT_FALSE(std::filesystem::exists(databasesDir() / "lazy.db"));

  [users insertUserUserLocal:userRow(1, 2500.0f)];
  EXPECT_EQ(roles->_encoded, 1);
  EXPECT_EQ(roles->_decoded, 0);
  EXPECT_TRUE(std::filesystem::exists(databasesDir() / "lazy.db"));
  // Every execution runs the statement again.
  EXPECT_EQ([[first executeAsList] count], 1u);
  EXPECT_EQ([[first executeAsList] count], 1u);
  EXPECT_EQ(roles->_decoded, 2);
  EXPECT_TRUE([[first executeAsOne] isEqual:userRow(1, 2500.0f)]);
  EXPECT_EQ(str([first description]), "User:getUser");
}

TEST_F(DatabaseSurface, EveryTableWritesReadsAndDeletes) {
  id<Qor_sdkQorSdkDatabase> database = openDatabase();

  id<Qor_sdkAccountQueries> accounts = [database accountQueries];
  [accounts insertAccountAccountLocal:account(1, NO)];
  [accounts insertAccountAccountLocal:account(1, YES)];  // replaces by id
  EXPECT_TRUE([[[accounts getAccount] executeAsList] isEqual:@[ account(1, YES) ]]);
  [accounts deleteAll];
  EXPECT_EQ([[accounts getAccount] executeAsOneOrNull], nil);

  id<Qor_sdkAppSettingsQueries> settings = [database appSettingsQueries];
  Qor_sdkAppSettingsLocal* setting = [[[Qor_sdkAppSettingsLocal alloc] initWithId:4
                                                    isAssetFirstWorkOrderCreation:YES] autorelease];
  [settings insertAppSettingsAppSettingsLocal:setting];
  EXPECT_TRUE([[[settings getAppSettings] executeAsOne] isEqual:setting]);
  [settings delete];
  EXPECT_EQ([[[settings getAppSettings] executeAsList] count], 0u);

  id<Qor_sdkFeaturesQueries> switches = [database featuresQueries];
  [switches insertFeaturesFeaturesLocal:features(1u << 26)];
  [switches insertFeaturesFeaturesLocal:features(1u << 26)];  // no key: a second row
  EXPECT_TRUE([[[switches getFeatures] executeAsList]
      isEqual:(@[ features(1u << 26), features(1u << 26) ])]);
  [switches deleteFeatures];
  EXPECT_EQ([[[switches getFeatures] executeAsList] count], 0u);

  id<Qor_sdkUserPermissionsQueries> rights = [database userPermissionsQueries];
  [rights insertPermissionsUserPermissionsLocal:permissions(0x1001)];
  EXPECT_TRUE([[[rights getPermissions] executeAsOne] isEqual:permissions(0x1001)]);
  [rights deletePermissions];
  EXPECT_EQ([[[rights getPermissions] executeAsList] count], 0u);

  id<Qor_sdkUserQueries> users = [database userQueries];
  Qor_sdkUserLocal* user = userRow(5, 0.1f);
  [users insertUserUserLocal:user];
  EXPECT_TRUE([[[users getUser] executeAsOne] isEqual:user]);
  id identifier = [[users getUserId] executeAsOne];
  EXPECT_TRUE([identifier isKindOfClass:[Qor_sdkInt class]]);
  EXPECT_EQ([identifier intValue], 5);
  [users deleteUser];
  EXPECT_EQ([[users getUserId] executeAsOneOrNull], nil);
}

TEST_F(DatabaseSurface, SubsidiariesSwitchTheCurrentFlag) {
  id<Qor_sdkSubsidiariesQueries> subsidiaries = [openDatabase() subsidiariesQueries];
  for (int32_t identifier : {1, 2, 3}) {
    [subsidiaries insertSubscriberLocal:subscriber(identifier, identifier != 2)];
  }
  // The flag first, then the id.
  [subsidiaries setCurrentIsCurrent:YES id:2];
  [subsidiaries removeOldCurrentId:2];
  NSArray* current =
      [[subsidiaries selectAllMapper:^id(Qor_sdkInt* identifier, NSString* name,
                                         NSString* description, Qor_sdkBoolean* isCurrent) {
        (void)name;
        (void)description;
        return [isCurrent boolValue] ? identifier : [Qor_sdkInt numberWithInt:0];
      }] executeAsList];
  EXPECT_TRUE([current isEqual:(@[ @0, @2, @0 ])]) << str([current description]);
  [subsidiaries deleteAll];
  EXPECT_EQ([[[subsidiaries selectAll] executeAsList] count], 0u);
}

TEST_F(DatabaseSurface, MapperBlocksReceiveBoxedColumnValues) {
  id<Qor_sdkQorSdkDatabase> database = openDatabase();
  [[database userQueries] insertUserUserLocal:userRow(8, 2.5f)];
  __block int calls = 0;
  id<Qor_sdkQuery> query = [[database
      userQueries] getUserMapper:^id(Qor_sdkInt* identifier, NSString* name, NSString* fullName,
                                     NSString* email, NSArray<Qor_sdkInt*>* roles,
                                     NSArray<Qor_sdkDashboardDataLocal*>* dashboards,
                                     Qor_sdkBoolean* isDashboard, Qor_sdkBoolean* isUniversalUser,
                                     Qor_sdkFloat* proposalLimit, Qor_sdkInt* proposalCurrencyId,
                                     Qor_sdkBoolean* isAccountPayableManager,
                                     Qor_sdkBoolean* isMlpUser, Qor_sdkBoolean* eulaSigned,
                                     Qor_sdkInt* subscriberId, Qor_sdkInt* defaultHvUserSetupId) {
    ++calls;
    EXPECT_TRUE([identifier isKindOfClass:[Qor_sdkInt class]]);
    EXPECT_EQ([identifier intValue], 8);
    EXPECT_TRUE([name isEqualToString:@"jdoe"]);
    EXPECT_TRUE([fullName isEqualToString:@"Jane Doe"]);
    EXPECT_TRUE([email isEqualToString:@"jane@example.com"]);
    EXPECT_TRUE([[roles objectAtIndex:0] isKindOfClass:[Qor_sdkInt class]]);
    EXPECT_TRUE([roles isEqual:(@[ @3, @1 ])]);
    EXPECT_TRUE([dashboards isEqual:(@[ dashboardEntry(7, @"Main"), dashboardEntry(3, @"Ops") ])]);
    EXPECT_TRUE([isDashboard isKindOfClass:[Qor_sdkBoolean class]]);
    EXPECT_TRUE([isDashboard boolValue]);
    EXPECT_FALSE([isUniversalUser boolValue]);
    EXPECT_TRUE([proposalLimit isKindOfClass:[Qor_sdkFloat class]]);
    EXPECT_EQ([proposalLimit floatValue], 2.5f);
    EXPECT_EQ([proposalCurrencyId intValue], 978);
    EXPECT_FALSE([isAccountPayableManager boolValue]);
    EXPECT_TRUE([isMlpUser boolValue]);
    EXPECT_TRUE([eulaSigned boolValue]);
    EXPECT_EQ([subscriberId intValue], 42);
    EXPECT_EQ([defaultHvUserSetupId intValue], -1);
    return @"mapped";
  }];
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE([[query executeAsList] isEqual:@[ @"mapped" ]]);
  EXPECT_EQ(calls, 1);

  [[database accountQueries] insertAccountAccountLocal:account(3, YES)];
  id<Qor_sdkQuery> accounts = [[database accountQueries]
      getAccountMapper:^id(Qor_sdkInt* identifier, Qor_sdkBoolean* isUniversalUser) {
        return [NSString stringWithFormat:@"%@:%@", identifier, isUniversalUser];
      }];
  EXPECT_EQ(str([accounts executeAsOne]), "3:1");

  // Flags arrive in field order: only the last of the 27 is set.
  [[database featuresQueries] insertFeaturesFeaturesLocal:features(1u << 26)];
  id<Qor_sdkQuery> last = [[database featuresQueries]
      getFeaturesMapper:^id(
          Qor_sdkBoolean* f1, Qor_sdkBoolean* f2, Qor_sdkBoolean* f3, Qor_sdkBoolean* f4,
          Qor_sdkBoolean* f5, Qor_sdkBoolean* f6, Qor_sdkBoolean* f7, Qor_sdkBoolean* f8,
          Qor_sdkBoolean* f9, Qor_sdkBoolean* f10, Qor_sdkBoolean* f11, Qor_sdkBoolean* f12,
          Qor_sdkBoolean* f13, Qor_sdkBoolean* f14, Qor_sdkBoolean* f15, Qor_sdkBoolean* f16,
          Qor_sdkBoolean* f17, Qor_sdkBoolean* f18, Qor_sdkBoolean* f19, Qor_sdkBoolean* f20,
          Qor_sdkBoolean* f21, Qor_sdkBoolean* f22, Qor_sdkBoolean* f23, Qor_sdkBoolean* f24,
          Qor_sdkBoolean* f25, Qor_sdkBoolean* f26, Qor_sdkBoolean* f27) {
        NSArray* all = @[
          f1,  f2,  f3,  f4,  f5,  f6,  f7,  f8,  f9,  f10, f11, f12, f13, f14,
          f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27
        ];
        return [NSNumber
            numberWithUnsignedInteger:[all indexOfObject:[Qor_sdkBoolean numberWithBool:YES]]];
      }];
  EXPECT_EQ([[last executeAsOne] intValue], 26);

  // A mapper must return an object.
  id<Qor_sdkQuery> empty = [[database accountQueries]
      getAccountMapper:^id(Qor_sdkInt* identifier, Qor_sdkBoolean* isUniversalUser) {
        (void)identifier;
        (void)isUniversalUser;
        return nil;
      }];
  EXPECT_TRUE([[raised(^{
    [empty executeAsList];
  }) name] isEqualToString:NSInvalidArgumentException]);
  // The statement was reset: the same select runs again.
  EXPECT_EQ([[[[database accountQueries] getAccount] executeAsList] count], 1u);
}

TEST_F(DatabaseSurface, LiveQueriesHearEachCommitOnceAndNoRollback) {
  id<Qor_sdkQorSdkDatabase> database = openDatabase();
  id<Qor_sdkAccountQueries> accounts = [database accountQueries];
  id<Qor_sdkQuery> query = [accounts getAccount];
  QorTestListener* heard = listener();
  QorTestListener* otherTable = listener();
  [query addListenerListener:heard];
  [[[database userQueries] getUser] addListenerListener:otherTable];

  [accounts insertAccountAccountLocal:account(1, NO)];
  EXPECT_EQ(heard->_count, 1);

  // Three writes in one transaction, joined by the database's own transaction: one notice.
  [database transactionNoEnclosing:NO
                              body:^{
                                [accounts insertAccountAccountLocal:account(2, NO)];
                                [accounts transactionNoEnclosing:NO
                                                            body:^{
                                                              [accounts deleteAll];
                                                            }];
                                [accounts insertAccountAccountLocal:account(3, YES)];
                                EXPECT_EQ(heard->_count, 1);
                              }];
  EXPECT_EQ(heard->_count, 2);
  EXPECT_TRUE([[query executeAsList] isEqual:@[ account(3, YES) ]]);

  // A body that raises rolls back, tells nobody, and its exception reaches the caller as it is.
  NSException* thrown = [NSException exceptionWithName:@"HostFailure" reason:@"no" userInfo:nil];
  NSException* caught = raised(^{
    [database transactionNoEnclosing:NO
                                body:^{
                                  [accounts insertAccountAccountLocal:account(4, NO)];
                                  @throw thrown;
                                }];
  });
  EXPECT_EQ(caught, thrown);
  EXPECT_EQ(heard->_count, 2);
  EXPECT_TRUE([[query executeAsList] isEqual:@[ account(3, YES) ]]);
  EXPECT_EQ(otherTable->_count, 0);

  // A listener that raises does not undo the write or silence the others.
  QorTestListener* failing = listener();
  failing->_raises = YES;
  [query addListenerListener:failing];
  [accounts deleteAll];
  EXPECT_EQ(failing->_count, 1);
  EXPECT_EQ(heard->_count, 3);
  EXPECT_EQ([[query executeAsList] count], 0u);

  [query removeListenerListener:heard];
  [query removeListenerListener:failing];
  [accounts insertAccountAccountLocal:account(5, NO)];
  EXPECT_EQ(heard->_count, 3);
  EXPECT_EQ(failing->_count, 1);
}

TEST_F(DatabaseSurface, TransactionsReturnResultsAndRefuseEnclosingWhenAsked) {
  id<Qor_sdkQorSdkDatabase> database = openDatabase();
  id<Qor_sdkAccountQueries> accounts = [database accountQueries];
  id result =
      [accounts transactionWithResultNoEnclosing:YES
                                            body:^id {
                                              [accounts insertAccountAccountLocal:account(1, YES)];
                                              return @"done";
                                            }];
  EXPECT_TRUE([result isEqual:@"done"]);

  __block NSException* refused = nil;
  [database transactionNoEnclosing:NO
                              body:^{
                                [accounts insertAccountAccountLocal:account(2, NO)];
                                refused = [raised(^{
                                  [accounts transactionNoEnclosing:YES
                                                              body:^{
                                                              }];
                                }) retain];
                              }];
  [refused autorelease];
  EXPECT_TRUE([[refused name] isEqualToString:Qor_sdkFailureException]);
  EXPECT_NE(str([refused reason]).find("Already in a transaction"), std::string::npos);
  // The refusal opened nothing, so the outer transaction, which caught it, still committed.
  EXPECT_EQ([[[accounts getAccount] executeAsList] count], 2u);
}

TEST_F(DatabaseSurface, FailuresRaiseTheFailureException) {
  id<Qor_sdkQorSdkDatabase> database = openDatabase();
  id<Qor_sdkQuery> query = [[database accountQueries] getAccount];
  NSException* none = raised(^{
    [query executeAsOne];
  });
  EXPECT_TRUE([[none name] isEqualToString:Qor_sdkFailureException]);
  EXPECT_NE(str([none reason]).find("ResultSet returned null for Account:getAccount"),
            std::string::npos)
      << str([none reason]);
  EXPECT_TRUE(
      [[[none userInfo] objectForKey:Qor_sdkFailureKey] isKindOfClass:[Qor_sdkThrowable class]]);

  [[database accountQueries] insertAccountAccountLocal:account(1, NO)];
  [[database accountQueries] insertAccountAccountLocal:account(2, NO)];
  EXPECT_TRUE([[raised(^{
    [query executeAsOneOrNull];
  }) name] isEqualToString:Qor_sdkFailureException]);
}

TEST_F(DatabaseSurface, HostAdaptersOfTheWrongKindFailTheStatement) {
  Qor_sdkQorSdkDatabaseCompanion* companion = [Qor_sdkQorSdkDatabaseCompanion companion];
  QorTestBrokenAdapter* broken = [[[QorTestBrokenAdapter alloc] init] autorelease];
  id<Qor_sdkQorSdkDatabase> database = [companion
          invokeDriver:[[[Qor_sdkSqliteDriver alloc] initWithSchema:[companion Schema]
                                                               name:@"broken.db"] autorelease]
      UserLocalAdapter:[[[Qor_sdkUserLocalAdapter alloc] initWithRolesAdapter:broken
                                                            dashboardsAdapter:broken] autorelease]];
  EXPECT_TRUE([[raised(^{
    [[database userQueries] insertUserUserLocal:userRow(1, 1.0f)];
  }) name] isEqualToString:NSInvalidArgumentException]);
  EXPECT_EQ([[[[database userQueries] getUserId] executeAsList] count], 0u);
}

TEST_F(DatabaseSurface, HostAdaptersThatCannotDecodeFailTheRead) {
  Qor_sdkQorSdkDatabaseCompanion* companion = [Qor_sdkQorSdkDatabaseCompanion companion];
  Qor_sdkSqliteDriver* driver =
      [[[Qor_sdkSqliteDriver alloc] initWithSchema:[companion Schema]
                                              name:@"mixed.db"] autorelease];
  id<Qor_sdkQorSdkDatabase> good = [companion invokeDriver:driver
                                          UserLocalAdapter:qor::objc::testing::testAdapters()];
  [[good userQueries] insertUserUserLocal:userRow(1, 1.0f)];

  QorTestBrokenAdapter* broken = [[[QorTestBrokenAdapter alloc] init] autorelease];
  id<Qor_sdkQorSdkDatabase> bad = [companion
          invokeDriver:driver
      UserLocalAdapter:[[[Qor_sdkUserLocalAdapter alloc] initWithRolesAdapter:broken
                                                            dashboardsAdapter:broken] autorelease]];
  EXPECT_TRUE([[raised(^{
    [[[bad userQueries] getUser] executeAsList];
  }) name] isEqualToString:NSInvalidArgumentException]);
  // The columns the adapters do not touch still read, and the connection is fine.
  EXPECT_EQ([[[[bad userQueries] getUserId] executeAsOne] intValue], 1);
  EXPECT_TRUE([[[[good userQueries] getUser] executeAsOne] isEqual:userRow(1, 1.0f)]);
}

}  // namespace
