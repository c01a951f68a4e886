// The platform centre against a 127.0.0.1 server: the request it sends, how each kind of reply
// reaches the caller, and where the server configuration comes from.
#include "client/VelGameCenter.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "../foundation/TestEngine.h"
#include "LocalHttpServer.h"
#include "client/ClientConfig.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"

namespace client {
namespace {

using platform::testing::LocalHttpServer;
using platform::testing::SeenRequest;
using platform::testing::ServerReply;
using Kind = ServerReply::Kind;

// What one request gave back. `calls` counts the callback's runs, so a missing answer (0) and a
// doubled one (2) can both be told from the single answer each request owes.
struct Answer {
    int calls = 0;
    std::string netErr, err, ret;
    std::thread::id thread;
};

// An invalid token becomes the word "none", so a missing result can sit in the case tables beside
// JSON text and be compared as a plain string.
std::string TextOf(const json::JToken& token) {
    return token.IsValid() ? token.ToString() : "none";
}

class PlatformCentre : public ::testing::Test {
  protected:
    // The prefs override looks into `assets` at each read, so a test may fill the map after
    // construction. It is in place before the centre is built.
    PlatformCentre() {
        log.SetEcho(false);
        foundation::PrefsAccess::Override(nullptr, [this](std::string_view path) {
            auto found = assets.find(std::string(path));
            return found == assets.end() ? std::optional<std::string>() : found->second;
        });
        center = std::make_unique<VelGameCenter>();
        center->SetServerURL(server.Url("/"));
    }
    // The centre goes first, while the server and engine it works with still exist. The override
    // captures `this`, so it must be cleared before the members are destroyed.
    ~PlatformCentre() override {
        center.reset();
        foundation::PrefsAccess::Override(nullptr, nullptr);
    }

    // Runs frames, with short waits for the transfers between them, until `done` holds.
    void RunUntil(const std::function<bool()>& done) {
        // The loop gives up after 300 rounds without reporting it, so a caller has to check
        // afterwards that its condition really came true.
        for (int i = 0; i < 300 && !done(); ++i) {
            engine->RunFrame();
            if (!done()) center->Web().Wait(0.01);
        }
    }

    // Sends one request and drives the engine until its callback has run, checking on the way the
    // rules that hold for every answer. Callers then need to compare only the parts they were
    // given.
    Answer Ask(const std::string& api, const json::JObject& params) {
        Answer answer;
        center->RequestAPI(
            api, params,
            [&answer](const std::string& netErr, const std::string& err, const json::JToken& ret) {
                ++answer.calls;
                answer.netErr = netErr;
                answer.err = err;
                answer.ret = TextOf(ret);
                answer.thread = std::this_thread::get_id();
            });
        EXPECT_EQ(answer.calls, 0) << "answers come from the main loop, never at once";
        RunUntil([&] { return answer.calls > 0; });
        // The extra frames give a second, mistaken answer time to arrive; without them the count
        // below could not catch it.
        engine->RunFrames(3);
        EXPECT_EQ(answer.calls, 1) << api;
        // The callback has to run on the thread that runs the frames, because callers touch engine
        // state from it without locking.
        EXPECT_EQ(answer.thread, std::this_thread::get_id());
        return answer;
    }

