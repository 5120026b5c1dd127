#pragma once

#include <cstddef>
#include <functional>

namespace qor::platform {

// Runs `chore` on the background worker (runtime::backgroundExecutor) and
// returns at once: for disk work the caller must not wait for, like an fsync
// that only makes a change durable, or freeing a replaced file. Chores run one
// at a time, in the order given, beside the worker's other tasks. A chore the
// worker has not started when the process exits is dropped.
//
// In a child made by fork() the worker's thread does not exist (and its queue
// may be locked by a thread that is not there either), so there the chore runs
// before the call returns; so it does when it cannot be queued. The chore must
// not throw. Thread-safe.
void runInBackground(std::function<void()> chore) noexcept;

// How many chores runInBackground queued on the worker so far (not those it
// ran before returning), for tests: each one wakes the worker.
std::size_t backgroundChoresQueued() noexcept;

}  // namespace qor::platform
