/*
 * Sums the result files of the SDK processes into totals, times per operation and counts of like
 * messages, and prints them as a report. add() takes one file at a time and only adds to what is
 * there, so a file given twice counts twice; print() changes nothing and belongs after the last
 * file. A row's first field decides where it is counted.
 */
#include "contention_tally.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace qor::bench {
namespace {

// An empty field between two tabs is kept, but one after the last tab is lost: "log" and a tab
// give one field, which add() passes over.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  std::string field;
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

// Numbers (frame counts, line numbers, times) vary between notices of one kind.
std::string withoutNumbers(const std::string& text) {
  std::string shape;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // Only the first digit of a run adds a mark: "12 frames in 3.5 ms" becomes "# frames in #.#
      // ms".
      if (shape.empty() || shape.back() != '#') shape += '#';
    } else {
      shape += c;
    }
  }
  return shape;
}

void printCounts(std::ostream& out, const char* title, const std::map<std::string, long>& counts) {
  out << title << (counts.empty() ? ": none\n" : ":\n");
  std::vector<std::pair<std::string, long>> rows(counts.begin(), counts.end());
  // The map is ordered by text, hence the copy to sort by count; equal counts come in no fixed
  // order.
  std::sort(rows.begin(), rows.end(),
            [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [text, count] : rows)
    out << "  " << std::setw(6) << count << "  " << text << '\n';
}

}  // namespace

bool ContentionTally::add(const std::filesystem::path& resultFile) {
  std::ifstream in(resultFile);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    const auto f = fieldsOf(line);
    if (f.empty()) continue;
    if (f[0] == "call" && f.size() >= 4) {
      auto& op = operations[f[1]];
      ++op.calls;
      ++calls;
      const double ms = std::stod(f[2]);
      op.tookMs.push_back(ms);
      // A call that succeeded ends here, its time kept. The fields up to f[6] are read below,
      // hence the seven.
      if (f[3] != "failed" || f.size() < 7) continue;
      ++op.failures;
      ++failures;
      op.longestMs = std::max(op.longestMs, ms);
      ++failuresByMessage[f[4]];
      ++failuresByStatement[f[5] + " (extended code " + f[6] + ")"];
      // Judged by the message text, not the code: SQLite's own text for a busy database is
      // "database is locked".
      if (f[4].find("locked") != std::string::npos || f[4].find("busy") != std::string::npos) {
        ++lockedCount;
        lockedMs[f[1]].push_back(ms);
      }
    } else if (f[0] == "sqlite" && f.size() >= 3) {
      ++sqliteNotices["code " + f[1] + ": " + withoutNumbers(f[2])];
    } else if (f[0] == "log" && f.size() >= 2) {
      ++databaseWarnings[withoutNumbers(f[1])];
    }
  }
  return true;
}

void ContentionTally::print(std::ostream& out) const {
  out << "calls " << calls << ", failed " << failures << ", of them database locked/busy "
      << lockedCount << '\n';
  out << "per operation (calls, failed, longest failing call ms):\n";
  for (const auto& [name, op] : operations) {
    out << "  " << std::left << std::setw(22) << name << std::right << std::setw(7) << op.calls
        << std::setw(6) << op.failures << std::setw(10) << std::fixed << std::setprecision(1)
        << op.longestMs << '\n';
  }
  out << "per operation, how long a call took (ms): median, 99th percentile, longest:\n";
  for (const auto& [name, op] : operations) {
    auto sorted = op.tookMs;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty()) continue;
    // Indexes into the sorted times: of 200 calls the median is at 100 and the 99th percentile at
    // 198; a single call gives 0 for both.
    out << "  " << std::left << std::setw(22) << name << std::right << std::fixed
        << std::setprecision(1) << std::setw(10) << sorted[sorted.size() / 2] << std::setw(10)
        << sorted[sorted.size() * 99 / 100] << std::setw(10) << sorted.back() << '\n';
  }
  printCounts(out, "failures by message", failuresByMessage);
  printCounts(out, "failures by statement", failuresByStatement);
  out << "locked/busy failures, how long each call took (ms):"
      << (lockedMs.empty() ? " none\n" : "\n");
  for (const auto& [name, ms] : lockedMs) {
    // Never empty: add() makes an entry only together with its first time.
    auto sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    out << "  " << std::left << std::setw(22) << name << std::right << " n=" << sorted.size()
        << std::fixed << std::setprecision(1) << "  min " << sorted.front() << "  median "
        << sorted[sorted.size() / 2] << "  max " << sorted.back() << "  first:";
    // Taken from `ms`, not the sorted copy, so these are up to eight times in the order read.
    for (size_t i = 0; i < ms.size() && i < 8; ++i) out << ' ' << ms[i];
    out << '\n';
  }
  printCounts(out, "SQLite notices (numbers as #)", sqliteNotices);
  printCounts(out, "SDK database warnings (numbers as #)", databaseWarnings);
}

}  // namespace qor::bench
