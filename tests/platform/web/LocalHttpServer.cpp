#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <stdexcept>

namespace platform::testing {
namespace {

constexpr int kIoTimeoutMs = 2000;

int ListenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0)
        throw std::runtime_error("bind or listen failed");
    socklen_t size = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    return fd;
}

std::string HeaderValue(const std::string& head, const std::string& name) {
    // Case-insensitive search for "\r\nName:".
    std::string lowerHead = head, lowerName = "\r\n" + name + ":";
    for (auto* text : {&lowerHead, &lowerName})
        for (char& c : *text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const size_t at = lowerHead.find(lowerName);
    if (at == std::string::npos) return "";
    size_t begin = at + lowerName.size();
    while (begin < head.size() && head[begin] == ' ') ++begin;
    return head.substr(begin, head.find("\r\n", begin) - begin);
}

std::string ReasonFor(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 302:
            return "Found";
        case 404:
            return "Not Found";
        default:
            return "Status";
    }
}

}  // namespace

LocalHttpServer::LocalHttpServer(Handler handler, SSL_CTX* tls)
    : handler_(std::move(handler)), tls_(tls) {
    // TLS writes to a client that hung up (as a refusing client does) must not end the test.
    signal(SIGPIPE, SIG_IGN);
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
}

LocalHttpServer::~LocalHttpServer() {
    stop_ = true;
    thread_.join();
    for (int fd : held_) close(fd);
    close(listener_);
}

std::string LocalHttpServer::Url(const std::string& target) const {
    return std::string(tls_ != nullptr ? "https" : "http") +
           "://127.0.0.1:" + std::to_string(port_) + target;
}

std::vector<SeenRequest> LocalHttpServer::Seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
}

void LocalHttpServer::Serve() {
    while (!stop_) {
        pollfd waitFor{listener_, POLLIN, 0};
        if (poll(&waitFor, 1, 20) != 1) continue;
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        timeval timeout{kIoTimeoutMs / 1000, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        Answer(connection);
    }
}

void LocalHttpServer::Answer(int connection) {
    SSL* ssl = nullptr;
    if (tls_ != nullptr) {
        ssl = SSL_new(tls_);
        SSL_set_fd(ssl, connection);
        if (SSL_accept(ssl) != 1) {  // the client refused our certificate, as it should
            SSL_free(ssl);
            close(connection);
            return;
        }
    }
    auto readSome = [&](char* buffer, int size) {
        return ssl != nullptr ? SSL_read(ssl, buffer, size)
                              : static_cast<int>(recv(connection, buffer, size, 0));
    };
    auto writeAll = [&](const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            const int n = ssl != nullptr ? SSL_write(ssl, data.data() + sent,
                                                     static_cast<int>(data.size() - sent))
                                         : static_cast<int>(send(connection, data.data() + sent,
                                                                 data.size() - sent, MSG_NOSIGNAL));
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    };

    std::string received;
    char buffer[8192];
    size_t headEnd = std::string::npos;
    size_t wanted = 0;
    for (int reads = 0; reads < 10000; ++reads) {
        if (headEnd == std::string::npos) {
            headEnd = received.find("\r\n\r\n");
            if (headEnd != std::string::npos)
                wanted = headEnd + 4 +
                         std::strtoul(
                             HeaderValue(received.substr(0, headEnd + 2), "Content-Length").c_str(),
                             nullptr, 10);
        }
        if (headEnd != std::string::npos && received.size() >= wanted) break;
        const int n = readSome(buffer, sizeof buffer);
        if (n <= 0) break;
        received.append(buffer, static_cast<size_t>(n));
    }
    SeenRequest seen;
    if (headEnd != std::string::npos) {
        const std::string head = received.substr(0, headEnd + 2);
        const size_t space = head.find(' ');
        seen.method = head.substr(0, space);
        seen.target = head.substr(space + 1, head.find(' ', space + 1) - space - 1);
        seen.contentType = HeaderValue(head, "Content-Type");
        seen.body = received.substr(headEnd + 4);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        seen_.push_back(seen);
    }
    const ServerReply reply = handler_(seen);
    if (reply.kind == ServerReply::Kind::Answer) {
        std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                           ReasonFor(reply.status) + "\r\nContent-Type: " + reply.contentType +
                           "\r\nContent-Length: " + std::to_string(reply.body.size()) +
                           "\r\nConnection: close\r\n";
        for (const std::string& header : reply.headers) text += header + "\r\n";
        writeAll(text + "\r\n" + reply.body);
    }
    if (reply.kind == ServerReply::Kind::Silent) {
        held_.push_back(connection);
        if (ssl != nullptr) SSL_free(ssl);  // frees the session only; the socket stays open
        return;
    }
    if (ssl != nullptr) {
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    close(connection);
}

int UnusedLoopbackPort() {
    int port = 0;
    const int fd = ListenOnLoopback(port);
    close(fd);
    return port;
}

}  // namespace platform::testing