    // Members are destroyed in reverse order, so the engine outlives the centre and the server.
    // `reply` is declared before the server whose handler reads it.
    std::unique_ptr<platform::Engine> engine = foundation::testing::MakeEngine();
    platform::LogCapture log;
    std::map<std::string, std::string> assets;
    ServerReply reply;
    // The handler copies `reply` as it stands when a request comes in, so a test must set it
    // before sending.
    LocalHttpServer server{[this](const SeenRequest&) { return reply; }};
    std::unique_ptr<VelGameCenter> center;
};

TEST_F(PlatformCentre, PostsTheDeflatedEnvelopeToThePathOfTheRequestName) {
    reply.body = R"({"R":[]})";
    struct Case {
        std::string base, api, target;
    };
    // The request name is lower-cased and its dot becomes a slash, so "Order.GetList" turns into
    // "/order/getlist". A path in the base address stays in front, and a missing trailing slash
    // makes no difference.
    const Case cases[] = {
        {server.Url("/"), "Order.GetList", "/order/getlist"},
        {server.Url(""), "Client.UseRedeemCode", "/client/useredeemcode"},
        {server.Url("/api/v2"), "Order.GetPayResult", "/api/v2/order/getpayresult"},
    };
    const json::JObject params{{"appId", "app-1"}, {"uid", "玩家"}, {"n", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.api);
        center->SetServerURL(c.base);
        // The server keeps the requests of earlier cases, so each case checks growth by one and
        // not a total.
        const size_t before = server.Seen().size();
        const Answer answer = Ask(c.api, params);
        EXPECT_EQ(answer.netErr, "");
        ASSERT_EQ(server.Seen().size(), before + 1);
        const SeenRequest seen = server.Seen().back();
        EXPECT_EQ(seen.method, "POST");
        EXPECT_EQ(seen.target, c.target);
        EXPECT_EQ(seen.contentType, "application/json");
        EXPECT_EQ(seen.contentEncoding, "deflate");
        // The server inflated the body: a stream it could not read would have been refused.
        const json::JObject body = json::JObject::OptParse(seen.body);
        // The parameters travel whole under the single key "P"; nothing else may stand beside it.
        EXPECT_EQ(body.Keys(), std::vector<std::string>{"P"}) << seen.body;
        EXPECT_EQ(body["P"].ToString(), params.ToString());
        // Text outside ASCII has to survive both the JSON writing and the compression.
        EXPECT_EQ(body["P"]["uid"].OptString(), "玩家");
    }
}

TEST_F(PlatformCentre, EveryKindOfReplyAnswersOnceWithItsOwnParts) {
    // A short limit makes the silent reply end in a time-out before RunUntil has used up its
    // rounds.
    center->SetRequestTimeout(0.3);
    struct Case {
        const char* name;
        ServerReply reply;
        std::string netErrPart;  // empty: no network error expected
        std::string err, ret;
    };
    auto answer = [](std::string body, int status = 200) {
        ServerReply r;
        r.status = status;
        r.body = std::move(body);
        return r;
    };
    ServerReply silent, dropped;
    silent.kind = Kind::Silent;
    dropped.kind = Kind::Drop;
    // A non-empty "E" is a refusal and hides any "R", while an empty "E" counts as none. A 500 is
    // a network error even when its body holds a valid result. "mpty reply" and "imed out" lack
    // their first letter, so the match does not depend on its case.
    const Case cases[] = {
        {"result", answer(R"({"R":[[101,200]]})"), "", "", "[[101,200]]"},
        {"result object", answer(R"({"R":{"id":7},"E":""})"), "", "", R"({"id":7})"},
        {"no result", answer(R"({})"), "", "", "none"},
        {"refusal", answer(R"({"E":"兑换码已使用"})"), "", "兑换码已使用", "none"},
        {"refusal wins over a result", answer(R"({"E":"bad","R":[1]})"), "", "bad", "none"},
        {"not JSON", answer("<html>busy</html>"), "not JSON", "", "none"},
        {"JSON but no object", answer("[1,2]"), "not JSON", "", "none"},
        {"server error", answer(R"({"R":[1]})", 500), "500", "", "none"},
        {"dropped connection", dropped, "mpty reply", "", "none"},
        {"time-out", silent, "imed out", "", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.reply;
        const Answer got = Ask("Client.UseRedeemCode", json::JObject{{"code", "X"}});
        // Every string contains the empty string, so a search would pass whatever came back; cases
        // without a network error need the exact comparison.
        if (c.netErrPart.empty()) {
            EXPECT_EQ(got.netErr, "");
        } else {
            EXPECT_NE(got.netErr.find(c.netErrPart), std::string::npos) << got.netErr;
        }
        EXPECT_EQ(got.err, c.err);
        EXPECT_EQ(got.ret, c.ret);
    }
    // The digits come from the body of the first case, and the capture has been running since the
    // fixture was built.
    EXPECT_FALSE(log.Contains("101,200")) << "reply bodies stay out of the log";
}

TEST_F(PlatformCentre, WithoutAnAddressNothingIsSentAndTheAnswerStillComesFromTheLoop) {
    center->SetServerURL("");
    const Answer answer = Ask("Order.GetList", json::JObject());
    EXPECT_EQ(answer.netErr, "no platform centre address");
    EXPECT_EQ(answer.ret, "none");
    // Each test has its own fixture and server, so an empty list proves that no request went out
    // at all.
    EXPECT_TRUE(server.Seen().empty());
}

TEST_F(PlatformCentre, AnswersDueAfterTheCentreIsGoneAreDropped) {
    int calls = 0;
    auto count = [&](const std::string&, const std::string&, const json::JToken&) { ++calls; };
    center->SetServerURL("");
    center->RequestAPI("Order.GetList", json::JObject(), count);  // posted to the next frame
    // No frame has run since the request, so its answer is still queued when the centre is
    // destroyed.
    center.reset();
    engine->RunFrames(3);

    reply.kind = Kind::Silent;  // still on its way when the centre goes
    center = std::make_unique<VelGameCenter>();
    center->SetServerURL(server.Url(""));
    center->RequestAPI("Order.GetList", json::JObject(), count);
    // Waiting until the server has seen the request makes sure that a transfer is really open when
    // the centre goes, and not merely queued.
    RunUntil([&] { return !server.Seen().empty(); });
    ASSERT_FALSE(server.Seen().empty());
    center.reset();
    engine->RunFrames(3);
    // One counter serves both halves, the queued answer and the open transfer, so neither may have
    // reached the callback.
    EXPECT_EQ(calls, 0);
}

// The server configuration: from the centre when it has an address, else the packaged file.
TEST_F(PlatformCentre, ServerConfigurationComesFromTheCentreOrElseThePackagedFile) {
    // SupportMoreGame stands only in the packaged file and SupportCDKey only in the centre's
    // answer. The two flags therefore show which source was used, and that the sources are not
    // merged.
    assets["ServerConfig"] = R"({"SupportMoreGame":true,"FeedBackURL":"https://packaged.test/fb"})";
    const std::string fromCentre =
        R"({"SupportCDKey":true,"CheckUpdateURL":"https://centre.test/update",)"
        R"("FeedBackURL":"https://centre.test/fb"})";
    struct Case {
        const char* name;
        bool address;
        ServerReply reply;
        bool cdKey, moreGame;
        std::string feedback;
    };
    ServerReply good, refused, broken;
    // The configuration is wrapped as the result "R", the same envelope as any other reply.
    good.body = R"({"R":)" + fromCentre + "}";
    refused.body = R"({"E":"unknown app"})";
    broken.status = 500;
    // The case without an address keeps the good reply ready, so a request sent by mistake would
    // show up as the centre's values.
    const Case cases[] = {
        {"centre answers", true, good, true, false, "https://centre.test/fb"},
        {"centre refuses", true, refused, false, true, "https://packaged.test/fb"},
        {"centre fails", true, broken, false, true, "https://packaged.test/fb"},
        {"no address", false, good, false, true, "https://packaged.test/fb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.reply;
        // The old centre is gone before the new one is built, and the configuration subscribes
        // after that but before Init. Subscribed any later, it could miss the event.
        center.reset();
        center = std::make_unique<VelGameCenter>();
        if (c.address) center->SetServerURL(server.Url(""));
        ClientConfig config;
        config.Set(json::JObject());  // subscribes to the live centre
        int inited = 0;
        center->OnConfigInited += foundation::Delegate<const json::JObject&>::FromCallable(
            [&](const json::JObject&) { ++inited; });
        const size_t before = server.Seen().size();
        center->Init(json::JObject{
            {"AppID", "app-1"}, {"UDID", "dev-1"}, {"PkgType", "desktop"}, {"PkgVersion", "3.0"}});
        RunUntil([&] { return inited > 0; });
        // More frames after the first event would expose a second one, for example the packaged
        // file being reported on top of the centre's answer.
        engine->RunFrames(3);
        EXPECT_EQ(inited, 1);
        EXPECT_EQ(config.SupportCDKey, c.cdKey);
        EXPECT_EQ(config.SupportMoreGame, c.moreGame);
        EXPECT_EQ(config.FeedbackURL, c.feedback);
        EXPECT_EQ(center->FeedBackURL(), c.feedback);
        if (c.address) {
            ASSERT_EQ(server.Seen().size(), before + 1);
            EXPECT_EQ(server.Seen().back().target, "/client/getconfig");
            // The whole text is compared, so key names and their order count too. AppID is sent as
            // appId, and uid goes out as an empty string although Init was given none.
            EXPECT_EQ(
                server.Seen().back().body,
                R"({"P":{"appId":"app-1","pkgType":"desktop","udid":"dev-1","uid":"","pkgVersion":"3.0"}})");
        } else {
            EXPECT_EQ(server.Seen().size(), before);
        }
    }
}

}  // namespace
}  // namespace client
