// The test panel logs every login answer, and a log is no place for a token or an identity.
#include <gtest/gtest.h>

#include "json/JToken.h"
#include "menus/testboard/MainBoard.h"

namespace menus {
namespace {

TEST(TestBoardLog, ALoginAnswerIsLoggedWithoutSecretsOrIdentity) {
    const struct {
        const char* answer;
        const char* logged;
    } cases[] = {
        // The account service's login result.
        {R"({"type":"tarn","appid":"tarn-app","openid":"o-1","token":"tok-secret"})",
         R"({"type":"tarn","appid":"tarn-app","openid":"<hidden>","token":"<hidden>"})"},
        // The host shell's, with whatever a shell adds.
        {R"({"Status":true,"Visitor":true,"UserID":"visitor-1","UserName":"Ann","Session":{"k":1}})",
         R"({"Status":true,"Visitor":true,"UserID":"<hidden>","UserName":"<hidden>","Session":"<hidden>"})"},
        // Empty values say only that they are empty.
        {R"({"type":"tarn","openid":"","token":null})",
         R"({"type":"tarn","openid":"","token":null})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainBoard::LoginAnswerText(json::JObject::Parse(c.answer)), c.logged);
    }
    EXPECT_EQ(MainBoard::LoginAnswerText(json::JObject(nullptr)), "none");
}

}  // namespace
}  // namespace menus
