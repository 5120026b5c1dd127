/*
 * Copies an account between model and row; the model's accountId is the row's id.
 */
#include "qor/data/core/local/mapper/account_local_mapper.h"

namespace qor {

db::AccountLocal AccountLocalMapper::mapDataToLocal(const AccountData& model) const {
  // Filled by position, in the row's field order.
  return db::AccountLocal{model.accountId, model.isUniversal};
}

AccountData AccountLocalMapper::mapLocalToData(const db::AccountLocal& local) const {
  return AccountData{local.id, local.isUniversalUser};
}

}  // namespace qor
