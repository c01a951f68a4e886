#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace platform::testing {
namespace {

constexpr time_t kIoTimeoutSeconds = 2;
// A held-back reply is released at the latest after this, so a test that forgets to stop its
// server cannot hang the suite.
constexpr auto kLongestHold = std::chrono::seconds(20);
constexpr auto kStartLimit = std::chrono::seconds(5);

int PortOf(const sockaddr_in& address) {
    return address.sin_family == AF_INET ? ntohs(address.sin_port) : -1;
}

// Ends, without a word, the connection between our `serverPort` and the client's `peerPort`.
// The server library hands a handler the request only, so the connection is found among the
// process's sockets by its two ends; shutting it down (not closing it) leaves the descriptor
// to the library, whose own reply then finds the connection gone.
void EndConnectionSilently(int serverPort, int peerPort) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        char* end = nullptr;
        const std::string name = entry.path().filename().string();
        const long fd = std::strtol(name.c_str(), &end, 10);
        if (end == name.c_str() || *end != '\0') continue;
        sockaddr_in local{}, peer{};
        socklen_t size = sizeof local;
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &size) != 0 ||
            PortOf(local) != serverPort)
            continue;
        size = sizeof peer;
        if (getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &size) != 0 ||
            PortOf(peer) != peerPort)
            continue;
        shutdown(static_cast<int>(fd), SHUT_RDWR);
    }
}

void SetHeaderLine(httplib::Response& response, const std::string& line) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) return;
    size_t value = colon + 1;
    while (value < line.size() && line[value] == ' ') ++value;
    response.set_header(line.substr(0, colon).c_str(), line.substr(value).c_str());
}

}  // namespace

struct LocalHttpServer::State {
    Handler handler;
    bool tls = false;
    int port = 0;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    mutable std::mutex mutex;
    std::condition_variable stopping;
    bool stopped = false;
    std::vector<SeenRequest> seen;

    void Handle(const httplib::Request& request, httplib::Response& response) {
        SeenRequest seenRequest{request.method, request.target,
                                request.get_header_value("Content-Type"), request.body,
                                request.get_header_value("Content-Encoding")};
        {
            std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(seenRequest);
        }
        const ServerReply reply = handler(seenRequest);
        switch (reply.kind) {
            case ServerReply::Kind::Answer:
                response.status = reply.status;
                response.set_content(reply.body, reply.contentType.c_str());
                for (const std::string& line : reply.headers) SetHeaderLine(response, line);
                return;
            case ServerReply::Kind::Silent: {
                std::unique_lock<std::mutex> lock(mutex);
                stopping.wait_for(lock, kLongestHold, [this] { return stopped; });
                break;
            }
            case ServerReply::Kind::Drop:
                break;
        }
        EndConnectionSilently(port, request.remote_port);
    }
};

LocalHttpServer::LocalHttpServer(Handler handler, SSL_CTX* tls)
    : state_(std::make_unique<State>()) {
    // Writes to a client that hung up (as a refusing TLS client does) must not end the test.
    signal(SIGPIPE, SIG_IGN);
    state_->handler = std::move(handler);
    state_->tls = tls != nullptr;
    if (tls != nullptr) {
        state_->server = std::make_unique<httplib::SSLServer>(SSL_CTX_get0_certificate(tls),
                                                              SSL_CTX_get0_privatekey(tls));
    } else {
        state_->server = std::make_unique<httplib::Server>();
    }
    httplib::Server& server = *state_->server;
    if (!server.is_valid()) throw std::runtime_error("test server: no usable certificate or key");
    // One request per connection, as "Connection: close": a client never reuses a connection
    // the server dropped, so nothing is retried behind a test's back.
    server.set_keep_alive_max_count(1);
    server.set_read_timeout(kIoTimeoutSeconds);
    server.set_write_timeout(kIoTimeoutSeconds);
    State* state = state_.get();
    const auto handle = [state](const httplib::Request& request, httplib::Response& response) {
        state->Handle(request, response);
    };
    server.Get(".*", handle);
    server.Post(".*", handle);
    server.Put(".*", handle);
    server.Patch(".*", handle);
    server.Delete(".*", handle);
    server.Options(".*", handle);
    state_->port = server.bind_to_any_port("127.0.0.1");
    if (state_->port <= 0) throw std::runtime_error("test server: cannot listen on 127.0.0.1");
    state_->thread = std::thread([state] { state->server->listen_after_bind(); });
    // stop() only ends a server that is already running.
    const auto limit = std::chrono::steady_clock::now() + kStartLimit;
    while (!server.is_running() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!server.is_running()) {
        state_->thread.detach();
        throw std::runtime_error("test server: did not start");
    }
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopped = true;
    }
    state_->stopping.notify_all();
    state_->server->stop();
    state_->thread.join();
}

int LocalHttpServer::Port() const {
    return state_->port;
}

std::string LocalHttpServer::Url(const std::string& target) const {
    return std::string(state_->tls ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(state_->port) + target;
}

std::vector<SeenRequest> LocalHttpServer::Seen() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->seen;
}

int UnusedLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        close(fd);
        throw std::runtime_error("bind failed");
    }
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace platform::testing
