/*
 * Counts how often selects are told of changes: for single writes, after a commit, after a
 * rollback and across nested transactions. The fixture registers its listeners before the test
 * body runs, and `told()` turns the nonzero counts into one text, such as `getUser=1 getUserId=1
 * `, that tests compare as a whole. Counts add up until a test zeroes them, so rows written as
 * preparation have to be followed by a reset. An empty text means that no watched select was told.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db/db_fixture.h"
#include "qor/db/db_failures.h"

namespace qor::db::testing {
namespace {

// One listener on each watched select of the database.
class NotificationsTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The base class must have set the folder before this. `db()` later returns this same
    // database, so the writes of the tests reach the selects watched here.
    auto& d = open();
    watch("getUser", d.userQueries().getUser());
    watch("getUserId", d.userQueries().getUserId());
    watch("getFeatures", d.featuresQueries().getFeatures());
    watch("getPermissions", d.userPermissionsQueries().getPermissions());
    watch("getAppSettings", d.appSettingsQueries().getAppSettings());
    watch("selectAll", d.subsidiariesQueries().selectAll());
    watch("getAccount", d.accountQueries().getAccount());
  }

  // Taking the base type lets selects with different row types share one list. The list keeps
  // query and listener for the whole test, and the order of these calls is the order of names in
  // `told()`.
  void watch(std::string name, std::shared_ptr<QueryBase> query) {
    auto listener = std::make_shared<CountingListener>();
    query->addListener(listener);
    watched_.push_back({std::move(name), std::move(query), listener});
  }

  // The selects told so far, with how often.
  std::string told() const {
    std::string text;
    for (const auto& w : watched_) {
      // Each entry ends in a blank, the last one too, so expected texts need it as well.
      if (w.listener->count) text += w.name + "=" + std::to_string(w.listener->count) + " ";
    }
    return text;
  }

  struct Watched {
    std::string name;
    std::shared_ptr<QueryBase> query;
    std::shared_ptr<CountingListener> listener;
  };
  std::vector<Watched> watched_;
};

TEST_F(NotificationsTest, EachWriteTellsOnlyTheSelectsOfItsTable) {
  struct Case {
    const char* write;
    std::function<void(QorSdkDatabase&)> run;
    const char* told;
  };
  // The cases share one database and run in this order, each on the rows the earlier ones left. By
  // the time of `setCurrent` and `removeOldCurrent` the subsidiaries are already deleted, so no
  // row matches id 9, yet `selectAll` is told: a write tells by its table, not by the rows it
  // changed.
  const std::vector<Case> cases = {
      {"insertUser", [](auto& d) { d.userQueries().insertUser(sampleUser(1)); },
       "getUser=1 getUserId=1 "},
      {"deleteUser", [](auto& d) { d.userQueries().deleteUser(); }, "getUser=1 getUserId=1 "},
      {"insertFeatures", [](auto& d) { d.featuresQueries().insertFeatures({}); }, "getFeatures=1 "},
      {"deleteFeatures", [](auto& d) { d.featuresQueries().deleteFeatures(); }, "getFeatures=1 "},
      {"insertPermissions", [](auto& d) { d.userPermissionsQueries().insertPermissions({}); },
       "getPermissions=1 "},
      {"deletePermissions", [](auto& d) { d.userPermissionsQueries().deletePermissions(); },
       "getPermissions=1 "},
      {"insertAppSettings",
       [](auto& d) {
         d.appSettingsQueries().insertAppSettings({1, true});
       },
       "getAppSettings=1 "},
      {"deleteAppSettings", [](auto& d) { d.appSettingsQueries().deleteAppSettings(); },
       "getAppSettings=1 "},
      {"insert",
       [](auto& d) {
         d.subsidiariesQueries().insert({1, "a", "b", true});
       },
       "selectAll=1 "},
      {"deleteAll subsidiaries", [](auto& d) { d.subsidiariesQueries().deleteAll(); },
       "selectAll=1 "},
      {"setCurrent missing id", [](auto& d) { d.subsidiariesQueries().setCurrent(true, 9); },
       "selectAll=1 "},
      {"removeOldCurrent", [](auto& d) { d.subsidiariesQueries().removeOldCurrent(9); },
       "selectAll=1 "},
      {"insertAccount",
       [](auto& d) {
         d.accountQueries().insertAccount({1, true});
       },
       "getAccount=1 "},
      {"deleteAll accounts", [](auto& d) { d.accountQueries().deleteAll(); }, "getAccount=1 "},
  };
  for (const auto& c : cases) {
    // Without the reset the second write to the users would give `getUser=2`.
    for (auto& w : watched_) w.listener->count = 0;
    c.run(db());
    EXPECT_EQ(told(), c.told) << c.write;
  }
}

TEST_F(NotificationsTest, TransactionTellsOncePerSelectAfterCommit) {
  auto& users = db().userQueries();
  users.transaction([&] {
    users.deleteUser();
    users.insertUser(sampleUser(5));
    users.insertUser(sampleUser(8));
    db().accountQueries().insertAccount({8, false});
    EXPECT_EQ(told(), "") << "nothing is told before the commit";
  });
  // Three writes to the users still count as one for each of their two selects.
  EXPECT_EQ(told(), "getUser=1 getUserId=1 getAccount=1 ");
  EXPECT_EQ(users.getUserId()->executeAsList(), (std::vector<int32_t>{5, 8}));
}

TEST_F(NotificationsTest, RollbackTellsNothingAndRestoresRows) {
  auto& users = db().userQueries();
  users.insertUser(sampleUser(5));
  // The insert above has already been told, so its counts must go before the rollback is judged.
  for (auto& w : watched_) w.listener->count = 0;

  EXPECT_THROW(users.transaction([&] {
    users.deleteUser();
    users.insertUser(sampleUser(8));
    throw std::runtime_error("boom");
  }),
               std::runtime_error);
  EXPECT_EQ(told(), "");
  // User 5, deleted inside the block, is back, and user 8 is gone.
  EXPECT_EQ(users.getUserId()->executeAsList(), std::vector<int32_t>{5});

  // The next transaction starts clean: the dropped records are not told later.
  db().accountQueries().insertAccount({1, true});
  EXPECT_EQ(told(), "getAccount=1 ");
}

TEST_F(NotificationsTest, NestedBlocksJoinTheOutermostTransaction) {
  auto& d = db();
  auto& accounts = d.accountQueries();

  // The inner block's writes commit with the outer one and are told then.
  d.transaction([&] {
    accounts.transaction([&] { accounts.insertAccount({1, true}); });
    d.subsidiariesQueries().transaction([&] {
      d.subsidiariesQueries().insert({2, "", "", false});
    });
    EXPECT_EQ(told(), "");
  });
  // The names follow the order of registration, not of the writes: the account was written first
  // but is listed last.
  EXPECT_EQ(told(), "selectAll=1 getAccount=1 ");

  // An outer failure undoes the inner block's committed-looking writes.
  for (auto& w : watched_) w.listener->count = 0;
  EXPECT_THROW(d.transaction([&] {
    accounts.transaction([&] { accounts.deleteAll(); });
    throw std::runtime_error("outer");
  }),
               std::runtime_error);
  // The account is the one inserted with id 1 in the first block.
  EXPECT_EQ(accounts.getAccount()->executeAsList().size(), 1u);

  // A nested failure caught by the outer block still rolls everything back.
  d.transaction([&] {
    accounts.deleteAll();
    try {
      accounts.transaction([&] { throw std::runtime_error("inner"); });
    } catch (const std::runtime_error&) {
    }
  });
  // The inner exception never leaves the outer block, so this transaction returns normally and the
  // surviving row is what shows the rollback.
  EXPECT_EQ(accounts.getAccount()->executeAsList().size(), 1u);
  // Covers both undone transactions, as the counts were last zeroed before the first of them.
  EXPECT_EQ(told(), "");

  // A block that must not be nested fails at once.
  try {
    d.transaction([&] { accounts.transaction([] {}, /*noEnclosing=*/true); });
    FAIL() << "expected a failure";
  } catch (const TransactionFailure& e) {
    EXPECT_EQ(e.message(), "Already in a transaction");
  }

  // The select runs inside the open transaction and already sees its uncommitted insert: account 1
  // from before and account 2 make the 2 that the block hands back.
  EXPECT_EQ(d.transactionWithResult([&] {
    accounts.insertAccount({2, false});
    return accounts.getAccount()->executeAsList().size();
  }),
            2u);
}

TEST_F(NotificationsTest, SelectLeavesItsRegistryWithItsLastListener) {
  auto query = db().subsidiariesQueries().selectAll();
  auto first = std::make_shared<CountingListener>();
  auto second = std::make_shared<CountingListener>();
  query->addListener(first);
  query->addListener(second);
  // One listener is still left, so the query stays registered and the delete below reaches
  // `second` alone.
  query->removeListener(first);
  db().subsidiariesQueries().deleteAll();
  EXPECT_EQ(first->count, 0);
  EXPECT_EQ(second->count, 1);

  query->removeListener(second);
  // Two `selectAll` queries were registered on this table, this one and the fixture's, and the
  // snapshot drops from 2 to 1.
  EXPECT_EQ(query->info().registry->snapshot()->size(), 1u) << "only the fixture's select";
}

}  // namespace
}  // namespace qor::db::testing
