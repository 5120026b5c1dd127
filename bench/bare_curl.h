#pragma once

// The bare libcurl peers of the benchmarks: what a client written straight on libcurl does for
// the same requests, with no SDK around it. Both keep their connections between requests and
// set CURLOPT_NOSIGNAL, as a program with threads must.

#include <curl/curl.h>
#include <time.h>

#include <string>
#include <vector>

namespace qor::bench {

// CPU time of the whole process (every thread) so far.
inline double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// One reused easy handle sending requests one after another, keeping its connection.
class BareClient {
 public:
  BareClient() : easy_(curl_easy_init()) { curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L); }
  ~BareClient() { curl_easy_cleanup(easy_); }
  BareClient(const BareClient&) = delete;
  BareClient& operator=(const BareClient&) = delete;

  // Sends one request; false when it could not be made.
  bool send(const std::string& method, const std::string& url,
            const std::vector<std::string>& headers, const std::string& body) {
    curl_slist* list = nullptr;
    for (const auto& header : headers) list = curl_slist_append(list, header.c_str());
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, list);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &discard);
    if (method == "GET") {
      curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, nullptr);
      curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    } else {
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body.data());
      curl_easy_setopt(easy_, CURLOPT_CUSTOMREQUEST, method == "POST" ? nullptr : method.c_str());
    }
    const bool sent = curl_easy_perform(easy_) == CURLE_OK;
    curl_slist_free_all(list);
    return sent;
  }

 private:
  CURL* easy_;
};

// N reused easy handles on one multi handle, all sent at once, one round per call.
class BareMulti {
 public:
  BareMulti(int count, const std::string& url, const std::vector<std::string>& headers)
      : multi_(curl_multi_init()) {
    for (const auto& header : headers) headers_ = curl_slist_append(headers_, header.c_str());
    for (int i = 0; i < count; ++i) {
      CURL* easy = curl_easy_init();
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_);
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &discard);
      easies_.push_back(easy);
    }
  }
  ~BareMulti() {
    for (CURL* easy : easies_) curl_easy_cleanup(easy);
    curl_multi_cleanup(multi_);
    curl_slist_free_all(headers_);
  }
  BareMulti(const BareMulti&) = delete;
  BareMulti& operator=(const BareMulti&) = delete;

  // Sends every request once; false when one failed.
  bool round() {
    for (CURL* easy : easies_) curl_multi_add_handle(multi_, easy);
    int running = static_cast<int>(easies_.size());
    bool ok = true;
    while (running > 0) {
      curl_multi_perform(multi_, &running);
      int queued = 0;
      while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        ok = ok && message->data.result == CURLE_OK;
        curl_multi_remove_handle(multi_, message->easy_handle);
      }
      if (running > 0) curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
    return ok;
  }

 private:
  CURLM* multi_;
  curl_slist* headers_ = nullptr;
  std::vector<CURL*> easies_;
};

}  // namespace qor::bench
