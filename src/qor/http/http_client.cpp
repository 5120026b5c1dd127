#include "qor/http/http_client.h"

#include <boost/system/system_error.hpp>
#include <cstddef>
#include <string>
#include <vector>

#include "qor/http/http_failures.h"
#include "qor/http/log_masking.h"
#include "qor/http/url.h"

namespace qor::http {

namespace {

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Whether the client may send to `url` at all.
bool isAllowedTarget(const Url& url) {
  if (url.scheme == "https") return true;
  return url.scheme == "http" && isLoopbackHost(url.host);
}

Url checkedUrl(const std::string& text) {
  auto url = Url::parse(text);
  if (!url) throw InsecureRequestException("Refused to send: unreadable URL");
  if (!isAllowedTarget(*url)) {
    throw InsecureRequestException("Refused to send over plain or unknown transport: " +
                                   url->origin());
  }
  return *url;
}

// A line break or NUL in a header would let a value from outside (an app version, a token) add
// headers of its own or split the request; a name must be a plain token. Names only in the
// message: a refused value may be a secret.
void checkHeaders(const HttpHeaders& headers) {
  constexpr std::string_view kBreaks("\r\n\0", 3);
  constexpr std::string_view kNotInName(":\r\n\0 \t", 6);
  for (const auto& [name, value] : headers) {
    if (name.empty() || name.find_first_of(kNotInName) != std::string::npos) {
      throw InsecureRequestException("Refused to send: a header name that is not a token");
    }
    if (value.find_first_of(kBreaks) != std::string::npos) {
      throw InsecureRequestException("Refused to send: the value of header " + name +
                                     " holds a line break or NUL");
    }
  }
}

asio::awaitable<void> throwIfCancelled() {
  auto state = co_await asio::this_coro::cancellation_state;
  if (state.cancelled() != asio::cancellation_type::none) {
    throw boost::system::system_error(asio::error::operation_aborted);
  }
}

// `echoed` are the request's secrets, masked wherever an answer quotes them.
void appendHeaders(std::string& text, const HttpHeaders& headers,
                   const std::vector<std::string>& echoed = {}) {
  text += "HEADERS\n";
  for (const auto& [name, value] : headers) {
    text += "-> " + name + ": " + maskValues(maskHeaderValue(name, value), echoed) + "\n";
  }
}

void appendBody(std::string& text, const std::string& body, const std::string& mediaType,
                const std::vector<std::string>& echoed = {}) {
  text += "BODY Content-Type: " + (mediaType.empty() ? std::string("none") : mediaType) + "\n";
  text += "BODY START\n" + maskValues(maskBody(body, mediaType), echoed) + "\nBODY END";
}

std::string mediaTypeOf(const HttpHeaders& headers) {
  HttpResponse carrier;
  carrier.headers = headers;
  return carrier.mediaType();
}

}  // namespace

HttpClient::HttpClient(std::shared_ptr<HttpEngine> engine, HttpClientConfig config)
    : engine_(std::move(engine)), config_(std::move(config)) {}

asio::awaitable<HttpResponse> HttpClient::send(HttpRequest request) {
  for (const auto& hook : config_.defaultRequestHooks) hook(request);
  // A failed answer's body is handed on as received: the error document read from it decides
  // the failure, and only what leaves the SDK of it is masked (the failures carry the secrets).
  auto response = co_await exchange(request);
  for (const auto& hook : config_.receiveHooks) {
    response = co_await hook(*this, request, std::move(response));
    co_await throwIfCancelled();
  }
  if (config_.validateResponses) validateResponse(request, response);
  co_return response;
}

asio::awaitable<HttpResponse> HttpClient::exchange(const HttpRequest& request) {
  auto current = checkedUrl(request.url);
  checkHeaders(request.headers);
  HttpRequest hop = request;
  hop.followRedirects = false;
  bool mayFollow = config_.followRedirects && (hop.method == "GET" || hop.method == "HEAD");
  for (int redirects = 0;; ++redirects) {
    auto response = co_await transfer(hop);
    // The URL that answered, which the receive hooks compare with the one requested.
    response.url = hop.url;
    if (!mayFollow || redirects >= config_.maxRedirects || !isRedirectStatus(response.status)) {
      co_return response;
    }
    auto location = response.header("Location");
    auto target = location ? resolveUrl(current, *location) : std::nullopt;
    if (!target || !isAllowedTarget(*target) ||
        (current.scheme == "https" && target->scheme != "https")) {
      co_return response;
    }
    target->fragment.reset();
    if (!target->sameOrigin(current)) removeHeader(hop.headers, "Authorization");
    hop.url = target->toString();
    current = *target;
  }
}

asio::awaitable<HttpResponse> HttpClient::transfer(const HttpRequest& hop) {
  if (config_.logger) logRequest(hop);
  HttpResponse response;
  try {
    response = co_await engine_->execute(hop);
    // Engines stop receiving at the limit themselves; this holds for any engine.
    if (response.body.size() > hop.maxResponseBodyBytes) {
      throw ResponseTooLargeException(hop.maxResponseBodyBytes, hop.method, hop.url);
    }
  } catch (...) {
    if (config_.logger) logFailure(hop, std::current_exception());
    throw;
  }
  // An answer that raced a cancellation is dropped here, before any hook acts on it.
  co_await throwIfCancelled();

  if (config_.logger) logResponse(hop, response);
  co_return response;
}

void HttpClient::logRequest(const HttpRequest& hop) const {
  std::string text = "REQUEST: " + maskUrl(hop.url) + "\nMETHOD: " + hop.method + "\n";
  appendHeaders(text, hop.headers);
  appendBody(text, hop.body, mediaTypeOf(hop.headers));
  config_.logger->log(text);
}

void HttpClient::logResponse(const HttpRequest& hop, const HttpResponse& response) const {
  std::string text = "RESPONSE: " + std::to_string(response.status) + "\nMETHOD: " + hop.method +
                     "\nFROM: " + maskUrl(response.url.empty() ? hop.url : response.url) + "\n";
  auto echoed = secretValuesOf(hop);
  appendHeaders(text, response.headers, echoed);
  appendBody(text, response.body, response.mediaType(), echoed);
  config_.logger->log(text);
}

void HttpClient::logFailure(const HttpRequest& hop, std::exception_ptr failure) const {
  std::string reason = "unknown failure";
  try {
    std::rethrow_exception(failure);
  } catch (const Failure& f) {
    reason = f.toString();
  } catch (const boost::system::system_error& e) {
    reason = e.code().message();
  } catch (...) {
  }
  config_.logger->log("REQUEST " + maskUrl(hop.url) + " failed with exception: " + reason);
}

void validateResponse(const HttpRequest& request, const HttpResponse& response) {
  auto status = response.status;
  if (status < 300) return;
  const auto& method = request.method;
  auto echoed = echoedSecretValuesOf(request);
  if (status < 400) throw RedirectResponseException(response, method, std::move(echoed));
  if (status < 500) throw ClientRequestException(response, method, std::move(echoed));
  if (status < 600) throw ServerResponseException(response, method, std::move(echoed));
  throw ResponseException(response, method, std::move(echoed));
}

}  // namespace qor::http
