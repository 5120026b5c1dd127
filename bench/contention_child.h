#pragma once

// One of the SDK processes of the contention harness (contention_harness.cpp): an SDK object on
// the HOME its parent prepared (URLs set, a universal user signed in), running random account
// operations and reads for a while, each call written to a result file as one line:
//   call <TAB> operation <TAB> milliseconds <TAB> "ok" | "failed" <TAB> message <TAB>
//        statement <TAB> SQLite extended code
// (the last three only for a failure; statement and code from the store failure's SQLite cause,
// "-" and 0 where it has none), then one line per SQLite notice and per warning of the SDK's
// database log:
//   sqlite <TAB> code <TAB> message        log <TAB> line

#include <chrono>
#include <cstdint>
#include <string>

namespace qor::bench {

struct ContentionChildOptions {
  std::string resultFile;
  // The device's client token, which the fake service expects.
  std::string clientToken;
  std::chrono::seconds duration{10};
  // Operations of the process that run at the same time, each one after another.
  int lanes = 2;
  uint32_t seed = 1;
  // Each call on an SDK object of its own, made for it and dropped after it, as a host that
  // starts the SDK where it needs it: the process's connection closes whenever no call runs.
  bool sdkPerCall = false;
};

// The subsidiaries of the harness's universal user.
inline constexpr int kContentionFirstSubsidiary = 10;
inline constexpr int kContentionSecondSubsidiary = 20;

// Runs the process's calls until `duration` has passed; 0 when every call ended and the result
// file was written, else 1.
int runContentionChild(const ContentionChildOptions& options);

}  // namespace qor::bench
