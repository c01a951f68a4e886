// The account service on 127.0.0.1 behind a client on the scripted shell, with debug lines on
// (they must still carry no secret), and the banner texts collected.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../foundation/TestEngine.h"
#include "FakeShell.h"
#include "LocalHttpServer.h"
#include "NoticeHooks.h"
#include "client/Client.h"
#include "client/ClientTexts.h"
#include "client/login/TRPassLogin.h"
#include "client/services/LoginModule.h"
#include "platform/engine/Log.h"
#include "platform/web/WebClient.h"

namespace client::testing {

// Runs a real client against a local HTTP server whose answers the test chooses through kind and
// reply. Both are read for each request, so a test may change them between two requests. The usual
// order is Start, an action, then Finish with a condition.
class TRPassServiceFixture : public ::testing::Test {
  protected:
    using Kind = platform::testing::ServerReply::Kind;

    TRPassServiceFixture() {
        log.SetEcho(false);
        notices.onTip = [this](const std::string& text) { tips.push_back(text); };
        ClientTexts::UseNotices(&notices);
        // The login state is static, so what an earlier test in the process signed in with would
        // still be there.
        TRPassLogin::OpenID().clear();
        TRPassLogin::Token().clear();
        TRPassLogin::isBindCard() = false;
    }
    // The client goes first, while the engine, shell and server it works with still exist; the
    // hooks are unset before the notices member dies.
    ~TRPassServiceFixture() override {
        Client::Destroy();
        ClientTexts::UseNotices(nullptr);
        TRPassLogin::RequestTimeout() = 20;
    }

    // The settings reach the client as the shell's answer to its initialisation. The automatic
    // answer is off so that debug logging can be switched on before the answer is delivered by
    // hand.
    Client& Start(bool useTarn) {
        json::JObject config{{"TRPassURL", server.Url("")},
                             {"TRPassWebURL", "https://web.example.test/"},
                             {"UseTarn", useTarn},
                             {"TarnAppID", "tarn-app"}};
        shell.initAnswer = json::JObject{{"Config", config}}.ToString();
        shell.autoInitAnswer = false;
        Client* client = Client::Create(shell);
        client->Config.Log = true;
        client->Init([this] { ready = true; });
        shell.receiver->onCallback(1, shell.initAnswer);
        Finish([this] { return ready; });
        return *client;
    }
    // Frames (and waits for the server) until `done` or a bounded number of frames.
    void Finish(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            engine->RunFrame();
            // Asks again after the frame, so that no time is spent waiting once the condition
            // holds.
            if (!done() && Client::Ins() != nullptr) Client::Ins()->Web().Wait(0.01);
        }
    }
    // Logs in with the service's current reply, up to the answer.
    json::JObject LoginWith(const std::string& user, const std::string& password) {
        // Both locals are filled by the callback; without an answer the result stays null and the
        // test fails on done.
        bool done = false;
        json::JObject result = nullptr;
        TRPassLogin::Login(user, password, [&](const json::JObject& r) {
            result = r;
            done = true;
        });
        Finish([&] { return done; });
        EXPECT_TRUE(done);
        return result;
    }
    void ExpectNoSecretInLog() {
        for (const std::string& line : log.Lines()) {
            for (const char* secret : {"pw-secret", "tok-secret", "王小明", "110101199003071234"}) {
                EXPECT_EQ(line.find(secret), std::string::npos) << line;
            }
        }
    }

    std::unique_ptr<platform::Engine> engine = foundation::testing::MakeEngine();
    client::testing::NoticeHooks notices;
    platform::LogCapture log;
    FakeShell shell;
    std::vector<std::string> tips;
    bool ready = false;
    Kind kind = Kind::Answer;
    std::string reply =
        R"({"code":0,"data":{"username":"player1","password":"pw-secret","open_id":"o-1",)"
        R"("token":"tok-secret","id_card":false}})";
    // Declared last and so destroyed first: its handler reads kind and reply, which must outlive
    // it.
    platform::testing::LocalHttpServer server{[this](const platform::testing::SeenRequest&) {
        platform::testing::ServerReply answer;
        answer.kind = kind;
        answer.body = reply;
        return answer;
    }};
};

}  // namespace client::testing
