/*
 * Checks that the text of Failure::what(), the virtual qualifiedName() plus ": " and the message
 * if there is one, keeps its address under concurrent reads and follows each object's own name
 * after a copy or assignment.
 */
#include "qor/tools/failure.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "qor/tools/exceptions/single_failure.h"

namespace qor::failure_test {

class Named : public Failure {
 public:
  explicit Named(std::string name, std::optional<std::string> message = std::nullopt)
      : Failure(std::move(message)), name_(std::move(name)) {}
  // A failure of another kind built from this one: same base, other text.
  Named(const Named& base, std::string name) : Failure(base), name_(std::move(name)) {}
  std::string qualifiedName() const override { return name_; }

 private:
  std::string name_;
};

class Shared final : public Failure, public SingleFailure<Shared> {
  friend SingleFailure<Shared>;
  Shared() = default;
  Shared(const Shared&) = default;

 public:
  std::string qualifiedName() const override { return "test.Shared"; }
};

TEST(Failure, WhatIsStableAndSafeFromManyThreads) {
  const Failure& shared = Shared::get();
  const char* first = shared.what();
  std::vector<std::thread> readers;
  for (int t = 0; t < 8; ++t) {
    readers.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) EXPECT_STREQ(shared.what(), "test.Shared");
    });
  }
  for (auto& reader : readers) reader.join();
  // Compares addresses, not characters: it fails if the 8 x 1000 reads moved the text, even to an
  // equal string.
  EXPECT_EQ(shared.what(), first);
}

TEST(Failure, CopyShowsItsOwnText) {
  const Named base("test.Base", "m");
  EXPECT_STREQ(base.what(), "test.Base: m");
  // The base's text has already been read, so a copy that carried it along would show "test.Base:
  // m"; only the message may come over.
  const Named derived(base, "test.Other");
  EXPECT_STREQ(derived.what(), "test.Other: m");
  Named assigned("test.Assigned");
  EXPECT_STREQ(assigned.what(), "test.Assigned");
  assigned = base;
  EXPECT_STREQ(assigned.what(), "test.Base: m");
}

}  // namespace qor::failure_test
