/*
 * Tests the container with small local types by counting how often creation functions run,
 * comparing the pointers that lookups return and checking exception texts. A singleton binding
 * creates its object at the first lookup and keeps it, while a provider runs at every lookup. The
 * creation function is passed the container that was asked, which lets a child supply what a root
 * binding needs. Later tests turn to failed creations, racing first lookups and dependency cycles;
 * where threads could block each other, the work runs under a time limit, so a deadlock ends the
 * process instead of hanging the run.
 */
#include "qor/di/container/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "qor/di/container/container_exceptions.h"
#include "qor/di/tags/exception_mapper_tag.h"

namespace qor::di {
namespace {

using ::testing::HasSubstr;

struct Service {
  // Makes the type polymorphic, which the dynamic_cast in the first test needs.
  virtual ~Service() = default;
};
struct ServiceImpl : Service {};
struct Repository {};
// Keeps the repository it was given, so a test can tell which container supplied it.
struct Consumer {
  explicit Consumer(std::shared_ptr<Repository> r) : repository(std::move(r)) {}
  std::shared_ptr<Repository> repository;
};
// Each number makes a distinct type and so a key of its own, enough to build a cycle without
// writing out classes.
template <int N>
struct Node {};

using StagingMap = std::unordered_map<std::string, std::any>;

// Runs `body` on its own thread and waits for it. A body that has not finished within a generous
// time is taken for a deadlock: the test fails and the process ends, since the stuck thread still
// uses the test's objects.
void finishOrFail(std::function<void()> body) {
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
  };
  // Shared by both threads: the detached one may still be inside the mutex or the condition
  // variable when the waiting one has seen done and returned.
  auto state = std::make_shared<State>();
  // An exception leaving the body would end the process through std::terminate, so a body has to
  // catch the exceptions it expects.
  std::thread([state, body = std::move(body)] {
    body();
    std::lock_guard lock(state->mutex);
    state->done = true;
    state->changed.notify_all();
  }).detach();
  std::unique_lock lock(state->mutex);
  // Testing done as the condition covers a body that finishes before the wait begins, and wake-ups
  // without a cause.
  if (!state->changed.wait_for(lock, std::chrono::seconds(30), [&] { return state->done; })) {
    ADD_FAILURE() << "still running after 30 s: a deadlock";
    // Unlike exit(), this runs no destructors of static objects and no exit handlers, which could
    // touch what the stuck thread is using.
    std::_Exit(1);
  }
}

// Catches E and its subclasses; another exception passes through and fails the test. An exception
// without a message gives an empty string, and so does a body that throws nothing, which is also
// recorded as a failure.
template <class E>
std::string messageOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const E& e) {
    return e.message().value_or("");
  }
  ADD_FAILURE() << "nothing thrown";
  return {};
}

TEST(Container, SingletonIsMadeAtItsFirstLookupOnceAndAProviderAtEveryLookup) {
  Container c;
  int singletons = 0, providers = 0;
  c.singleton<Service>([&](Container&) {
    ++singletons;
    return std::make_shared<ServiceImpl>();
  });
  c.provider<Repository>([&](Container&) {
    ++providers;
    return std::make_shared<Repository>();
  });
  EXPECT_EQ(singletons + providers, 0);
  EXPECT_EQ(c.size(), 2u);
  EXPECT_EQ(c.createdSingletons(), 0u);

  auto service = c.get<Service>();
  EXPECT_EQ(c.get<Service>(), service);
  EXPECT_NE(dynamic_cast<ServiceImpl*>(service.get()), nullptr);
  EXPECT_NE(c.get<Repository>(), c.get<Repository>());
  EXPECT_EQ(singletons, 1);
  // The two provider runs come from the single comparison above, which looks the repository up
  // twice.
  EXPECT_EQ(providers, 2);
  EXPECT_EQ(c.createdSingletons(), 1u);  // providers keep nothing
}

