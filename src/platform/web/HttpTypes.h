// What a web request is given and what its callback receives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct HttpRequestOptions {
    // The whole request, connection included. A request that runs out of time fails like any
    // other transfer error; nothing is retried.
    double timeoutSeconds = 20.0;
    double connectTimeoutSeconds = 10.0;
    // A reply body larger than this ends the transfer with an error (a reply must not be able
    // to fill the memory). Pictures use a smaller limit of their own.
    size_t maxResponseBytes = 4u << 20;
    // Extra header lines, "Name: value".
    std::vector<std::string> headers;
    // A PEM file of certificate authorities to trust instead of the system's (a private
    // server's own authority). Certificates and host names are verified either way.
    std::string caFile;
};

struct HttpResponse {
    // A complete reply arrived, whatever its status. False for every transfer error: no
    // connection, refused, dropped, timed out, TLS failure, reply too large, bad address.
    bool transferred = false;
    long status = 0;    // HTTP status when transferred
    std::string error;  // what went wrong when not transferred
    std::string contentType;
    std::vector<uint8_t> body;

    bool Ok() const { return transferred && status >= 200 && status < 300; }
    std::string BodyText() const { return std::string(body.begin(), body.end()); }
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = uint64_t;

}  // namespace platform
