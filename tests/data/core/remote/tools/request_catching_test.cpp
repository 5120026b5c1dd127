/*
 * Runs small coroutines through requestCatching and checks what its caller receives. A result
 * passes through untouched, while an exception goes to the mapper, whose returned exception is
 * thrown in its place. If the mapper itself throws, that exception is the one that reaches the
 * caller.
 */
#include "qor/data/core/remote/tools/request_catching.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "http/coroutine_probe.h"

namespace qor {
namespace {

using http::testing::startProbe;

// A type of its own, so the test cannot confuse the mapped failure with the original
// std::logic_error.
struct Mapped : std::runtime_error {
  Mapped() : std::runtime_error("mapped") {}
};

TEST(RequestCatchingTest, ReturnsTheResultOrThrowsWhatTheMapperAnswers) {
  asio::io_context context;
  int mapped = 0;
  auto mapper = [&](std::exception_ptr) {
    ++mapped;
    return std::make_exception_ptr(Mapped());
  };

  auto ok =
      startProbe<int>(context.get_executor(),
                      requestCatching<int>([]() -> asio::awaitable<int> { co_return 7; }, mapper));
  auto failed =
      startProbe<int>(context.get_executor(), requestCatching<int>(
                                                  []() -> asio::awaitable<int> {
                                                    throw std::logic_error("building the request");
                                                    // Never reached, but co_return makes the lambda a
                                                    // coroutine, so the throw happens while it runs and
                                                    // not when the lambda is called.
                                                    co_return 0;
                                                  },
                                                  mapper));
  // Both probes are only started above; this runs them until no work is left, after which their
  // outcomes can be read.
  context.run();

  EXPECT_EQ(ok->value, 7);
  EXPECT_THROW(failed->rethrow(), Mapped);
  // One call for two runs shows that the mapper is not consulted on success.
  EXPECT_EQ(mapped, 1);
}

TEST(RequestCatchingTest, AFailingMapperPropagatesItsOwnFailure) {
  asio::io_context context;
  auto probe = startProbe<int>(
      context.get_executor(),
      requestCatching<int>(
          []() -> asio::awaitable<int> {
            throw std::logic_error("first");
            co_return 0;
          },
          [](std::exception_ptr) -> std::exception_ptr { throw std::out_of_range("mapper"); }));
  context.run();
  // The two exceptions have different types, so this tells the mapper's failure from the first
  // one.
  EXPECT_THROW(probe->rethrow(), std::out_of_range);
}

}  // namespace
}  // namespace qor
