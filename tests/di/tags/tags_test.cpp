/*
 * Pins the tag constants that serve as keys by identity: each listed leaf must be its own object,
 * of its own class, with its own name. One table feeds the name check and two sets, and a
 * duplicate object or class shows up as a set smaller than the table.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <typeinfo>

#include "qor/di/tags/cache_tag.h"
#include "qor/di/tags/exception_mapper_tag.h"
#include "qor/di/tags/validator_tag.h"

namespace qor::di {
namespace {

TEST(Tags, EachLeafIsOneDistinctObjectOfItsOwnClassWithItsName) {
  // The static types say the family; the test pins identity, names and one class per leaf.
  struct Case {
    // A reference keeps the address and the dynamic type of the real tag; a copy would lose both.
    const Tag& tag;
    const char* name;
  };
  const Case cases[] = {
      {ValidatorTag::EmptyValue, "ValidatorTag.EmptyValue"},
      {ValidatorTag::SsoId, "ValidatorTag.SsoId"},
      {ExceptionMapperTag::Failure, "ExceptionMapperTag.Failure"},
      {ExceptionMapperTag::SsoException, "ExceptionMapperTag.SsoException"},
      {ExceptionMapperTag::SsoRegistrationException, "ExceptionMapperTag.SsoRegistrationException"},
      {ExceptionMapperTag::UserIdException, "ExceptionMapperTag.UserIdException"},
      {CacheTag::ProfileDiskCache, "CacheTag.ProfileDiskCache"},
  };
  std::set<const Tag*> distinct;
  std::set<std::string> classes;
  for (const auto& c : cases) {
    EXPECT_EQ(c.tag.name(), c.name);
    distinct.insert(&c.tag);
    // Applied to a reference to a polymorphic type, typeid yields the class of the leaf, not Tag.
    classes.insert(typeid(c.tag).name());
  }
  EXPECT_EQ(distinct.size(), std::size(cases));
  EXPECT_EQ(classes.size(), std::size(cases));  // one class per leaf
}

}  // namespace
}  // namespace qor::di
