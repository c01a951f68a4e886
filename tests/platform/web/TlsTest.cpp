// Certificates are checked on every request: a server whose certificate no trusted authority
// signed, or that names another host, is a transfer error.
#include <gtest/gtest.h>
#include <openssl/ssl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "LocalHttpServer.h"
#include "WebTestSupport.h"
#include "platform/web/WebClient.h"

namespace platform {
namespace {

using testing::LocalHttpServer;
using testing::PollUntil;
using testing::ServerReply;

class TlsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            std::filesystem::temp_directory_path() / ("nonogram-tls-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A self-signed certificate for `altName` ("IP:127.0.0.1", "DNS:other.invalid"), made
    // with the openssl tool; returns the certificate file, the key sits beside it.
    std::string MakeCertificate(const std::string& name, const std::string& altName) {
        const std::string cert = (folder_ / (name + ".pem")).string();
        const std::string key = (folder_ / (name + ".key")).string();
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 "
            "-subj /CN=test -addext subjectAltName=" +
            altName + " -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return cert;
    }

    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> ServerContext(const std::string& cert) {
        std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context(SSL_CTX_new(TLS_server_method()),
                                                                  &SSL_CTX_free);
        const std::string key = cert.substr(0, cert.size() - 4) + ".key";
        EXPECT_EQ(SSL_CTX_use_certificate_file(context.get(), cert.c_str(), SSL_FILETYPE_PEM), 1);
        EXPECT_EQ(SSL_CTX_use_PrivateKey_file(context.get(), key.c_str(), SSL_FILETYPE_PEM), 1);
        return context;
    }

    HttpResponse Fetch(const std::string& url, const HttpRequestOptions& options) {
        auto client = WebClient::Create([](const std::string&) {});
        std::optional<HttpResponse> answer;
        client->Get(
            url, [&](const HttpResponse& response) { answer = response; }, options);
        EXPECT_TRUE(PollUntil(*client, [&] { return answer.has_value(); }));
        return answer.value_or(HttpResponse{});
    }

    std::filesystem::path folder_;
};

ServerReply Hello(const testing::SeenRequest&) {
    ServerReply reply;
    reply.body = "hello over tls";
    return reply;
}

TEST_F(TlsTest, TrustsOnlyVerifiedCertificatesForTheRightHost) {
    const std::string good = MakeCertificate("good", "IP:127.0.0.1");
    auto goodContext = ServerContext(good);
    LocalHttpServer server(Hello, goodContext.get());

    // Not signed by any authority the system trusts.
    auto untrusted = Fetch(server.Url("/"), {});
    EXPECT_FALSE(untrusted.transferred);
    EXPECT_NE(untrusted.error.find("certificate"), std::string::npos) << untrusted.error;

    HttpRequestOptions trusting;
    trusting.caFile = good;
    auto trusted = Fetch(server.Url("/"), trusting);
    ASSERT_TRUE(trusted.Ok()) << trusted.error;
    EXPECT_EQ(trusted.BodyText(), "hello over tls");
}

TEST_F(TlsTest, RefusesACertificateForAnotherHostEvenWhenTrusted) {
    const std::string other = MakeCertificate("other", "DNS:other.invalid");
    auto otherContext = ServerContext(other);
    LocalHttpServer server(Hello, otherContext.get());
    HttpRequestOptions trusting;
    trusting.caFile = other;
    auto reply = Fetch(server.Url("/"), trusting);
    EXPECT_FALSE(reply.transferred);
    EXPECT_NE(reply.error.find("certificate"), std::string::npos) << reply.error;
}

}  // namespace
}  // namespace platform
