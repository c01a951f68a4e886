#include "platform/web/WebClient.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "WebTestSupport.h"
#include "platform/web/UrlEncoding.h"

namespace platform {
namespace {

using testing::LocalHttpServer;
using testing::LogLines;
using testing::PollUntil;
using testing::SeenRequest;
using testing::ServerReply;

// Answers by the path of the request; the default echoes what it saw.
ServerReply Route(const SeenRequest& request) {
    ServerReply reply;
    const std::string path = request.target.substr(0, request.target.find('?'));
    if (path == "/status/500") {
        reply.status = 500;
        reply.contentType = "text/plain";
        reply.body = "oops";
    } else if (path == "/picture") {
        reply.contentType = "image/png";
        reply.body = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    } else if (path == "/moved") {
        reply.status = 302;
        reply.headers = {"Location: /picture"};
    } else if (path == "/big") {
        reply.body = std::string(5000, 'b');
    } else if (path == "/silent") {
        reply.kind = ServerReply::Kind::Silent;
    } else if (path == "/drop") {
        reply.kind = ServerReply::Kind::Drop;
    } else {
        reply.body = request.method + " " + request.contentType + "\n" + request.body;
    }
    return reply;
}

class WebClientTest : public ::testing::Test {
  protected:
    // Starts a request through `start` and polls until its one answer arrives.
    HttpResponse Answer(const std::function<void(HttpCallback)>& start) {
        std::optional<HttpResponse> answer;
        int calls = 0;
        start([&](const HttpResponse& response) {
            answer = response;
            ++calls;
        });
        EXPECT_TRUE(PollUntil(*client_, [&] { return answer.has_value(); })) << "no answer";
        client_->Poll();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(client_->PendingCount(), 0u);
        return answer.value_or(HttpResponse{});
    }

