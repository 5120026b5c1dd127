/*
 * Makes random UUIDs as lower-case text through libuuid.
 */
#include "qor/platform/uuid.h"

#include <uuid/uuid.h>

namespace qor::platform {

std::string randomUuidV4() {
  uuid_t id;
  uuid_generate_random(id);
  // 36 characters and the terminating NUL.
  char text[37];
  uuid_unparse_lower(id, text);
  return std::string(text, 36);
}

}  // namespace qor::platform