TEST(Container, KeysAreTheExactTypeWithItsArgumentsAndTheTagByIdentity) {
  Container c;
  c.singleton<Service>([](Container&) { return std::make_shared<ServiceImpl>(); });
  c.singleton<Service>(ExceptionMapperTag::Failure,
                       [](Container&) { return std::make_shared<ServiceImpl>(); });
  c.singleton<StagingMap>(ExceptionMapperTag::Failure,
                          [](Container&) { return std::make_shared<StagingMap>(); });

  // One type can be bound twice when the tags differ, and each binding keeps its own singleton.
  EXPECT_NE(c.get<Service>(), c.get<Service>(ExceptionMapperTag::Failure));
  EXPECT_TRUE(c.get<StagingMap>(ExceptionMapperTag::Failure)->empty());

  struct Miss {
    const char* what;
    std::function<void()> lookup;
  };
  const Miss misses[] = {
      {"the implementation of a bound interface", [&] { c.get<ServiceImpl>(); }},
      {"another tag of the same family", [&] { c.get<Service>(ExceptionMapperTag::SsoException); }},
      {"a tagged key untagged", [&] { c.get<StagingMap>(); }},
      {"other type arguments", [&] { c.get<std::unordered_map<std::string, int>>(); }},
  };
  for (const auto& miss : misses) {
    EXPECT_THROW(miss.lookup(), NotFoundException) << miss.what;
  }
}

TEST(Container, AMissNamesTheKeyAndTheBindingThatNeededIt) {
  Container c;
  c.provider<Consumer>(
      [](Container& c) { return std::make_shared<Consumer>(c.get<Repository>()); });

  // The whole text is compared, not a part of it. A direct lookup has no binding that needed the
  // key, so its message ends after the tag.
  EXPECT_EQ(messageOf<NotFoundException>([&] { c.get<Service>(ExceptionMapperTag::Failure); }),
            "No binding for qor::di::(anonymous namespace)::Service tagged "
            "ExceptionMapperTag.Failure");
  EXPECT_EQ(messageOf<NotFoundException>([&] { c.get<Consumer>(); }),
            "No binding for qor::di::(anonymous namespace)::Repository, needed by "
            "qor::di::(anonymous namespace)::Consumer");
}

TEST(Container, EveryOverrideIsRefusedNamingTheKey) {
  auto bindService = [](Container& c) {
    c.singleton<Service>(ExceptionMapperTag::Failure,
                         [](Container&) { return std::make_shared<ServiceImpl>(); });
  };
  // Wraps the same function that is used for direct binding, so the three cases below collide on
  // one key and differ only in how the second binding arrives.
  const Module serviceModule("serviceModule", bindService);
  Container root;
  root.provider<Repository>([](Container&) { return std::make_shared<Repository>(); });
  bindService(root);

  struct Case {
    const char* what;
    std::function<void(Container&)> secondBinding;
  };
  const Case cases[] = {
      {"a second binding", bindService},
      {"an import", [&](Container& c) { c.import(serviceModule); }},
      {"an extension", [&](Container& c) { c.extend(root); }},
  };
  for (const auto& refused : cases) {
    Container c;
    bindService(c);
    EXPECT_THAT(messageOf<OverrideException>([&] { refused.secondBinding(c); }),
                HasSubstr("Service tagged ExceptionMapperTag.Failure is already bound"))
        << refused.what;
    // The root in the extension case also binds Repository, so a count of 1 shows that nothing of
    // a refused extension was taken over.
    EXPECT_EQ(c.size(), 1u) << refused.what;
  }
}

TEST(Container, AModuleIsImportedOnceNamingItOnTheSecondImport) {
  int definitionsRun = 0;
  const Module module("authCoreModule", [&](Container&) { ++definitionsRun; });
  Container c;
  c.import(module);
  EXPECT_EQ(messageOf<ModuleImportedTwiceException>([&] { c.import(module); }),
            "Module \"authCoreModule\" is already imported");
  EXPECT_EQ(definitionsRun, 1);
}

