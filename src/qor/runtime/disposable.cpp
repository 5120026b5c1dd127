/*
 * Disposing sets a flag shared with the scheduled step, then runs the clean-up callback.
 */
#include "qor/runtime/disposable.h"

#include <utility>

namespace qor::runtime {

Disposable::Disposable() = default;

Disposable::Disposable(std::shared_ptr<std::atomic<bool>> disposed, std::function<void()> onDispose)
    : state_(std::make_shared<State>(State{std::move(disposed), std::move(onDispose)})) {}

void Disposable::dispose() {
  // exchange returns the old value, so of several racing calls one reaches onDispose.
  if (!state_ || state_->disposed->exchange(true)) return;
  if (state_->onDispose) state_->onDispose();
}

bool Disposable::isDisposed() const { return state_ && state_->disposed->load(); }

}  // namespace qor::runtime
