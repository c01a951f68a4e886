#include "platform/web/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/web/UrlEncoding.h"

namespace platform {
namespace {

constexpr long kMaxRedirects = 3;
// Loopback addresses never go through a proxy: local services and test servers are reached
// directly even where a proxy is configured.
constexpr const char* kNoProxy = "127.0.0.1,localhost,::1";

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Milliseconds(double seconds) {
    return static_cast<long>(std::clamp(seconds, 0.001, 86400.0) * 1000.0);
}

// The address without its query, fragment or user name, for log lines: queries may carry an
// account's data.
std::string AddressForLog(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    const size_t scheme = shown.find("://");
    const size_t at = shown.find('@', scheme == std::string::npos ? 0 : scheme + 3);
    const size_t slash = shown.find('/', scheme == std::string::npos ? 0 : scheme + 3);
    if (scheme != std::string::npos && at != std::string::npos &&
        (slash == std::string::npos || at < slash))
        shown.erase(scheme + 3, at - scheme - 2);
    return shown;
}

bool IsHttpAddress(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.starts_with("http://") || lower.starts_with("https://");
}

struct Request {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::vector<uint8_t> requestBody;
    size_t maxResponseBytes = 0;
    bool tooLarge = false;
    HttpResponse response;
    HttpCallback callback;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Request() {
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const size_t bytes = size * count;
    if (request->response.body.size() + bytes > request->maxResponseBytes) {
        request->tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    request->response.body.insert(request->response.body.end(), data, data + bytes);
    return bytes;
}

}  // namespace

struct WebClient::Transfers {
    ~Transfers() {
        for (auto& [id, request] : active) curl_multi_remove_handle(multi, request->easy);
        active.clear();
        curl_multi_cleanup(multi);
    }

    LogSink log;
    CURLM* multi = nullptr;
    HttpRequestId nextId = 1;
    std::unordered_map<HttpRequestId, std::unique_ptr<Request>> active;
    // Requests refused before they started; answered at the next Poll like any other.
    std::vector<std::unique_ptr<Request>> refused;
    bool polling = false;
    std::unordered_set<HttpRequestId> cancelledWhilePolling;

    HttpRequestId Start(const std::string& url, std::vector<uint8_t> body, bool post,
                        const std::string& contentType, HttpCallback callback,
                        const HttpRequestOptions& options);
    void Refuse(std::unique_ptr<Request> request, const std::string& why);
};

void WebClient::Transfers::Refuse(std::unique_ptr<Request> request, const std::string& why) {
    request->response.error = why;
    log("web: request to " + AddressForLog(request->url) + " refused: " + why);
    refused.push_back(std::move(request));
}

HttpRequestId WebClient::Transfers::Start(const std::string& url, std::vector<uint8_t> body,
                                          bool post, const std::string& contentType,
                                          HttpCallback callback,
                                          const HttpRequestOptions& options) {
    auto request = std::make_unique<Request>();
    request->id = nextId++;
    request->url = url;
    request->callback = std::move(callback);
    request->requestBody = std::move(body);
    request->maxResponseBytes = options.maxResponseBytes;
    const HttpRequestId id = request->id;
    if (!IsHttpAddress(url)) {
        Refuse(std::move(request), "not an http or https address");
        return id;
    }
    request->easy = curl_easy_init();
    if (request->easy == nullptr) {
        Refuse(std::move(request), "cannot create a transfer");
        return id;
    }
    CURL* easy = request->easy;
    const bool secure = url.size() >= 5 && (url[4] == 's' || url[4] == 'S');
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request->errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_NOPROXY, kNoProxy);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     Milliseconds(std::min(options.connectTimeoutSeconds, options.timeoutSeconds)));
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "nonogram/" NONOGRAM_VERSION);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    if (post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->requestBody.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request->requestBody.size()));
        request->headers =
            curl_slist_append(request->headers, ("Content-Type: " + contentType).c_str());
        // No "100 continue" round trip before larger bodies.
        request->headers = curl_slist_append(request->headers, "Expect:");
    } else {
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    }
    for (const std::string& header : options.headers)
        request->headers = curl_slist_append(request->headers, header.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request->headers);

    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        Refuse(std::move(request), "cannot start the transfer");
        return id;
    }
    active.emplace(id, std::move(request));
    return id;
}

