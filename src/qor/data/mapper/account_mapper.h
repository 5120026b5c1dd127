#pragma once

#include "qor/data/model/user/account_data.h"
#include "qor/domain/logic/user/model/account.h"

namespace qor {

// The cached account as the domain sees it. Stateless and pure; any thread.
class AccountMapper {
 public:
  Account map(const AccountData& data) const;
};

}  // namespace qor
