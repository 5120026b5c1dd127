#import <Foundation/Foundation.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#import "bridge/db/host_database.h"
#import "bridge/db/row_values.h"
#import "bridge/db/sdk_objects.h"
#import "bridge/failures.h"
#import "objc/db/db_surface_support.h"

// The SDK-to-host direction: C++ code of the SQL layer driving host objects that adopt the
// database protocols. These host classes delegate to an SDK database and note what they were
// sent.

@interface QorTestHostAccountQueries : NSObject <Qor_sdkAccountQueries> {
 @public
  id<Qor_sdkAccountQueries> _inner;
  NSMutableArray* _sent;
  BOOL _raisesOnInsert;
  BOOL _answersNil;
}
@end

@implementation QorTestHostAccountQueries
- (void)dealloc {
  [_sent release];
  [_inner release];
  [super dealloc];
}
- (id<Qor_sdkQuery>)getAccount {
  [_sent addObject:@"getAccount"];
  return _answersNil ? nil : [_inner getAccount];
}
- (id<Qor_sdkQuery>)getAccountMapper:(id (^)(Qor_sdkInt*, Qor_sdkBoolean*))mapper {
  return [_inner getAccountMapper:mapper];
}
- (void)insertAccountAccountLocal:(Qor_sdkAccountLocal*)accountLocal {
  [_sent addObject:[accountLocal description]];
  if (_raisesOnInsert) [NSException raise:@"HostInsertFailure" format:@"the host refused"];
  [_inner insertAccountAccountLocal:accountLocal];
}
- (void)deleteAll {
  [_sent addObject:@"deleteAll"];
  [_inner deleteAll];
}
- (void)transactionNoEnclosing:(BOOL)noEnclosing body:(void (^)(void))body {
  [_sent addObject:noEnclosing ? @"transaction(noEnclosing)" : @"transaction"];
  [_inner transactionNoEnclosing:noEnclosing body:body];
}
- (id)transactionWithResultNoEnclosing:(BOOL)noEnclosing body:(id (^)(void))body {
  return [_inner transactionWithResultNoEnclosing:noEnclosing body:body];
}
@end

@interface QorTestHostDatabase : NSObject <Qor_sdkQorSdkDatabase> {
 @public
  id<Qor_sdkQorSdkDatabase> _inner;
  QorTestHostAccountQueries* _accounts;
}
@end

@implementation QorTestHostDatabase
- (void)dealloc {
  [_accounts release];
  [_inner release];
  [super dealloc];
}
- (id<Qor_sdkAccountQueries>)accountQueries {
  return _accounts;
}
- (id<Qor_sdkAppSettingsQueries>)appSettingsQueries {
  return [_inner appSettingsQueries];
}
- (id<Qor_sdkFeaturesQueries>)featuresQueries {
  return [_inner featuresQueries];
}
- (id<Qor_sdkSubsidiariesQueries>)subsidiariesQueries {
  return [_inner subsidiariesQueries];
}
- (id<Qor_sdkUserPermissionsQueries>)userPermissionsQueries {
  return [_inner userPermissionsQueries];
}
- (id<Qor_sdkUserQueries>)userQueries {
  return [_inner userQueries];
}
- (void)transactionNoEnclosing:(BOOL)noEnclosing body:(void (^)(void))body {
  [_inner transactionNoEnclosing:noEnclosing body:body];
}
- (id)transactionWithResultNoEnclosing:(BOOL)noEnclosing body:(id (^)(void))body {
  return [_inner transactionWithResultNoEnclosing:noEnclosing body:body];
}
@end

namespace {

using qor::objc::runCatching;
using qor::objc::testing::str;

class HostDirection : public qor::objc::testing::TemporaryHomeTest {
 protected:
  void SetUp() override {
    TemporaryHomeTest::SetUp();
    sdk_ = openDatabase();
    accounts_ = [[[QorTestHostAccountQueries alloc] init] autorelease];
    accounts_->_inner = [[sdk_ accountQueries] retain];
    accounts_->_sent = [[NSMutableArray alloc] init];
    host_ = [[[QorTestHostDatabase alloc] init] autorelease];
    host_->_inner = [sdk_ retain];
    host_->_accounts = [accounts_ retain];
    database_ = qor::objc::toCppDatabase(host_);
  }

  // The text of a C++ failure, through its exported object.
  static std::string text(const std::exception_ptr& failure) {
    return str([qor::objc::toObjcFailure(failure) description]);
  }

