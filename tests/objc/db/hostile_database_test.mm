#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#import "objc/db/db_surface_support.h"
#import "objc/support/objc_test.h"
#import "qor_sdk.h"

#include <Block.h>

using qor::objc::testing::account;
using qor::objc::testing::raised;
using qor::objc::testing::str;

// A listener that, when told, runs `action` (a host doing too much inside its listener).
@interface QorTestActingListener : NSObject <Qor_sdkQueryListener> {
 @public
  int _count;
  void (^_action)(void);
}
@end

@implementation QorTestActingListener
- (void)queryResultsChanged {
  ++_count;
  if (_action != nil) _action();
}
@end

// A column adapter that raises, or answers nil, both ways.
@interface QorTestRudeAdapter : NSObject <Qor_sdkColumnAdapter> {
 @public
  BOOL _raises;
}
@end

@implementation QorTestRudeAdapter
- (id)encodeValue:(id)value {
  (void)value;
  if (_raises) [NSException raise:@"QorTestAdapterFailure" format:@"secret-token-7"];
  return nil;
}
- (id)decodeDatabaseValue:(id)databaseValue {
  return [self encodeValue:databaseValue];
}
@end

namespace {

class HostileDatabase : public qor::objc::testing::TemporaryHomeTest {};

TEST_F(HostileDatabase, AListenerThatReleasesItsQueryOrWritesAgainIsSafe) {
  id<Qor_sdkQorSdkDatabase> database = [(id)openDatabase() retain];
  id<Qor_sdkAccountQueries> accounts = [database accountQueries];
  __block id<Qor_sdkQuery> query = [(id)[accounts getAccount] retain];
  QorTestActingListener* first = [[[QorTestActingListener alloc] init] autorelease];
  QorTestActingListener* second = [[[QorTestActingListener alloc] init] autorelease];
  QorTestActingListener* writer = [[[QorTestActingListener alloc] init] autorelease];
  QorTestActingListener* firstAt = first;
  QorTestActingListener* secondAt = second;
  first->_action = Block_copy(^{
    [query removeListenerListener:firstAt];
    [query removeListenerListener:secondAt];
    [(id)query release];
    query = nil;
  });
  [query addListenerListener:first];
  [query addListenerListener:second];
  // A second live query whose listener writes the table again, once.
  id<Qor_sdkQuery> other = [accounts getAccount];
  __block int writes = 0;
  writer->_action = Block_copy(^{
    if (++writes == 1) [accounts insertAccountAccountLocal:account(9, NO)];
  });
  [other addListenerListener:writer];
  [accounts insertAccountAccountLocal:account(1, NO)];
  EXPECT_EQ(first->_count, 1);
  EXPECT_EQ(writer->_count, 2);
  EXPECT_EQ([[other executeAsList] count], 2u);
  [other removeListenerListener:writer];
  Block_release(first->_action);
  Block_release(writer->_action);
  [(id)database release];
}

TEST_F(HostileDatabase, NilAndWrongRowsRaiseInvalidArgument) {
  id<Qor_sdkQorSdkDatabase> database = openDatabase();
  id<Qor_sdkAccountQueries> accounts = [database accountQueries];
  id none = nil;
  NSException* exception = raised(^{
    [accounts insertAccountAccountLocal:none];
  });
  ASSERT_NE(exception, nil);
  EXPECT_EQ(str([exception name]), "NSInvalidArgumentException");
  exception = raised(^{
    [accounts insertAccountAccountLocal:(Qor_sdkAccountLocal*)@"secret-token-3"];
  });
  ASSERT_NE(exception, nil);
  EXPECT_EQ(str([exception reason]).find("secret-token-3"), std::string::npos)
      << str([exception reason]);
  exception = raised(^{
    [[accounts getAccount] addListenerListener:none];
  });
  EXPECT_NE(exception, nil);
  [accounts insertAccountAccountLocal:account(1, NO)];
  exception = raised(^{
    [[accounts getAccountMapper:^id(Qor_sdkInt*, Qor_sdkBoolean*) {
      return nil;
    }] executeAsList];
  });
  ASSERT_NE(exception, nil);
  EXPECT_EQ(str([exception name]), "NSInvalidArgumentException");
}

TEST_F(HostileDatabase, RudeAdaptersFailTheirStatementAndLeaveTheConnectionUsable) {
  Qor_sdkQorSdkDatabaseCompanion* companion = [Qor_sdkQorSdkDatabaseCompanion companion];
  Qor_sdkSqliteDriver* driver =
      [[[Qor_sdkSqliteDriver alloc] initWithSchema:[companion Schema] name:@"rude.db"] autorelease];
  for (BOOL raises : {YES, NO}) {
    QorTestRudeAdapter* rude = [[[QorTestRudeAdapter alloc] init] autorelease];
    rude->_raises = raises;
    id<Qor_sdkQorSdkDatabase> database = [companion
            invokeDriver:driver
        UserLocalAdapter:[[[Qor_sdkUserLocalAdapter alloc] initWithRolesAdapter:rude
                                                              dashboardsAdapter:rude] autorelease]];
    id<Qor_sdkUserQueries> users = [database userQueries];
    NSException* failure = raised(^{
      [database
          transactionNoEnclosing:YES
                            body:^{
                              [[database accountQueries] insertAccountAccountLocal:account(1, NO)];
                              [users insertUserUserLocal:qor::objc::testing::userRow(1, 1.0f)];
                            }];
    });
    ASSERT_NE(failure, nil) << int(raises);
    EXPECT_EQ([[[[database accountQueries] getAccount] executeAsList] count], 0u) << "rolled back";
    // The connection is out of the transaction: a new one may start.
    [database
        transactionNoEnclosing:YES
                          body:^{
                            [[database accountQueries] insertAccountAccountLocal:account(2, NO)];
                          }];
    EXPECT_EQ([[[[database accountQueries] getAccount] executeAsList] count], 1u);
    [[database accountQueries] deleteAll];
  }
}

}  // namespace
