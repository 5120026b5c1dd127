#pragma once

// The figures of a contention harness run (contention_harness.cpp), read from its SDK processes'
// result files (contention_child.h): calls and failures per operation, failures by message and
// by statement with SQLite's extended code, how long each failing call took, SQLite's notices
// and the SDK's database warnings.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace qor::bench {

struct ContentionTally {
  struct PerOperation {
    long calls = 0;
    long failures = 0;
    double longestMs = 0;
    // How long each call took, failed or not.
    std::vector<double> tookMs;
  };
  std::map<std::string, PerOperation> operations;
  // "message" -> count; "statement (extended code)" -> count.
  std::map<std::string, long> failuresByMessage;
  std::map<std::string, long> failuresByStatement;
  // Per operation, in order, how long each call took that failed because the database was
  // locked or busy.
  std::map<std::string, std::vector<double>> lockedMs;
  std::map<std::string, long> sqliteNotices;
  std::map<std::string, long> databaseWarnings;
  long calls = 0;
  long failures = 0;
  long lockedCount = 0;

  // Adds the lines of one result file; false when it cannot be read.
  bool add(const std::filesystem::path& resultFile);
  void print(std::ostream& out) const;
};

}  // namespace qor::bench
