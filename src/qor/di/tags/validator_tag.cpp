/*
 * Defines the validator tags as file-local constants and publishes them as references to their
 * family type; the leaf classes stay hidden from callers.
 */
#include "qor/di/tags/validator_tag.h"

namespace qor::di {
namespace {

class EmptyValueTag final : public ValidatorTag {
 public:
  constexpr EmptyValueTag() : ValidatorTag("ValidatorTag.EmptyValue") {}
};
class SsoIdTag final : public ValidatorTag {
 public:
  constexpr SsoIdTag() : ValidatorTag("ValidatorTag.SsoId") {}
};

constinit const EmptyValueTag kEmptyValue;
constinit const SsoIdTag kSsoId;

}  // namespace

// Refers to an object with static storage, so a key can hold the tag's address for the whole run.
const ValidatorTag& ValidatorTag::EmptyValue = kEmptyValue;
const ValidatorTag& ValidatorTag::SsoId = kSsoId;

}  // namespace qor::di
