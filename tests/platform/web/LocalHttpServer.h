// A small HTTP/1.1 server on 127.0.0.1 and an ephemeral port, optionally over TLS, for tests of
// the web client. One thread answers one connection at a time; every wait is bounded.
#pragma once

#include <openssl/ssl.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

struct SeenRequest {
    std::string method, target, contentType, body;
};

struct ServerReply {
    enum class Kind {
        Answer,  // status, headers and body, then close
        Silent,  // read the request, never answer (held open until the server stops)
        Drop,    // read the request, close at once without a word
    };
    Kind kind = Kind::Answer;
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::vector<std::string> headers;  // extra "Name: value" lines
};

class LocalHttpServer {
  public:
    using Handler = std::function<ServerReply(const SeenRequest&)>;

    // With `tls` (owned by the caller, alive as long as the server) connections speak TLS.
    explicit LocalHttpServer(Handler handler, SSL_CTX* tls = nullptr);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& target) const;
    std::vector<SeenRequest> Seen() const;

  private:
    void Serve();
    void Answer(int connection);

    Handler handler_;
    SSL_CTX* tls_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<SeenRequest> seen_;
    std::vector<int> held_;
    std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens (bound once, then closed).
int UnusedLoopbackPort();

}  // namespace platform::testing
