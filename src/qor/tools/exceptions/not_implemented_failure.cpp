/*
 * Supplies the fixed qualified name that Failure::toString() puts before the message.
 */
#include "qor/tools/exceptions/not_implemented_failure.h"

namespace qor {

std::string NotImplementedFailure::qualifiedName() const {
  return "com.halvane.qorsdk.tools.exceptions.NotImplementedFailure";
}

}  // namespace qor