WebClient::WebClient(std::unique_ptr<Transfers> transfers) : transfers_(std::move(transfers)) {}

WebClient::~WebClient() = default;

std::unique_ptr<WebClient> WebClient::Create(LogSink log) {
    InitialiseCurlOnce();
    auto transfers = std::make_unique<Transfers>();
    transfers->log = SinkOrStandardError(std::move(log));
    transfers->multi = curl_multi_init();
    return std::unique_ptr<WebClient>(new WebClient(std::move(transfers)));
}

HttpRequestId WebClient::Get(const std::string& url, HttpCallback callback,
                             const HttpRequestOptions& options) {
    return transfers_->Start(url, {}, false, "", std::move(callback), options);
}

HttpRequestId WebClient::PostForm(const std::string& url,
                                  const std::vector<std::pair<std::string, std::string>>& fields,
                                  HttpCallback callback, const HttpRequestOptions& options) {
    const std::string body = FormEncode(fields);
    return transfers_->Start(url, std::vector<uint8_t>(body.begin(), body.end()), true,
                             "application/x-www-form-urlencoded", std::move(callback), options);
}

HttpRequestId WebClient::PostJson(const std::string& url, const std::string& json,
                                  HttpCallback callback, const HttpRequestOptions& options) {
    return transfers_->Start(url, std::vector<uint8_t>(json.begin(), json.end()), true,
                             "application/json; charset=utf-8", std::move(callback), options);
}

HttpRequestId WebClient::Post(const std::string& url, std::vector<uint8_t> body,
                              const std::string& contentType, HttpCallback callback,
                              const HttpRequestOptions& options) {
    return transfers_->Start(url, std::move(body), true, contentType, std::move(callback), options);
}

void WebClient::Cancel(HttpRequestId id) {
    Transfers& t = *transfers_;
    if (t.polling) t.cancelledWhilePolling.insert(id);
    auto found = t.active.find(id);
    if (found != t.active.end()) {
        curl_multi_remove_handle(t.multi, found->second->easy);
        t.active.erase(found);
    }
    std::erase_if(t.refused, [id](const auto& request) { return request->id == id; });
}

void WebClient::Poll() {
    Transfers& t = *transfers_;
    if (t.polling) return;  // a callback polling again would run answers out of order
    int running = 0;
    curl_multi_perform(t.multi, &running);

    std::vector<std::unique_ptr<Request>> ended = std::move(t.refused);
    t.refused.clear();
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(t.multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Request* raw = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        auto found = t.active.find(raw->id);
        if (found == t.active.end()) continue;
        std::unique_ptr<Request> request = std::move(found->second);
        t.active.erase(found);
        curl_multi_remove_handle(t.multi, request->easy);

        HttpResponse& response = request->response;
        const CURLcode result = message->data.result;
        if (result == CURLE_OK) {
            response.transferred = true;
            curl_easy_getinfo(request->easy, CURLINFO_RESPONSE_CODE, &response.status);
            const char* type = nullptr;
            curl_easy_getinfo(request->easy, CURLINFO_CONTENT_TYPE, &type);
            if (type != nullptr) response.contentType = type;
        } else {
            response.body.clear();
            response.error =
                request->tooLarge
                    ? "reply larger than " + std::to_string(request->maxResponseBytes) + " bytes"
                : request->errorText[0] != '\0' ? request->errorText
                                                : curl_easy_strerror(result);
            t.log("web: request to " + AddressForLog(request->url) + " failed: " + response.error);
        }
        ended.push_back(std::move(request));
    }

    // The callbacks run after the bookkeeping, so they may start or cancel requests freely.
    t.polling = true;
    for (auto& request : ended) {
        if (t.cancelledWhilePolling.contains(request->id) || !request->callback) continue;
        try {
            request->callback(request->response);
        } catch (const std::exception& error) {
            t.log(std::string("web: a reply handler failed: ") + error.what());
        }
    }
    t.polling = false;
    t.cancelledWhilePolling.clear();
}

void WebClient::Wait(double maxSeconds) {
    curl_multi_poll(transfers_->multi, nullptr, 0, static_cast<int>(Milliseconds(maxSeconds)),
                    nullptr);
}

size_t WebClient::PendingCount() const {
    return transfers_->active.size() + transfers_->refused.size();
}

}  // namespace platform
