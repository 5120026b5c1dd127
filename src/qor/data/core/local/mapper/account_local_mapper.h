#pragma once

#include "qor/data/model/user/account_data.h"
#include "qor/db/account_local.h"

namespace qor {

// Converts between AccountData and the stored row db::AccountLocal, field for field; the two
// directions are exact inverses. Stateless: one instance serves the whole process, from any thread.
class AccountLocalMapper {
 public:
  db::AccountLocal mapDataToLocal(const AccountData& model) const;
  AccountData mapLocalToData(const db::AccountLocal& local) const;
};

}  // namespace qor
