#pragma once

namespace qor::log {

// Severity of a log line, lowest first.
enum class LogLevel { Verbose, Debug, Info, Warning, Error, Assert };

// "V", "D", "I", "W", "E" or "A".
char logLevelLetter(LogLevel level);

}  // namespace qor::log
