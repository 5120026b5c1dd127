#pragma once

#include <spawn.h>
#include <sys/types.h>
#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace qor::testing {

// Starts this test binary again, running only the tests `filter` names, with this process's
// environment plus `variables`; returns the child's id, or -1. Everything the child needs is made
// here, before the new process exists: a child forked from this threaded process and calling
// setenv() or any allocation before its exec could wait forever for a lock (the sanitizers'
// allocator's among them) that a thread it does not have held at the fork. posix_spawn() runs
// nothing of this process's code in the child.
inline pid_t spawnThisBinary(const std::string& filter,
                             const std::vector<std::pair<std::string, std::string>>& variables) {
  std::vector<std::string> entries;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const auto& [name, value] : variables) replaced |= entry.rfind(name + "=", 0) == 0;
    if (!replaced) entries.push_back(entry);
  }
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::string program = "/proc/self/exe";
  std::string filterArgument = "--gtest_filter=" + filter;
  char* argv[] = {program.data(), filterArgument.data(), nullptr};
  pid_t pid = -1;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
  return pid;
}

}  // namespace qor::testing
