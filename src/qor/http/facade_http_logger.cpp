/*
 * Forwards messages unaltered to the log, so HttpClient masks secrets beforehand.
 */
#include "qor/http/facade_http_logger.h"

#include "qor/platform/log/log.h"

namespace qor::http {

void FacadeHttpLogger::log(const std::string& message) { qor::log::Log::v(message, tag_); }

}  // namespace qor::http
