/*
 * Reduces a Content-Type header to bare text that can be compared with ==; " Text/HTML ;
 * charset=utf-8" becomes "text/html".
 */
#include "qor/http/http_response.h"

#include <algorithm>
#include <cctype>

namespace qor::http {

std::string HttpResponse::mediaType() const {
  auto type = header("Content-Type").value_or("");
  type = type.substr(0, type.find(';'));
  auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  type.erase(type.begin(), std::find_if(type.begin(), type.end(), notSpace));
  // The reverse iterator's base() points just past the last non-space character.
  type.erase(std::find_if(type.rbegin(), type.rend(), notSpace).base(), type.end());
  std::transform(type.begin(), type.end(), type.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return type;
}

}  // namespace qor::http