// A root with a singleton and a provider; each child imports a module with its own singleton,
// then extends the root.
class ChildContainerTest : public ::testing::Test {
 protected:
  ChildContainerTest() {
    root_.singleton<Service>([this](Container&) {
      ++rootSingletons_;
      return std::make_shared<ServiceImpl>();
    });
    // The root has no binding for Repository, so this provider works only when the lookup starts
    // in a container that adds one.
    root_.provider<Consumer>(
        [](Container& c) { return std::make_shared<Consumer>(c.get<Repository>()); });
  }

  // The child gets its own Repository from the module and the root's two bindings through
  // extend(). No key occurs in both, as that would be refused as an override.
  std::unique_ptr<Container> makeChild() {
    auto child = std::make_unique<Container>();
    child->import(childModule_);
    child->extend(root_);
    return child;
  }

  Container root_;
  int rootSingletons_ = 0;
  const Module childModule_{
      "childModule", [](Container& c) {
        c.singleton<Repository>([](Container&) { return std::make_shared<Repository>(); });
      }};
};

TEST_F(ChildContainerTest, ChildrenShareTheRootsSingletonWhicheverCreatedItFirst) {
  auto first = makeChild();
  auto second = makeChild();
  auto service = first->get<Service>();
  EXPECT_EQ(root_.createdSingletons(), 1u);  // made through a child, held by the shared binding
  first.reset();                             // the singleton outlives the child that created it
  EXPECT_EQ(second->get<Service>(), service);
  EXPECT_EQ(makeChild()->get<Service>(), service);
  EXPECT_EQ(root_.get<Service>(), service);
  // Three children and the root have asked by now, and the creation ran once for all of them.
  EXPECT_EQ(rootSingletons_, 1);
}

TEST_F(ChildContainerTest, EachChildHasItsOwnModuleSingletons) {
  auto first = makeChild();
  auto second = makeChild();
  EXPECT_EQ(first->get<Repository>(), first->get<Repository>());
  EXPECT_NE(first->get<Repository>(), second->get<Repository>());
}

TEST_F(ChildContainerTest, ARootProviderMakesItsLookupsInTheChildAskedForIt) {
  auto child = makeChild();
  auto consumer = child->get<Consumer>();
  EXPECT_EQ(consumer->repository, child->get<Repository>());
  EXPECT_NE(child->get<Consumer>(), consumer);
  // The same binding fails when the root itself is asked: a child's module adds nothing to the
  // root.
  EXPECT_THAT(messageOf<NotFoundException>([&] { root_.get<Consumer>(); }),
              HasSubstr("Repository, needed by"));
}

TEST(Container, ACreationThatThrowsStoresNothingAndTheNextLookupTriesAgain) {
  Container c;
  int attempts = 0;
  // The counter goes up before the throw, so the first attempt fails and the second one succeeds.
  c.singleton<Repository>([&](Container&) {
    if (++attempts == 1) throw std::runtime_error("disk full");
    return std::make_shared<Repository>();
  });
  c.singleton<Consumer>(
      [](Container& c) { return std::make_shared<Consumer>(c.get<Repository>()); });

  // The repository is created while the consumer is being made, so the error passes through both
  // creations and neither may be left half stored or locked.
  EXPECT_THROW(c.get<Consumer>(), std::runtime_error);
  auto consumer = c.get<Consumer>();
  EXPECT_EQ(consumer->repository, c.get<Repository>());
  EXPECT_EQ(c.get<Consumer>(), consumer);
  // One failed and one successful creation; the lookups after that find the stored object.
  EXPECT_EQ(attempts, 2);
}

