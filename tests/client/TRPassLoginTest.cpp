/*
 * Drives account login, legal-name registration and the user-centre page against a local server
 * that plays the account service. The fixture starts the client and collects the tips shown, the
 * log and the requests seen; a test sets the next reply, acts, then checks these together. Stored
 * credentials have to be in place before the start, because the automatic login happens during it.
 * Several tests end by checking that no secret reached the log.
 */
#include "client/login/TRPassLogin.h"

#include <gtest/gtest.h>

#include "TRPassServiceFixture.h"

namespace client {
namespace {

using AccountService = testing::TRPassServiceFixture;

// Start-up must still finish with nobody to log in, which `ready` shows.
TEST_F(AccountService, NoStoredAccountAndServiceOffNeverCallsTheService) {
    Client& client = Start(false);
    EXPECT_TRUE(ready);
    EXPECT_FALSE(client.Config.UseTarn);
    EXPECT_TRUE(server.Seen().empty());
}

// A stored name is enough to switch the service on, although the start did not ask for it.
TEST_F(AccountService, StoredAccountTurnsTheServiceOnAndLogsInAutomatically) {
    TRPassLogin::SetUsername("player1");
    TRPassLogin::SetPassword("pw-secret");
    Client& client = Start(false);
    EXPECT_TRUE(client.Config.UseTarn);
    ASSERT_EQ(server.Seen().size(), 1u);
    EXPECT_EQ(server.Seen()[0].target, "/ucenter/user/login_with_username");
    // Searching backwards from position 0 can match just at the start, so this is a prefix test.
    // The device value that follows is left open.
    EXPECT_EQ(
        server.Seen()[0].body.rfind("username=player1&pwd=pw-secret&appid=tarn-app&device=", 0),
        0u);
    EXPECT_EQ(client.Login->LoginData.ToString(),
              R"({"type":"tarn","appid":"tarn-app","openid":"o-1","token":"tok-secret"})");
    EXPECT_TRUE(log.Contains("[TRPass] Login: AppID=tarn-app"));
    EXPECT_TRUE(log.Contains("[TRPass] OnLogin: 0"));
    ExpectNoSecretInLog();
}

TEST_F(AccountService, StoredNameWithoutPasswordLogsInToNothing) {
    TRPassLogin::SetUsername("player1");
    TRPassLogin::SetPassword("");
    Client& client = Start(true);
    EXPECT_TRUE(client.Login->LoginData.IsAbsent());
    EXPECT_TRUE(server.Seen().empty());
}

// A reply's own message is shown when it has one; a code without a message and a reply that is not
// JSON share one general text, and a dropped or silent connection has another. The HTML reply
// contains both secrets, so logging a raw reply would trip the last check.
TEST_F(AccountService, RefusalsBadRepliesDropsAndTimeOuts) {
    Start(true);
    // RequestTimeout gives a reference to the setting; lowering it keeps the silent case from
    // holding up the run.
    TRPassLogin::RequestTimeout() = 0.3;
    struct Case {
        Kind kind;
        const char* reply;
        const char* tip;
    };
    const Case cases[] = {
        {Kind::Answer, R"({"code":3,"msg":"wrong password"})", "wrong password"},
        {Kind::Answer, R"({"code":3})", "GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK"},
        {Kind::Answer, "<html>pw-secret tok-secret</html>",
         "GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK"},
        {Kind::Drop, "", "GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK_1"},
        {Kind::Silent, "", "GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        kind = c.kind;
        reply = c.reply;
        tips.clear();
        EXPECT_TRUE(LoginWith("player1", "pw-secret").IsAbsent());
        ASSERT_EQ(tips.size(), 1u);
        EXPECT_EQ(tips[0], c.tip);
    }
    EXPECT_TRUE(log.Contains("[TRPass] RequestCallback: TimeOut"));
    EXPECT_TRUE(TRPassLogin::Token().empty());  // a failed login leaves the earlier values
    ExpectNoSecretInLog();
}

// The forms carry the password and the token: an address that would send them in clear is
// refused before anything leaves, and the request fails as a transfer error does.
TEST_F(AccountService, OnlyHttpsOrThisMachineIsAsked) {
    struct Case {
        std::string address;
        bool refused;
    };
    const Case cases[] = {
        {"http://passport.example.test", true},
        {"http://127.0.0.1.example.test", true},
        // Nothing listens there: the request is sent and fails on the way.
        {"https://127.0.0.1:" + std::to_string(platform::testing::UnusedLoopbackPort()), false},
        {server.Url(""), false},
    };
    Client& client = Start(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The address is changed on the running client, and the next login already uses it.
        client.Config.UpdateThirdConfig(json::JObject{{"TRPassURL", c.address}});
        log.Clear();
        tips.clear();
        const size_t seen = server.Seen().size();
        const json::JObject result = LoginWith("player1", "pw-secret");
        // The refusal line separates an address that was turned down from one that was asked and
        // failed. The callback line below appears for both, as either way the request ends in the
        // same failure path.
        EXPECT_EQ(log.Contains("neither https:// nor this machine; request not sent"), c.refused);
        EXPECT_EQ(log.Contains("[TRPass] RequestCallback: "), c.address != server.Url(""));
        if (c.address == server.Url("")) {
            EXPECT_EQ(server.Seen().size(), seen + 1);
            EXPECT_FALSE(result.IsAbsent());
        } else {
            EXPECT_TRUE(result.IsAbsent());
            ASSERT_EQ(tips.size(), 1u);
            EXPECT_EQ(tips[0], "GAMECLIENT_TRPASSLOGIN_REQUESTCALLBACK_1");
            // Holds for the failed transfer as well, since that request went to another port.
            EXPECT_EQ(server.Seen().size(), seen);
        }
    }
    ExpectNoSecretInLog();
}

// The second answer turns the state back: after code 0 the account counts as bound, and after code
// 5 it no longer does.
TEST_F(AccountService, LegalNameRegistration) {
    Start(true);
    LoginWith("player1", "pw-secret");
    for (const auto& [answer, expected] : std::vector<std::pair<std::string, bool>>{
             {R"({"code":0})", true}, {R"({"code":5})", false}}) {
        reply = answer;
        // Empty until the callback runs, which tells an answer of false from no answer yet.
        std::optional<bool> bound;
        TRPassLogin::BindCard("王小明", "110101199003071234", [&](bool ok) { bound = ok; });
        Finish([&] { return bound.has_value(); });
        ASSERT_TRUE(bound);
        EXPECT_EQ(*bound, expected);
        EXPECT_EQ(TRPassLogin::isBindCard(), expected);
    }
    EXPECT_EQ(tips.back(), "实名认证失败");
    EXPECT_EQ(server.Seen().back().target, "/ucenter/user/bind_card");
    ExpectNoSecretInLog();
}

TEST_F(AccountService, UserCenterAddressCarriesThePercentEncodedAccount) {
    Start(true);
    const std::string before = TRPassLogin::UserCenterURL();
    // Without a login the address is still built, with "openid":null in its percent-encoded data.
    EXPECT_NE(before.find("%22openid%22%3Anull"), std::string::npos) << before;
    reply = R"({"code":0,"data":{"username":"a&b #c=d","open_id":"o","token":"t?x"}})";
    LoginWith("a&b #c=d", "pw");
    const std::string url = TRPassLogin::UserCenterURL();
    const std::string prefix = "https://web.example.test/user/my.html?data=";
    ASSERT_EQ(url.rfind(prefix, 0), 0u);
    const std::string value = url.substr(prefix.size());
    // A raw & or # would end the data value early, so none may remain: "a&b #c=d" has to appear as
    // a%26b%20%23c%3Dd.
    EXPECT_EQ(value.find_first_of("&# ?=\""), std::string::npos) << value;
    EXPECT_NE(value.find("a%26b%20%23c%3Dd"), std::string::npos) << value;

    const char* openWebView = "op17";
    TRPassLogin::OpenUserCenter();
    ASSERT_EQ(shell.CallsOf(openWebView).size(), 1u);
    // The address carries the token: a page host over plain http is not opened.
    Client::Ins()->Config.UpdateThirdConfig(
        json::JObject{{"TRPassWebURL", "http://web.example.test/"}});
    // The count stays at one from the opening before, so this second attempt made no call to the
    // shell.
    TRPassLogin::OpenUserCenter();
    EXPECT_EQ(shell.CallsOf(openWebView).size(), 1u);
    EXPECT_TRUE(log.Contains("user-centre page address is neither https:// nor this machine"));
}

}  // namespace
}  // namespace client
