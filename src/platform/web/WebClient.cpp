/*
 * Runs HTTP transfers on libcurl's multi interface. Get and the Post variants all go through
 * Start, which builds one Request per call and either hands it to curl and `active` or parks it in
 * `refused`. Poll then drives curl, takes finished and refused requests out of the shared
 * Transfers state and runs their callbacks, so an answer comes from Poll and not from inside
 * Start. Curl keeps raw pointers into a Request, so one that was added to the multi handle must be
 * removed from it before it is destroyed.
 */
#include "platform/web/WebClient.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <unordered_map>
#include <unordered_set>

#include "platform/web/CurlLibrary.h"
#include "platform/web/UrlEncoding.h"

namespace platform {
namespace {

constexpr long kMaxRedirects = 3;
// Loopback addresses never go through a proxy: local services and test servers are reached
// directly even where a proxy is configured.
constexpr const char* kNoProxy = "127.0.0.1,localhost,::1";

// The lower bound turns zero or a negative time into 1 ms, because libcurl does not read a timeout
// of 0 as "at once" but as no limit or its own default. The upper bound, one day, is 86400000 ms,
// which fits a 32-bit long and the int that Wait needs.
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

// One request from Start to its callback. Curl holds pointers to this object and to its errorText,
// requestBody and headers, so it must stay at one address; moving the unique_ptr that owns it does
// not move it.
struct Request {
    const CurlLibrary* curl = nullptr;
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string url;
    std::vector<uint8_t> requestBody;
    size_t maxResponseBytes = 0;
    // Set by CollectBody so that Poll can name the size limit instead of curl's general write
    // error.
    bool tooLarge = false;
    HttpResponse response;
    HttpCallback callback;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Request() {
        // `curl` is set only after the address and transport checks, so a request refused by those
        // has nothing to free. The easy handle goes before the header list it refers to.
        if (curl == nullptr) return;
        curl->easyCleanup(easy);
        curl->slistFreeAll(headers);
    }
};

size_t CollectBody(char* data, size_t size, size_t count, void* user) {
    auto* request = static_cast<Request*>(user);
    const size_t bytes = size * count;
    // Checked before the insert, so the body never grows past the limit: with a limit of 100 and
    // 90 bytes held, a block of 10 is kept and one of 11 ends the transfer.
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
        // The order matters: easy handles leave the multi handle, clear() then destroys the
        // requests with their easy handles, and the multi handle goes last.
        for (auto& [id, request] : active) curl->multiRemoveHandle(multi, request->easy);
        active.clear();
        if (curl != nullptr) curl->multiCleanup(multi);
    }

    LogSink log;
    // Null when libcurl could not be loaded: every request is then refused with `unavailable`.
    const CurlLibrary* curl = nullptr;
    std::string unavailable;
    CURLM* multi = nullptr;
    // Starts at 1, so 0, the default of Request::id, is not handed out as the first id.
    HttpRequestId nextId = 1;
    std::unordered_map<HttpRequestId, std::unique_ptr<Request>> active;
    // Requests refused before they started; answered at the next Poll like any other.
    std::vector<std::unique_ptr<Request>> refused;
    // True while Poll runs callbacks. It turns a nested Poll into a no-op and makes Cancel note
    // the ids it is given.
    bool polling = false;
    // Needed because the requests being answered have already left `active` and `refused`, where
    // Cancel would otherwise find them.
    std::unordered_set<HttpRequestId> cancelledWhilePolling;

    HttpRequestId Start(const std::string& url, std::vector<uint8_t> body, bool post,
                        const std::string& contentType, HttpCallback callback,
                        const HttpRequestOptions& options);
    void Refuse(std::unique_ptr<Request> request, const std::string& why);
};

// Leaves response.transferred false and puts the callback off until Poll, so the caller has the id
// before the answer arrives.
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
    // Taken before any check, so a refused request has an id that Cancel accepts too.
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
    if (curl == nullptr) {
        Refuse(std::move(request), "no web transport: " + unavailable);
        return id;
    }
    request->curl = curl;
    request->easy = curl->easyInit();
    if (request->easy == nullptr) {
        Refuse(std::move(request), "cannot create a transfer");
        return id;
    }
    CURL* easy = request->easy;
    // The address has passed IsHttpAddress, so index 4 holds the 's' of https or the ':' of http.
    const bool secure = url.size() >= 5 && (url[4] == 's' || url[4] == 'S');
    curl->easySetopt(easy, CURLOPT_URL, url.c_str());
    // Poll reads this pointer back to learn which Request a finished easy handle belongs to.
    curl->easySetopt(easy, CURLOPT_PRIVATE, request.get());
    curl->easySetopt(easy, CURLOPT_ERRORBUFFER, request->errorText);
    // Keeps libcurl from using signals for timeouts, since signals would affect the whole process.
    curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl->easySetopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl->easySetopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) curl->easySetopt(easy, CURLOPT_CAINFO, options.caFile.c_str());
    curl->easySetopt(easy, CURLOPT_NOPROXY, kNoProxy);
    curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.timeoutSeconds));
    // Connecting cannot be given longer than the whole request: the default 10 s stays under a
    // total of 20 s, but a total of 5 s cuts it to 5 s.
    curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     Milliseconds(std::min(options.connectTimeoutSeconds, options.timeoutSeconds)));
    curl->easySetopt(easy, CURLOPT_USERAGENT, "nonogram/" NONOGRAM_VERSION);
    curl->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl->easySetopt(easy, CURLOPT_WRITEDATA, request.get());
    if (post) {
        curl->easySetopt(easy, CURLOPT_POST, 1L);
        // Curl does not copy these bytes, so they must be the ones the Request owns. The size is
        // passed as well because a binary body may contain zero bytes.
        curl->easySetopt(easy, CURLOPT_POSTFIELDS, request->requestBody.data());
        curl->easySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request->requestBody.size()));
        // slistAppend copies the text, so the temporary string may go, and returns the list head,
        // which has to be stored each time.
        request->headers =
            curl->slistAppend(request->headers, ("Content-Type: " + contentType).c_str());
        // No "100 continue" round trip before larger bodies.
        request->headers = curl->slistAppend(request->headers, "Expect:");
    } else {
        // Only a GET follows redirects. A POST answered with a 3xx reaches its callback as a
        // complete reply with that status, for which Ok() is false.
        curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl->easySetopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
        curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    }
    for (const std::string& header : options.headers)
        request->headers = curl->slistAppend(request->headers, header.c_str());
    // Set after the last append, because the head is null until the first one and curl keeps this
    // pointer rather than a copy of the list.
    curl->easySetopt(easy, CURLOPT_HTTPHEADER, request->headers);

    // After a failed add the easy handle is not part of the multi handle, so the refused request
    // can be destroyed without a remove.
    if (curl->multiAddHandle(multi, easy) != CURLM_OK) {
        Refuse(std::move(request), "cannot start the transfer");
        return id;
    }
    active.emplace(id, std::move(request));
    return id;
}

