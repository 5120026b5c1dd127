/*
 * Gives the two user-operation failures their qualified names; each literal must be kept in step
 * with the class nesting by hand.
 */
#include "qor/api/exceptions/user_feature_exception.h"

#include "qor/api/exceptions/exception_names.h"

namespace qor {

std::string UserFeatureException::UniversalUserOnlyException::qualifiedName() const {
  return exception_names::qualified("UserFeatureException.UniversalUserOnlyException");
}

std::string UserFeatureException::AuthorizedUserOnlyException::qualifiedName() const {
  return exception_names::qualified("UserFeatureException.AuthorizedUserOnlyException");
}

}  // namespace qor
