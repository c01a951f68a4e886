// HTTP requests that never block the frame loop: a request is started, the transfer runs
// inside Poll() (called once per frame), and its callback runs on the thread that calls Poll,
// exactly once, unless the request is cancelled first. Certificates and host names are always
// verified; requests are never retried; only http and https addresses are accepted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/LogSink.h"
#include "platform/web/HttpTypes.h"

namespace platform {

// Main thread only; a callback must not destroy the client that runs it.
class WebClient {
  public:
    static std::unique_ptr<WebClient> Create(LogSink log = {});
    // Pending requests end without their callbacks.
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // A download (a picture, a page). Redirects are followed, at most three, never from https
    // to http.
    HttpRequestId Get(const std::string& url, HttpCallback callback,
                      const HttpRequestOptions& options = {});
    // An url-encoded form, fields in the given order.
    HttpRequestId PostForm(const std::string& url,
                           const std::vector<std::pair<std::string, std::string>>& fields,
                           HttpCallback callback, const HttpRequestOptions& options = {});
    HttpRequestId PostJson(const std::string& url, const std::string& json, HttpCallback callback,
                           const HttpRequestOptions& options = {});
    // Any body with its content type (for example deflated JSON).
    HttpRequestId Post(const std::string& url, std::vector<uint8_t> body,
                       const std::string& contentType, HttpCallback callback,
                       const HttpRequestOptions& options = {});

    // The callback of a cancelled request never runs. Unknown or finished ids are ignored.
    void Cancel(HttpRequestId id);

    // Moves every transfer on without waiting, then runs the callbacks of those that ended.
    // A request started inside a callback is answered in a later Poll.
    void Poll();
    // Sleeps until a transfer has something to do or the time is up (tools and tests; the
    // frame loop only polls).
    void Wait(double maxSeconds);
    size_t PendingCount() const;

    struct Transfers;

  private:
    explicit WebClient(std::unique_ptr<Transfers> transfers);
    std::unique_ptr<Transfers> transfers_;
};

}  // namespace platform