TEST(Container, RacingFirstLookupsMakeOneSingleton) {
  constexpr int kThreads = 4;
  // Whether the threads really meet depends on timing, so the race is repeated on a new container
  // each round.
  for (int round = 0; round < 50; ++round) {
    Container c;
    std::atomic<int> made{0}, arrived{0};
    c.singleton<Service>([&](Container&) {
      ++made;
      // Keeps the creation open until every thread is about to look up.
      while (arrived.load() < kThreads) std::this_thread::yield();
      return std::make_shared<ServiceImpl>();
    });
    // Sized before the threads start, and each thread writes its own element only, so the vector
    // needs no lock; join() makes the results visible here.
    std::vector<std::shared_ptr<Service>> seen(kThreads);
    finishOrFail([&] {
      std::vector<std::thread> threads;
      for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] {
          // Counted before the lookup. If it came after, the creation would wait for threads that
          // are themselves waiting for the creation, and nothing would move on.
          ++arrived;
          seen[i] = c.get<Service>();
        });
      }
      for (auto& t : threads) t.join();
    });
    ASSERT_EQ(made.load(), 1);
    for (const auto& s : seen) ASSERT_EQ(s, seen[0]);
  }
}

// Node<0> -> Node<1> -> Node<2> -> Node<0> with the kinds given; Node<3> stands apart.
void bindCycle(Container& c, Binding::Kind middle) {
  c.singleton<Node<0>>([](Container& c) {
    c.get<Node<1>>();
    return std::make_shared<Node<0>>();
  });
  auto second = [](Container& c) {
    c.get<Node<2>>();
    return std::make_shared<Node<1>>();
  };
  if (middle == Binding::Kind::Singleton) {
    c.singleton<Node<1>>(second);
  } else {
    c.provider<Node<1>>(second);
  }
  c.provider<Node<2>>([](Container& c) {
    c.get<Node<0>>();
    return std::make_shared<Node<2>>();
  });
  c.singleton<Node<3>>([](Container&) { return std::make_shared<Node<3>>(); });
}

TEST(Container, ADependencyCycleFailsNamingItsPathAndLeavesTheContainerUsable) {
  for (auto middle : {Binding::Kind::Singleton, Binding::Kind::Provider}) {
    Container c;
    bindCycle(c, middle);
    // The path starts at the key that was looked up and ends when that key comes round again: 1,
    // 2, 0, 1. Entering at another node would give the same cycle from a different start.
    EXPECT_THAT(messageOf<DependencyCycleException>([&] { c.get<Node<1>>(); }),
                HasSubstr("Dependency cycle: qor::di::(anonymous namespace)::Node<1> -> "
                          "qor::di::(anonymous namespace)::Node<2> -> "
                          "qor::di::(anonymous namespace)::Node<0> -> "
                          "qor::di::(anonymous namespace)::Node<1>"));
    // Nothing stays locked: another thread still creates singletons.
    finishOrFail([&] { c.get<Node<3>>(); });
  }

  Container self;
  // The shortest cycle is a binding that asks for its own key. Without detection it would call
  // itself until the stack ran out.
  self.provider<Service>([](Container& c) { return c.get<Service>(); });
  EXPECT_THROW(self.get<Service>(), DependencyCycleException);
}

TEST(Container, ACycleEnteredFromTwoThreadsAtOnceFailsInBoth) {
  Container c;
  bindCycle(c, Binding::Kind::Singleton);
  std::atomic<int> cycles{0};
  finishOrFail([&] {
    // Entered at two points, as two threads holding one lock each would deadlock.
    auto lookUp = [&](auto node) {
      try {
        c.get<decltype(node)>();
      } catch (const DependencyCycleException&) {
        ++cycles;
      }
    };
    std::thread a(lookUp, Node<0>{}), b(lookUp, Node<1>{});
    a.join();
    b.join();
  });
  // Each thread has to receive the exception itself. If one threw and the other waited for good,
  // the time limit above would end the run.
  EXPECT_EQ(cycles.load(), 2);
}

}  // namespace
}  // namespace qor::di
