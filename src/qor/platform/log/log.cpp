#include "qor/platform/log/log.h"

#include <utility>
#include <vector>

namespace qor::log {
namespace {

// Each thread has its own list, so registration and logging need no lock and
// a writer only ever sees lines of the thread that registered it.
std::vector<std::shared_ptr<LogWriter>>& threadWriters() {
  thread_local std::vector<std::shared_ptr<LogWriter>> writers;
  return writers;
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
      break;
  }
  return 'A';
}

void Log::addWriter(std::shared_ptr<LogWriter> writer) {
  if (writer) threadWriters().push_back(std::move(writer));
}

void Log::removeAllWriters() { threadWriters().clear(); }

bool Log::hasWriters() { return !threadWriters().empty(); }

void Log::log(LogLevel level, const std::string& message, const std::optional<std::string>& tag) {
  auto& writers = threadWriters();
  static const std::string kNoTag;
  const std::string& lineTag = tag ? *tag : kNoTag;
  // By index and by copy: a writer may log or register while writing.
  for (std::size_t n = 0; n < writers.size(); ++n) {
    const std::shared_ptr<LogWriter> writer = writers[n];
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
