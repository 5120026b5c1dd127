/*
 * Hands each line to the writers registered in one process-wide list. The one-letter calls only
 * fix the level; Log::log() does the work: it tests an atomic flag, takes the current list under
 * the mutex and calls the writers after letting go of it. Adding and removing swap in a new list
 * under the same mutex, so a line already under way may still reach a writer after
 * removeAllWriters() returned.
 */
#include "qor/platform/log/log.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

namespace qor::log {
namespace {

using Writers = std::vector<std::shared_ptr<LogWriter>>;

// The process's writers. The list is replaced, never changed in place, so a line is written to
// a snapshot taken under the lock and a writer may log or register while it writes. Never
// destroyed: threads may log while the process exits.
struct Registry {
  std::mutex mutex;
  std::shared_ptr<const Writers> writers = std::make_shared<Writers>();
  // Whether the list has writers. Changed under the mutex but read without it, so a line costs no
  // lock while there are none.
  std::atomic<bool> any{false};
  bool registeredOnce = false;

  // The caller holds the mutex. The flag is set last, once the new list is in place.
  void add(std::shared_ptr<LogWriter> writer) {
    auto next = std::make_shared<Writers>(*writers);
    next->push_back(std::move(writer));
    writers = std::move(next);
    any.store(true, std::memory_order_release);
  }
};

Registry& registry() {
  // Made on first use, exactly once even when threads race to it, so code that logs during static
  // initialization finds it ready.
  static auto* registry = new Registry;
  return *registry;
}

}  // namespace

char logLevelLetter(LogLevel level) {
  switch (level) {
    case LogLevel::Verbose:
      return 'V';
    case LogLevel::Debug:
      return 'D';
    case LogLevel::Info:
      return 'I';
    case LogLevel::Warning:
      return 'W';
    case LogLevel::Error:
      return 'E';
    case LogLevel::Assert:
      // Leaves the switch so that a value outside the enum gets a letter too.
      break;
  }
  return 'A';
}

void Log::addWriter(std::shared_ptr<LogWriter> writer) {
  if (!writer) return;
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.add(std::move(writer));
}

bool Log::registerWriterOnce(std::shared_ptr<LogWriter> writer) {
  // Tested before registeredOnce is set, so a null writer does not use up the one registration.
  if (!writer) return false;
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  if (r.registeredOnce) return false;
  r.registeredOnce = true;
  r.add(std::move(writer));
  return true;
}

void Log::removeAllWriters() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.writers = std::make_shared<Writers>();
  r.any.store(false, std::memory_order_release);
  r.registeredOnce = false;
}

bool Log::hasWriters() { return registry().any.load(std::memory_order_acquire); }

void Log::log(LogLevel level, const std::string& message, const std::optional<std::string>& tag) {
  auto& r = registry();
  if (!r.any.load(std::memory_order_acquire)) return;
  std::shared_ptr<const Writers> writers;
  {
    std::lock_guard lock(r.mutex);
    // The copied pointer keeps the list and its writers alive after the unlock. Calling them under
    // the lock would deadlock a writer that logs.
    writers = r.writers;
  }
  static const std::string kNoTag;
  // Both branches are existing strings, so the reference binds without copying the tag.
  const std::string& lineTag = tag ? *tag : kNoTag;
  for (const auto& writer : *writers) {
    // A writer whose minimum is Warning gets Warning, Error and Assert lines, but no Info.
    if (level >= writer->minLevel()) writer->write(level, lineTag, message);
  }
}

void Log::v(const std::string& message, const std::optional<std::string>& tag) {
  log(LogLevel::Verbose, message, tag);
}
void Log::d(const std::string& message, const std::optional<std::string>& tag) {
  log(LogLevel::Debug, message, tag);
}
void Log::i(const std::string& message, const std::optional<std::string>& tag) {
  log(LogLevel::Info, message, tag);
}
void Log::w(const std::string& message, const std::optional<std::string>& tag) {
  log(LogLevel::Warning, message, tag);
}
void Log::e(const std::string& message, const std::optional<std::string>& tag) {
  log(LogLevel::Error, message, tag);
}
void Log::a(const std::string& message, const std::optional<std::string>& tag) {
  log(LogLevel::Assert, message, tag);
}

}  // namespace qor::log