  id<Qor_sdkQorSdkDatabase> sdk_;
  QorTestHostAccountQueries* accounts_;
  QorTestHostDatabase* host_;
  std::shared_ptr<qor::db::QorSdkDatabase> database_;
};

TEST_F(HostDirection, SdkObjectsGiveBackTheirOwnCppObjects) {
  EXPECT_EQ(qor::objc::toCppDatabase(sdk_).get(),
            [static_cast<Qor_sdkQorSdkDatabaseImpl*>(sdk_) qor_database].get());
  EXPECT_EQ(qor::objc::toCppUserQueries([sdk_ userQueries]).get(),
            &[static_cast<Qor_sdkQorSdkDatabaseImpl*>(sdk_) qor_database]->userQueries());
  // A member the host answers with an SDK query object is that object's C++ object.
  EXPECT_EQ(&database_->userQueries(), &qor::objc::toCppDatabase(sdk_)->userQueries());
  // A host query object is wrapped once.
  EXPECT_EQ(&database_->accountQueries(), &database_->accountQueries());
}

TEST_F(HostDirection, CppCallsReachTheHostWithConvertedValues) {
  qor::db::AccountQueries& accounts = database_->accountQueries();
  EXPECT_EQ(runCatching([&] { accounts.insertAccount({7, true}); }), nullptr);
  EXPECT_TRUE([[accounts_->_sent lastObject]
      isEqualToString:@"AccountLocal [\n  id: 7\n  isUniversalUser: true\n]"]);

  std::vector<qor::db::AccountLocal> rows;
  std::vector<int32_t> mapped;
  EXPECT_EQ(runCatching([&] {
              rows = accounts.getAccount()->executeAsList();
              mapped = accounts
                           .getAccount(
                               [](int32_t id, bool universal) { return universal ? id * 10 : -id; })
                           ->executeAsList();
            }),
            nullptr);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (qor::db::AccountLocal{7, true}));
  EXPECT_EQ(mapped, std::vector<int32_t>{70});

  // The host's SDK user queries, driven from C++ through the host database.
  std::vector<int32_t> ids;
  EXPECT_EQ(
      runCatching([&] {
        database_->userQueries().insertUser(qor::objc::toCpp(qor::objc::testing::userRow(4, 1.0f)));
        ids = database_->userQueries().getUserId()->executeAsList();
      }),
      nullptr);
  EXPECT_EQ(ids, std::vector<int32_t>{4});

  EXPECT_EQ(runCatching([&] { accounts.deleteAll(); }), nullptr);
  EXPECT_EQ([[[sdk_ accountQueries] getAccount] executeAsList].count, 0u);
}

TEST_F(HostDirection, NilLiveQueriesAreAbsent) {
  accounts_->_answersNil = YES;
  std::shared_ptr<qor::db::Query<qor::db::AccountLocal>> query;
  EXPECT_EQ(runCatching([&] { query = database_->accountQueries().getAccount(); }), nullptr);
  EXPECT_EQ(query, nullptr);
}

TEST_F(HostDirection, HostExceptionsReachCppAsFailures) {
  accounts_->_raisesOnInsert = YES;
  const std::exception_ptr failure = runCatching([&] {
    database_->accountQueries().insertAccount({1, false});
  });
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(text(failure), "HostInsertFailure: the host refused");
}

TEST_F(HostDirection, TransactionsCrossTheHostAndRollBackOnACppFailure) {
  qor::db::AccountQueries& accounts = database_->accountQueries();
  Qor_sdkThrowable* boom = [[[Qor_sdkThrowable alloc] initWithMessage:@"boom"] autorelease];
  const std::exception_ptr thrown = qor::objc::toCppFailure(boom);
  const std::exception_ptr failure = runCatching([&] {
    accounts.transaction([&] {
      accounts.insertAccount({1, true});
      qor::objc::rethrowFailure(thrown);
    });
  });
  ASSERT_NE(failure, nullptr);
  // The same failure object comes back out, and the host's transaction rolled back.
  EXPECT_EQ(qor::objc::toObjcFailure(failure), boom);
  EXPECT_EQ([[[sdk_ accountQueries] getAccount] executeAsList].count, 0u);
  EXPECT_TRUE([accounts_->_sent containsObject:@"transaction"]);

  // The SDK's own failure inside the host's transaction: a refused enclosing transaction.
  const std::exception_ptr refused = runCatching(
      [&] { database_->transaction([&] { accounts.transaction([] {}, /*noEnclosing=*/true); }); });
  ASSERT_NE(refused, nullptr);
  EXPECT_NE(text(refused).find("Already in a transaction"), std::string::npos) << text(refused);

  int32_t count = -1;
  EXPECT_EQ(runCatching([&] {
              count = accounts.transactionWithResult([&] {
                accounts.insertAccount({2, false});
                return static_cast<int32_t>(accounts.getAccount()->executeAsList().size());
              });
            }),
            nullptr);
  EXPECT_EQ(count, 1);
}

}  // namespace