    LocalHttpServer server_{Route};
    LogLines log_;
    std::unique_ptr<WebClient> client_ = WebClient::Create(log_.Sink());
};

TEST_F(WebClientTest, PostsFormsJsonAndRawBodies) {
    auto form = Answer([&](HttpCallback done) {
        client_->PostForm(server_.Url("/login"),
                          {{"user", "a b&c=d"}, {"pass", "语#+"}, {"empty", ""}}, done);
    });
    ASSERT_TRUE(form.Ok()) << form.error;
    EXPECT_EQ(form.BodyText(),
              "POST application/x-www-form-urlencoded\n"
              "user=a%20b%26c%3Dd&pass=%E8%AF%AD%23%2B&empty=");

    auto json = Answer([&](HttpCallback done) {
        client_->PostJson(server_.Url("/api/Adv/get_adv"), R"({"appId":"x","n":1})", done);
    });
    ASSERT_TRUE(json.Ok()) << json.error;
    EXPECT_EQ(json.BodyText(), "POST application/json; charset=utf-8\n{\"appId\":\"x\",\"n\":1}");
    EXPECT_EQ(json.contentType, "application/json");

    const std::vector<uint8_t> deflated = {0xcb, 0x00, 0x48, 0xff, 0x00};
    auto raw = Answer([&](HttpCallback done) {
        client_->Post(server_.Url("/api"), deflated, "application/octet-stream", done);
    });
    ASSERT_TRUE(raw.Ok()) << raw.error;
    const std::string expected =
        "POST application/octet-stream\n" + std::string(deflated.begin(), deflated.end());
    EXPECT_EQ(raw.BodyText(), expected);
}

TEST_F(WebClientTest, DownloadsBytesAndFollowsARedirect) {
    auto picture = Answer([&](HttpCallback done) { client_->Get(server_.Url("/moved"), done); });
    ASSERT_TRUE(picture.Ok()) << picture.error;
    EXPECT_EQ(picture.contentType, "image/png");
    ASSERT_EQ(picture.body.size(), 16u);
    EXPECT_EQ(picture.body[0], 0x89);
    EXPECT_EQ(picture.body[8], 0x00);
    ASSERT_EQ(server_.Seen().size(), 2u);
    EXPECT_EQ(server_.Seen()[0].method, "GET");
}

// Sets environment variables for one scope and puts the old values back.
class ScopedEnvironment {
  public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            const char* old = std::getenv(name);
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            if (value != nullptr) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [name, old] : saved_) {
            if (old) {
                setenv(name.c_str(), old->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(WebClientTest, LoopbackAddressesNeverGoThroughAConfiguredProxy) {
    // A proxy where nothing listens: a request sent to it would fail to connect.
    const std::string proxy = "http://127.0.0.1:" + std::to_string(testing::UnusedLoopbackPort());
    ScopedEnvironment environment{{"http_proxy", proxy.c_str()}, {"HTTPS_PROXY", proxy.c_str()},
                                  {"ALL_PROXY", proxy.c_str()},  {"all_proxy", proxy.c_str()},
                                  {"no_proxy", nullptr},         {"NO_PROXY", nullptr}};
    auto reply = Answer([&](HttpCallback done) { client_->Get(server_.Url("/direct"), done); });
    ASSERT_TRUE(reply.Ok()) << reply.error;
    EXPECT_EQ(server_.Seen().size(), 1u);
}

TEST_F(WebClientTest, AnErrorStatusIsAReplyNotATransferError) {
    auto reply = Answer([&](HttpCallback done) { client_->Get(server_.Url("/status/500"), done); });
    EXPECT_TRUE(reply.transferred);
    EXPECT_FALSE(reply.Ok());
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.BodyText(), "oops");
}

TEST_F(WebClientTest, TransferErrorsAnswerOnceWithoutRetrying) {
    HttpRequestOptions quick;
    quick.timeoutSeconds = 0.3;
    struct Case {
        std::string url;
        HttpRequestOptions options;
        std::string errorPart;
    };
    HttpRequestOptions small;
    small.maxResponseBytes = 1000;
    const Case cases[] = {
        {server_.Url("/silent"), quick, "imed out"},
        {server_.Url("/drop"), {}, "mpty reply"},
        {"http://127.0.0.1:" + std::to_string(testing::UnusedLoopbackPort()) + "/", {}, "onnect"},
        {server_.Url("/big"), small, "reply larger than 1000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const size_t seenBefore = server_.Seen().size();
        auto reply = Answer([&](HttpCallback done) { client_->Get(c.url, done, c.options); });
        EXPECT_FALSE(reply.transferred);
        EXPECT_NE(reply.error.find(c.errorPart), std::string::npos) << reply.error;
        EXPECT_TRUE(reply.body.empty());
        EXPECT_LE(server_.Seen().size(), seenBefore + 1) << "a request was retried";
    }
}

TEST_F(WebClientTest, RefusesAddressesThatAreNotHttpAtTheNextPoll) {
    for (const char* url :
         {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://x", "", "/relative"}) {
        int calls = 0;
        HttpResponse answer;
        client_->Get(url, [&](const HttpResponse& response) {
            answer = response;
            ++calls;
        });
        EXPECT_EQ(calls, 0) << "callbacks run only inside Poll";
        client_->Poll();
        client_->Poll();
        EXPECT_EQ(calls, 1) << url;
        EXPECT_FALSE(answer.transferred);
        EXPECT_FALSE(answer.error.empty());
    }
}

TEST_F(WebClientTest, CallbacksRunInPollOnTheCallingThreadAndNotAfterCancel) {
    std::thread::id ranOn;
    bool answered = false;
    client_->Get(server_.Url("/picture"), [&](const HttpResponse&) {
        ranOn = std::this_thread::get_id();
        answered = true;
    });
    for (int i = 0; i < 20; ++i) client_->Wait(0.01);
    EXPECT_FALSE(answered) << "waiting alone never runs a callback";
    ASSERT_TRUE(PollUntil(*client_, [&] { return answered; }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    bool cancelledRan = false;
    const HttpRequestId id =
        client_->Get(server_.Url("/silent"), [&](const HttpResponse&) { cancelledRan = true; });
    client_->Poll();
    client_->Cancel(id);
    EXPECT_EQ(client_->PendingCount(), 0u);
    for (int i = 0; i < 5; ++i) client_->Poll();
    EXPECT_FALSE(cancelledRan);

    // A callback may cancel a request that ended in the same Poll, and start new ones.
    bool secondRan = false, thirdRan = false;
    HttpRequestId second = 0;
    client_->Get("ftp://x", [&](const HttpResponse&) {
        client_->Cancel(second);
        client_->Get("ftp://y", [&](const HttpResponse&) { thirdRan = true; });
    });
    second = client_->Get("ftp://z", [&](const HttpResponse&) { secondRan = true; });
    client_->Poll();
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(thirdRan) << "a request started in a callback answers in a later Poll";
    client_->Poll();
    EXPECT_TRUE(thirdRan);
}

TEST_F(WebClientTest, LogLinesLeaveOutQueriesAndUserNames) {
    auto reply = Answer([&](HttpCallback done) {
        client_->Get("http://someone:hunter2@127.0.0.1:" + std::to_string(server_.Port()) +
                         "/drop?token=SECRET-TOKEN&data=%7B%7D",
                     done);
    });
    EXPECT_FALSE(reply.transferred);
    const std::string log = log_.All();
    EXPECT_NE(log.find("127.0.0.1"), std::string::npos) << log;
    EXPECT_NE(log.find("/drop"), std::string::npos) << log;
    EXPECT_EQ(log.find("SECRET-TOKEN"), std::string::npos) << log;
    EXPECT_EQ(log.find("hunter2"), std::string::npos) << log;
}

TEST(UrlEncoding, PercentEncodesAllButUnreservedCharacters) {
    EXPECT_EQ(PercentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(PercentEncode(R"({"name":"a&b #1"})"), "%7B%22name%22%3A%22a%26b%20%231%22%7D");
    EXPECT_EQ(PercentEncode("语/+"), "%E8%AF%AD%2F%2B");
    EXPECT_EQ(FormEncode({{"a b", "1"}, {"c", "&"}}), "a%20b=1&c=%26");
    EXPECT_EQ(FormEncode({}), "");
}

}  // namespace
}  // namespace platform
