#pragma once

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace qor::db {

// Runs blocks in one database transaction. A block started while another is
// open on the same connection joins it; the outermost commits when it and every
// nested block returned normally and rolls back otherwise (also when a nested
// failure was caught by an enclosing block). A failure of the block is rethrown
// after the rollback. Watchers of the tables written are told once per select,
// after the outermost commit, never after a rollback.
//
// Blocks are synchronous: they must not suspend (no co_await), since the
// connection stays locked for the whole block.
class Transacter {
 public:
  virtual ~Transacter() = default;
  Transacter() = default;
  Transacter(const Transacter&) = delete;
  Transacter& operator=(const Transacter&) = delete;

  // With `noEnclosing`, fails at once with TransactionFailure("Already in a
  // transaction") when a transaction is open.
  void transaction(const std::function<void()>& body, bool noEnclosing = false) {
    runTransaction(noEnclosing, body);
  }

  template <class F>
  std::invoke_result_t<F> transactionWithResult(F body, bool noEnclosing = false) {
    using R = std::invoke_result_t<F>;
    if constexpr (std::is_void_v<R>) {
      runTransaction(noEnclosing, body);
    } else {
      std::optional<R> result;
      runTransaction(noEnclosing, [&] { result.emplace(body()); });
      return std::move(*result);
    }
  }

 protected:
  virtual void runTransaction(bool noEnclosing, const std::function<void()>& body) = 0;
};

}  // namespace qor::db
