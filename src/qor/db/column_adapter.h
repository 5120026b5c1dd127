#pragma once

namespace qor::db {

// Converts a field value to the value stored in its column and back. Adapters are
// immutable and may be shared between threads; decode throws when the stored value
// cannot be read, which fails the whole row read.
template <class T, class S>
class ColumnAdapter {
 public:
  virtual ~ColumnAdapter() = default;
  ColumnAdapter() = default;
  ColumnAdapter(const ColumnAdapter&) = delete;
  ColumnAdapter& operator=(const ColumnAdapter&) = delete;
  virtual S encode(const T& value) const = 0;
  virtual T decode(const S& databaseValue) const = 0;
};

}  // namespace qor::db
