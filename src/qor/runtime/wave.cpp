#include "qor/runtime/wave.h"

#include <boost/asio/experimental/parallel_group.hpp>
#include <exception>

#include "qor/runtime/cancellation.h"

namespace qor::runtime {

namespace {

using Child = std::function<asio::awaitable<void>()>;

asio::awaitable<void> skipped() { co_return; }

}  // namespace

asio::awaitable<void> runWave(std::vector<WaveTask> tasks) {
  if (tasks.empty()) co_return;
  auto ex = co_await asio::this_coro::executor;
  using Op = decltype(asio::co_spawn(ex, Child{}, asio::deferred));
  std::vector<Op> ops;
  ops.reserve(tasks.size());
  for (auto& task : tasks) {
    // A skipped load is still a child, so the group's shape does not depend on conditions.
    Child child = task.condition ? std::move(task.body) : Child(&skipped);
    ops.push_back(asio::co_spawn(ex, std::move(child), asio::deferred));
  }
  // Completes only after every child has ended; on the first failure it cancels the rest.
  auto [order, failures] =
      co_await asio::experimental::make_parallel_group(std::move(ops))
          .async_wait(asio::experimental::wait_for_one_error(), asio::use_awaitable);
  // Cancelled from above: whatever the children made of it, the code after the wave must not
  // run.
  co_await throwIfCancelled();
  // The first failure in completion order is the cause; later ones are the cancellations
  // it triggered.
  for (auto index : order) {
    if (failures[index]) std::rethrow_exception(failures[index]);
  }
}

}  // namespace qor::runtime
