/*
 * Checks the advert client from its pure rules up to real HTTP exchanges: the screen rectangle
 * reported for a node, the day and hour windows that hide adverts, the advert record and reward
 * calls, and the picture download with its disk cache. Network tests run against a local server
 * whose handler reads the reply variables when a request arrives, so a test sets them before it
 * makes the call. Results come back through callbacks while the test polls the web client, with a
 * bounded number of rounds. The address and window tests need no server.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "../foundation/TestEngine.h"
#include "LocalHttpServer.h"
#include "client/ads/AdPlacement.h"
#include "client/ads/TarnAds.h"
#include "client/services/AdsModule.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/shell/PictureCache.h"
#include "platform/ui/NodeLayout.h"
#include "platform/web/WebClient.h"

namespace client {
namespace {

// The text is left|top|width|height as fractions of the screen. The raw overload takes y growing
// upwards: the top edge 1920 of 1920 gives 0, and the height is (1920 - 960) / 1920 = 0.5. The
// node overload must give the same text from a laid-out node, whose anchors count down from the
// top.
TEST(AdCorners, TopLeftQuarterOfTheScreen) {
    EXPECT_EQ(GetCornerInfo({0, 1920}, {540, 960}, 1080, 1920), "0|0|0.5|0.5");
    auto engine = foundation::testing::MakeEngine();
    platform::Node* quarter =
        platform::AddNode(engine->Root(), "Quarter", {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0});
    EXPECT_EQ(AdsModule::GetCornerInfo(*quarter), "0|0|0.5|0.5");
    platform::Node* bottomRight =
        platform::AddNode(engine->Root(), "Corner", {0.75f, 0.5f}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    EXPECT_EQ(AdsModule::GetCornerInfo(*bottomRight), "0.75|0.5|0.25|0.5");
}

// A rule reads [[first day, last day],[from hour, to hour]]. Both days are included but the end
// hour is not: with [9,17], hour 16 is hidden and 17 shows. A first day above the last wraps round
// the week, so [6,1] hides days 6, 0 and 1 and shows day 2. A rule of the wrong shape, such as
// [1], or no rule at all hides nothing.
TEST(AdQuietWindow, DaysAndHours) {
    struct Case {
        const char* hide;
        int weekDay;
        int hour;
        bool show;
    };
    const Case cases[] = {
        {"[[1,5],[9,17]]", 1, 9, false},   {"[[1,5],[9,17]]", 5, 16, false},
        {"[[1,5],[9,17]]", 5, 17, true},   {"[[1,5],[9,17]]", 3, 8, true},
        {"[[1,5],[9,17]]", 6, 12, true},   {"[[1,5],[9,17]]", 0, 12, true},
        {"[[6,1],[0,24]]", 6, 0, false},   {"[[6,1],[0,24]]", 0, 23, false},
        {"[[6,1],[0,24]]", 1, 12, false},  {"[[6,1],[0,24]]", 2, 12, true},
        {"[[3,3],[20,22]]", 3, 21, false}, {"[[3,3],[20,22]]", 3, 22, true},
        {"[[3,3],[20,22]]", 4, 21, true},  {"[1]", 3, 21, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hide) + " day " + std::to_string(c.weekDay) + " hour " +
                     std::to_string(c.hour));
        platform::LogCapture log;
        log.SetEcho(false);
        EXPECT_EQ(IsShowAt(json::JToken::Parse(c.hide), c.weekDay, c.hour), c.show);
    }
    EXPECT_TRUE(IsShowAt(json::JToken(), 3, 21));
}

// Member order matters: the server's handler reads reply and kind, and ads is built from web and
// the server's address, so each is declared after what it uses and destroyed before it.
class AdvertService : public ::testing::Test {
  protected:
    AdvertService() { log.SetEcho(false); }
    // Callbacks are awaited by polling here. The 400-round limit lets a callback that never comes
    // end as a failed check instead of a hang.
    void Finish(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            web->Poll();
            if (!done()) web->Wait(0.02);
        }
    }
    platform::LogCapture log;
    std::string reply;
    platform::testing::ServerReply::Kind kind = platform::testing::ServerReply::Kind::Answer;
    platform::testing::LocalHttpServer server{[this](const platform::testing::SeenRequest&) {
        platform::testing::ServerReply answer;
        answer.kind = kind;
        answer.body = reply;
        return answer;
    }};
    std::unique_ptr<platform::WebClient> web = platform::WebClient::Create();
    TarnAds ads{*web, server.Url(""), "tarn-app", "device-1", "/data"};
};

TEST_F(AdvertService, FetchKeepsTheRecordAndSendsTheForm) {
    reply =
        R"({"code":1,"data":{"id":42,"type":2,"url":"https://x.test/a b","img":"https://x.test/p.png"}})";
    bool done = false, ok = false;
    ads.GetAd([&](bool success, const std::optional<TarnAdInfo>&, const std::string&) {
        done = true;
        ok = success;
    });
    Finish([&] { return done; });
    ASSERT_TRUE(ok);
    ASSERT_TRUE(ads.AdInfo);
    EXPECT_EQ(ads.AdInfo->ADType, TarnAdType::View);
    EXPECT_EQ(
        ads.AdInfo->ToJson().ToString(),
        R"({"id":42,"type":2,"url":"https://x.test/a b","img":"https://x.test/p.png","rewarded":false})");
    // rfind with position 0 is a prefix test: the name must start with the folder and the advert's
    // id, and what follows is left open.
    EXPECT_EQ(ads.AdInfo->CacheFile().rfind("/data/ADImages/42", 0), 0u);
    const auto seen = server.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].target, "/api/Adv/get_adv");
    EXPECT_EQ(seen[0].body, "app_id=tarn-app&udid=device-1");

    // The reward call takes no id: it uses the record kept by the fetch above, which is why
    // adv_id=42 appears in the form, and it marks that same record as rewarded.
    reply = R"({"code":1,"data":{"reward":true}})";
    std::optional<bool> reward;
    ads.GetReward([&](bool r) { reward = r; });
    Finish([&] { return reward.has_value(); });
    EXPECT_TRUE(*reward);
    EXPECT_TRUE(ads.AdInfo->IsRewarded);
    EXPECT_EQ(server.Seen().back().body, "app_id=tarn-app&udid=device-1&adv_id=42");
}

TEST_F(AdvertService, FailuresEndWithTheirErrorTexts) {
    struct Case {
        platform::testing::ServerReply::Kind kind;
        const char* reply;
        const char* error;
    };
    using Kind = platform::testing::ServerReply::Kind;
    // An empty expected text means that some error text must come but its wording is not fixed.
    const Case cases[] = {
        {Kind::Answer, R"({"code":0,"msg":"x"})", "x"},
        {Kind::Answer, "<html>busy</html>", "返回值为空"},
        {Kind::Answer, R"({"code":1,"data":{"id":1,"type":1,"url":"u"}})", ""},  // no "img"
        {Kind::Answer, R"({"msg":"no code"})", ""},
        {Kind::Drop, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        kind = c.kind;
        reply = c.reply;
        // Being optional, this also tells that the callback has run, even if it brought an empty
        // text.
        std::optional<std::string> error;
        bool ok = true;
        ads.GetAd([&](bool success, const std::optional<TarnAdInfo>&, const std::string& e) {
            ok = success;
            error = e;
        });
        Finish([&] { return error.has_value(); });
        ASSERT_TRUE(error);
        EXPECT_FALSE(ok);
        if (*c.error != '\0') {
            EXPECT_EQ(*error, c.error);
        } else {
            EXPECT_FALSE(error->empty());
        }
        EXPECT_FALSE(ads.AdInfo);
    }
    // The body of an unreadable reply must not be copied into the log.
    EXPECT_FALSE(log.Contains("<html>"));
}

TEST(AdvertPicture, DownloadedOnceCheckedAndCachedUnderIdAndHash) {
    platform::LogCapture log;
    log.SetEcho(false);
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "nonogram-advert-pictures";
    // A picture left by an earlier run would be served from the cache, and the request count below
    // would then be 0 instead of 1.
    fs::remove_all(folder);
    std::ifstream in(std::string(NONOGRAM_TEST_ASSETS) + "/Atlas/Begin.png", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string body = png;
    platform::testing::LocalHttpServer server([&](const platform::testing::SeenRequest&) {
        platform::testing::ServerReply reply;
        reply.contentType = "image/png";
        reply.body = body;
        return reply;
    });
    auto engine = foundation::testing::MakeEngine();
    auto web = platform::WebClient::Create();
    platform::shell::PictureCache cache(*engine, *web);
    // The callback is expected after a failed download too, so the same helper serves good and bad
    // pictures.
    auto load = [&](TarnAdInfo& info) {
        bool done = false;
        info.LoadADTextureAysnc(cache, [&] { done = true; });
        for (int i = 0; i < 400 && !done; ++i) {
            web->Poll();
            if (!done) web->Wait(0.02);
        }
        EXPECT_TRUE(done);
    };
    const json::JObject record{
        {"id", 7}, {"type", 1}, {"url", "https://x.test/app"}, {"img", server.Url("/p.png")}};
    TarnAdInfo first = TarnAdInfo::From(record, folder.string());
    load(first);
    EXPECT_NE(first.ADTexture.texture, 0u);
    EXPECT_NE(first.QRCodeTexture.texture, 0u);
    EXPECT_EQ(first.QRCodeTexture.width % 20, 0);
    EXPECT_TRUE(fs::exists(first.CacheFile()));
    EXPECT_EQ(fs::path(first.CacheFile()).parent_path(), folder / "ADImages");

    TarnAdInfo again = TarnAdInfo::From(record, folder.string());
    load(again);  // from the cache, no second request
    EXPECT_NE(again.ADTexture.texture, 0u);
    EXPECT_EQ(server.Seen().size(), 1u);

    // The bad bodies are a web page, a PNG cut after 40 bytes (its signature and header take 33,
    // so no picture data is complete) and 3 MiB of plain bytes. Id 8 and its own address keep
    // these loads away from the picture cached for id 7, and since no file may remain, each round
    // has to download again.
    for (const std::string& bad : {std::string("<html>not a picture</html>"), png.substr(0, 40),
                                   std::string(3u << 20, 'x')}) {
        body = bad;
        TarnAdInfo other = TarnAdInfo::From(
            json::JObject{{"id", 8}, {"type", 1}, {"url", "u"}, {"img", server.Url("/q.png")}},
            folder.string());
        load(other);
        EXPECT_EQ(other.ADTexture.texture, 0u);
        EXPECT_FALSE(fs::exists(other.CacheFile()));
    }
    EXPECT_TRUE(log.Contains("Download Texture Fail! Error:"));
    fs::remove_all(folder);
}

TEST(AdvertServiceOff, WithoutAnAddressNothingIsSent) {
    platform::LogCapture log;
    log.SetEcho(false);
    auto web = platform::WebClient::Create();
    TarnAds ads(*web, "", "a", "d", "/data");
    std::string error;
    ads.GetAd([&](bool, const std::optional<TarnAdInfo>&, const std::string& e) { error = e; });
    // Nothing polls the web client here, so the error has to arrive before GetAd returns.
    EXPECT_EQ(error, "no advert service address");
    EXPECT_EQ(web->PendingCount(), 0u);
}

}  // namespace
}  // namespace client
