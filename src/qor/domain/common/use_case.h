#pragma once

#include <boost/asio.hpp>
#include <utility>
#include <variant>

namespace qor {

namespace asio = boost::asio;

// The parameter of a use case that takes none.
using NoParams = std::monostate;

// One asynchronous operation. Callers run it through invoke(), which adds nothing: no catching,
// no logging, no thread switch.
template <class Params, class Result>
class UseCase {
 public:
  virtual ~UseCase() = default;
  UseCase() = default;
  UseCase(const UseCase&) = delete;
  UseCase& operator=(const UseCase&) = delete;

  virtual asio::awaitable<Result> execute(Params params) = 0;
  asio::awaitable<Result> invoke(Params params) { return execute(std::move(params)); }
};

}  // namespace qor
