#pragma once

#include <cstdint>

#include "qor/db/sql_driver.h"
#include "qor/db/transacter.h"
#include "qor/db/transaction_state.h"

namespace qor::db {

// The transacter over a driver; the transaction state lives in the driver, so
// every transacter over the same driver shares it. The driver must outlive it.
class TransacterImpl : public virtual Transacter {
 public:
  explicit TransacterImpl(SqlDriver& driver) : driver_(driver) {}

 protected:
  void runTransaction(bool noEnclosing, const std::function<void()>& body) override;

  // After a write with this identifier: inside a transaction, recorded once per
  // identifier until the outermost commit; outside one, delivered at once.
  void notifyQueries(int32_t identifier, RegistryLookup registries);

  SqlDriver& driver_;
};

}  // namespace qor::db