WebClient::WebClient(std::unique_ptr<Transfers> transfers) : transfers_(std::move(transfers)) {}

WebClient::~WebClient() = default;

std::unique_ptr<WebClient> WebClient::Create(LogSink log) {
    auto transfers = std::make_unique<Transfers>();
    transfers->log = SinkOrStandardError(std::move(log));
    transfers->curl = OpenCurlLibrary(&transfers->unavailable);
    // A missing library does not make Create fail: the client is still returned, and its requests
    // are answered with a refusal.
    if (transfers->curl == nullptr) {
        transfers->log("web: no web transport: " + transfers->unavailable);
    } else {
        transfers->multi = transfers->curl->multiInit();
    }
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
        // Removed from the multi handle first, because erase destroys the Request and its
        // destructor cleans up the easy handle.
        t.curl->multiRemoveHandle(t.multi, found->second->easy);
        t.active.erase(found);
    }
    std::erase_if(t.refused, [id](const auto& request) { return request->id == id; });
}

void WebClient::Poll() {
    Transfers& t = *transfers_;
    if (t.polling) return;  // a callback polling again would run answers out of order
    int running = 0;
    if (t.curl != nullptr) t.curl->multiPerform(t.multi, &running);

    // Taking the list out means a request refused inside a callback lands in an empty `refused`
    // and waits for the next Poll. Refusals are answered ahead of the transfers collected below.
    std::vector<std::unique_ptr<Request>> ended = std::move(t.refused);
    t.refused.clear();
    int left = 0;
    while (CURLMsg* message = t.curl != nullptr ? t.curl->multiInfoRead(t.multi, &left) : nullptr) {
        if (message->msg != CURLMSG_DONE) continue;
        Request* raw = nullptr;
        t.curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &raw);
        auto found = t.active.find(raw->id);
        if (found == t.active.end()) continue;
        std::unique_ptr<Request> request = std::move(found->second);
        t.active.erase(found);
        t.curl->multiRemoveHandle(t.multi, request->easy);

        HttpResponse& response = request->response;
        const CURLcode result = message->data.result;
        if (result == CURLE_OK) {
            response.transferred = true;
            t.curl->easyGetinfo(request->easy, CURLINFO_RESPONSE_CODE, &response.status);
            const char* type = nullptr;
            t.curl->easyGetinfo(request->easy, CURLINFO_CONTENT_TYPE, &type);
            // Curl owns this string, so it is copied. It is null when the reply had no
            // Content-Type, and contentType then stays empty.
            if (type != nullptr) response.contentType = type;
        } else {
            // Drops what arrived before the failure, so a callback cannot take part of a body for
            // a reply.
            response.body.clear();
            // The most specific reason wins: the size limit, then curl's text for this transfer,
            // then the general text for the result code.
            response.error =
                request->tooLarge
                    ? "reply larger than " + std::to_string(request->maxResponseBytes) + " bytes"
                : request->errorText[0] != '\0' ? request->errorText
                                                : t.curl->easyStrerror(result);
            t.log("web: request to " + AddressForLog(request->url) + " failed: " + response.error);
        }
        ended.push_back(std::move(request));
    }

    // The callbacks run after the bookkeeping, so they may start or cancel requests freely.
    t.polling = true;
    for (auto& request : ended) {
        // Looked up again for each request, because an earlier callback in this loop may have
        // cancelled a later one. A request without a callback is simply dropped.
        if (t.cancelledWhilePolling.contains(request->id) || !request->callback) continue;
        // A handler that throws a std::exception is logged, and the remaining requests still get
        // their answers.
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
    const Transfers& t = *transfers_;
    if (t.curl == nullptr) return;  // nothing can be in flight
    // This only sleeps; Poll has to follow to run callbacks. A time of zero or less still becomes
    // 1 ms.
    t.curl->multiPoll(t.multi, nullptr, 0, static_cast<int>(Milliseconds(maxSeconds)), nullptr);
}

size_t WebClient::PendingCount() const {
    // Requests already collected by a running Poll are in neither container, so a callback asking
    // for the count does not include its own request.
    return transfers_->active.size() + transfers_->refused.size();
}

}  // namespace platform
