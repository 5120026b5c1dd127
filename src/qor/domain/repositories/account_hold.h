#pragma once

#include <functional>
#include <utility>

namespace qor {

// Proof that the guarded reads answer a held account (UserRepository::holdCurrentAccount); the
// hold ends when this object goes. An empty hold holds nothing. Move-only.
class AccountHold {
 public:
  AccountHold() = default;
  explicit AccountHold(std::function<void()> release) : release_(std::move(release)) {}
  AccountHold(AccountHold&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
  AccountHold& operator=(AccountHold&& other) noexcept {
    if (this != &other) {
      end();
      release_ = std::exchange(other.release_, nullptr);
    }
    return *this;
  }
  AccountHold(const AccountHold&) = delete;
  AccountHold& operator=(const AccountHold&) = delete;
  ~AccountHold() { end(); }

  bool holds() const { return static_cast<bool>(release_); }

 private:
  void end() noexcept {
    if (auto release = std::exchange(release_, nullptr)) release();
  }

  std::function<void()> release_;
};

}  // namespace qor
