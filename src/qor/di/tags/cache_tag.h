#pragma once

#include "qor/di/container/tag.h"

namespace qor::di {

// Tags of the caches. ProfileDiskCache tags the root's in-memory child-profile staging map.
class CacheTag : public Tag {
 public:
  static const CacheTag& ProfileDiskCache;

 protected:
  using Tag::Tag;
};

}  // namespace qor::di
