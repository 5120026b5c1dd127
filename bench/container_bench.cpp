// What the container costs a request for an API object: a child container that imports a module,
// extends a root of 45 bindings (the size of the SDK's root), binds the API object and looks it
// up; and a lookup of a root singleton that exists already.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "qor/di/container/container.h"
#include "qor/di/tags/exception_mapper_tag.h"

namespace {

using qor::di::Container;
using qor::di::ExceptionMapperTag;
using qor::di::Module;

template <int N>
struct Node {};

struct Api {
  std::shared_ptr<Node<0>> first;
  std::shared_ptr<Node<43>> last;
  std::shared_ptr<Node<100>> scoped;
  std::shared_ptr<Node<1>> tagged;
};

template <int... N>
void bindRoot(Container& root, std::integer_sequence<int, N...>) {
  (root.singleton<Node<N>>([](Container&) { return std::make_shared<Node<N>>(); }), ...);
}

struct Root {
  Root() {
    bindRoot(container, std::make_integer_sequence<int, 44>());
    container.singleton<Node<1>>(ExceptionMapperTag::Failure,
                                 [](Container&) { return std::make_shared<Node<1>>(); });
  }
  Container container;
  Module module{"featureModule", [](Container& c) {
                  c.provider<Node<100>>([](Container&) { return std::make_shared<Node<100>>(); });
                  c.provider<Node<101>>([](Container&) { return std::make_shared<Node<101>>(); });
                }};
};

void BM_ChildContainerRequest(benchmark::State& state) {
  Root root;
  for (auto _ : state) {
    Container child;
    child.import(root.module);
    child.extend(root.container);
    child.provider<Api>([](Container& c) {
      return std::make_shared<Api>(Api{c.get<Node<0>>(), c.get<Node<43>>(), c.get<Node<100>>(),
                                       c.get<Node<1>>(ExceptionMapperTag::Failure)});
    });
    benchmark::DoNotOptimize(child.get<Api>());
  }
}
BENCHMARK(BM_ChildContainerRequest);

void BM_ExistingSingletonLookup(benchmark::State& state) {
  Root root;
  root.container.get<Node<7>>();
  for (auto _ : state) benchmark::DoNotOptimize(root.container.get<Node<7>>());
}
BENCHMARK(BM_ExistingSingletonLookup);

}  // namespace

BENCHMARK_MAIN();
