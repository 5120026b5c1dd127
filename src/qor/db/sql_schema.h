#pragma once

#include <cstdint>

namespace qor::db {

class SqlDriver;

// What the driver applies to a file when it opens it: a fresh file (stored
// version 0) gets `create`, an older one `migrate`. Both run inside the driver's
// opening transaction.
class SqlSchema {
 public:
  virtual ~SqlSchema() = default;
  SqlSchema() = default;
  SqlSchema(const SqlSchema&) = delete;
  SqlSchema& operator=(const SqlSchema&) = delete;
  virtual int64_t version() const = 0;
  virtual void create(SqlDriver& driver) const = 0;
  virtual void migrate(SqlDriver& driver, int64_t oldVersion, int64_t newVersion) const = 0;
};

}  // namespace qor::db
