#pragma once

#include "qor/data/model/user/user_data.h"
#include "qor/db/user_local.h"

namespace qor {

// Converts between UserData and the stored row db::UserLocal, field for field; the two directions
// are exact inverses. Stateless: one instance serves the whole process, from any thread.
class UserLocalMapper {
 public:
  db::UserLocal mapDataToLocal(const UserData& model) const;
  UserData mapLocalToData(const db::UserLocal& local) const;
};

}  // namespace qor
