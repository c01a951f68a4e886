// A small HTTP/1.1 server on 127.0.0.1 and an ephemeral port, optionally over TLS, for tests of
// the web client and of the services that use it. Every wait is bounded; a reply that is held
// back is released when the server stops, without a word sent.
#pragma once

#include <openssl/ssl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::testing {

struct SeenRequest {
    std::string method, target, contentType, body;
    // A body sent with a content coding ("deflate", "gzip") is seen decoded; a body that does
    // not decode is refused with 400 before the handler is asked.
    std::string contentEncoding;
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

    // With `tls` (owned by the caller, holding the certificate and key) connections speak TLS.
    explicit LocalHttpServer(Handler handler, SSL_CTX* tls = nullptr);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const;
    std::string Url(const std::string& target) const;
    std::vector<SeenRequest> Seen() const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// A port on 127.0.0.1 where nothing listens (bound once, then closed).
int UnusedLoopbackPort();

}  // namespace platform::testing
