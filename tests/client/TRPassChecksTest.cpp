/*
 * Exercises the account form checks as pure functions, with no client, engine or network. Identity
 * numbers and service addresses give a yes or no, while the registration and legal-name forms
 * return the message of the first check that fails, or an empty optional when all pass. The tables
 * therefore pin the order of the checks as well as their rules.
 */
#include "client/login/TRPassChecks.h"

#include <gtest/gtest.h>

namespace client {
namespace {

TEST(TRPassChecks, IdentityNumbers) {
    for (const char* good : {"123456200001011234", "12345620000101123X", "12345600010112"}) {
        EXPECT_TRUE(TRPassChecks::IsIdentityNumber(good)) << good;
    }
    // In turn: a leading zero, month 13, one digit short, fifteen digits, and a valid number
    // followed by a line break, which a pattern with a loose end anchor would let through.
    for (const char* bad : {"023456200001011234", "123456200013011234", "12345620000101123",
                            "123456000101123", "123456200001011234\n"}) {
        EXPECT_FALSE(TRPassChecks::IsIdentityNumber(bad)) << bad;
    }
}

TEST(TRPassChecks, OnlyPrivateAddressesCarryTheAccount) {
    // With https any host will do; plain http is accepted just for localhost, 127.x.x.x and [::1].
    // Scheme and host ignore case, and a port, path or query may follow.
    for (const char* good :
         {"https://passport.example.com", "HTTPS://Passport.Example.com/api/", "https://10.0.0.1",
          "http://127.0.0.1:8080", "http://127.255.3.4/", "http://localhost", "http://LOCALHOST:99",
          "http://[::1]:4000/x", "http://127.0.0.1?x=1"}) {
        EXPECT_TRUE(TRPassChecks::IsPrivateAddress(good)) << good;
    }
    for (const char* bad :
         {"http://passport.example.com", "http://10.0.0.1", "http://128.0.0.1", "http://0.0.0.0",
          // what only looks like this machine
          "http://127.0.0.1.example.com", "http://localhost.example.com",
          "http://127.0.0.1@example.com", "http://example.com#@127.0.0.1", "http://127.1",
          "http://127.0.0.256", "http://[::2]", "http://[::1", "http://[::1]x",
          "http://localhost:port", "http://", "ftp://127.0.0.1", "httpx://localhost", "//localhost",
          "passport.example.com", ""}) {
        EXPECT_FALSE(TRPassChecks::IsPrivateAddress(bad)) << bad;
    }
}

TEST(TRPassChecks, RegistrationOrderOfChecks) {
    struct Case {
        bool agreed;
        const char* user;
        const char* password;
        const char* repeated;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {false, "player1", "secret1", "secret1", "UI_TRPASSUI_DOCHECK"},
        {true, "", "secret1", "secret1", "UI_TRPASSUI_DOLOGIN"},
        {true, "player1", "", "", "UI_TRPASSUI_DOLOGIN_1"},
        {true, "player1", "secret1", "", "UI_TRPASSUI_DOREGISTER"},
        {true, "pla12", "secret1", "secret1", "UI_TRPASSUI_DOREGISTER_1"},
        {true, "player1", "sec ret1", "sec ret1", "UI_TRPASSUI_DOREGISTER_2"},
        {true, "player1", "sec-ret1", "sec-ret1", "UI_TRPASSUI_DOREGISTER_2"},
        {true, "player1", "se@[c]^\\", "se@[c]^\\", std::nullopt},
        {true, "player1", "secret1", "secret2", "UI_TRPASSUI_DOREGISTER_3"},
        {true, "player_01", "Secret+1", "Secret+1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " / " + c.password);
        EXPECT_EQ(TRPassChecks::DoRegister(c.agreed, c.user, c.password, c.repeated), c.expected);
    }
}

TEST(TRPassChecks, LegalNameAndCard) {
    EXPECT_EQ(TRPassChecks::DoBindCard("", "123456200001011234"), "请输入姓名");
    EXPECT_EQ(TRPassChecks::DoBindCard("Li Ming", "123456200001011234"), "您输入的姓名不正确");
    EXPECT_EQ(TRPassChecks::DoBindCard("王", "123456200001011234"), "您输入的姓名不正确");
    // The answer is about the missing number, which shows that a name with a middle dot has
    // passed.
    EXPECT_EQ(TRPassChecks::DoBindCard("阿依·买买提", ""), "请输入身份证号");
    EXPECT_EQ(TRPassChecks::DoBindCard("王小明", "023456200001011234"), "您输入的身份证号不正确");
    EXPECT_EQ(TRPassChecks::DoBindCard("王小明", "123456200001011234"), std::nullopt);
}

}  // namespace
}  // namespace client
