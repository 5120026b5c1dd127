/*
 * Defines the cache tag as a file-local constant and publishes it as a reference to its family
 * type, so its address identifies it.
 */
#include "qor/di/tags/cache_tag.h"

namespace qor::di {
namespace {

class ProfileDiskCacheTag final : public CacheTag {
 public:
  constexpr ProfileDiskCacheTag() : CacheTag("CacheTag.ProfileDiskCache") {}
};

constinit const ProfileDiskCacheTag kProfileDiskCache;

}  // namespace

const CacheTag& CacheTag::ProfileDiskCache = kProfileDiskCache;

}  // namespace qor::di
