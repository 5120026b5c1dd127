/*
 * Builds the domain account by passing the cached record through the by-name field copy.
 */
#include "qor/data/mapper/account_mapper.h"

#include "qor/data/core/local/mapper/field_copy.h"

namespace qor {

Account AccountMapper::map(const AccountData& data) const {
  return local::copyFieldsByName<Account>(data);
}

}  // namespace qor
