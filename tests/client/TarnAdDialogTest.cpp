// The cross-promotion advert from the game's side: ShowTarnAd, the dialog on the screen stack
// and its claim and back buttons, against an advert service on 127.0.0.1.
#include "client/ads/TarnAdDialog.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "FakeShell.h"
#include "LocalHttpServer.h"
#include "NoticeHooks.h"
#include "client/Client.h"
#include "client/ClientComponents.h"
#include "client/ClientTexts.h"
#include "client/native/NativeModule.h"
#include "client/services/AdsModule.h"
#include "foundation/FoundationComponents.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NodeLayout.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "platform/web/WebClient.h"
#include "text/LString.h"
#include "text/LanguageEnum.h"
#include "text/Localization.h"
#include "text/LocalizedDict.h"
#include "text/TextHelper.h"

namespace client {
namespace {

namespace fs = std::filesystem;
using Kind = platform::testing::ServerReply::Kind;

constexpr const char* kDialog = "Menu/Group/TarnAdDialog";
constexpr const char* kAdvert = "/api/Adv/get_adv";
constexpr const char* kReward = "/api/Adv/get_adv_reward";

// Reads in binary mode, so picture bytes arrive unchanged. A file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A client on the scripted shell, a menu stack in the scene and the advert service, whose
// replies each test sets.
class TarnAdDialogFlow : public ::testing::Test {
  protected:
    TarnAdDialogFlow() {
        log.SetEcho(false);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name make the folder unique among tests that run at the same time; a
        // leftover from an earlier run is removed before the engine gets it.
        dataDir = fs::temp_directory_path() /
                  ("nonogram-tarnad-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dataDir);
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.dataDir = dataDir.string();
        // A fixed seed, so that the engine's random choices repeat from run to run.
        options.seed = 1;
        engine = platform::CreateHeadlessEngine(options);
        auto& registry = engine->Components();
        platform::RegisterWidgets(registry);
        foundation::RegisterFoundationComponents(registry);
        text::RegisterTextComponents(registry);
        RegisterClientComponents(registry);
        platform::AddStretched(engine->Root(), "Menu")->AddComponent<foundation::ModMenu>();
        UseLanguage(text::LanguageEnum::en);
        notices.onTip = [this](const std::string& text) { tips.push_back(text); };
        // One list for both events, so the order can be checked too: a full wait reads true,
        // false.
        notices.onWait = [this] { waits.push_back(true); };
        notices.onHide = [this] { waits.push_back(false); };
        ClientTexts::UseNotices(&notices);
    }
    // The client goes before the engine it runs on, and the folder last, when neither can still be
    // using it.
    ~TarnAdDialogFlow() override {
        Client::Destroy();
        engine.reset();
        fs::remove_all(dataDir);
    }

    void UseLanguage(text::LanguageEnum language) {
        text::Localization::SetLanguage(language);
        text::LocalizedDict::Ins().UnLoad();
        text::LString::Load_UIPrefabText();
    }

    // Starts the client; in TV mode its first fetch is answered before this returns.
    Client& Start(bool tvMode) {
        // The server's address is known only at run time, so it goes into the settings that the
        // shell hands over.
        const json::JObject config{{"TarnAdsURL", server.Url("")}, {"TarnAppID", "tarn-app"}};
        shell.initAnswer = json::JObject{{"Config", config}}.ToString();
        shell.autoInitAnswer = false;
        // Remembers how many requests the server had seen before this run; RequestsTo counts from
        // there, so several runs in one test do not mix.
        firstOfRun = server.Seen().size();
        Client* client = Client::Create(shell);
        // Set between Create and Init, because initialising decides by it whether there is an
        // advert service and a first fetch.
        client->Config.TVMode = tvMode;
        bool ready = false;
        client->Init([&ready] { ready = true; });
        shell.receiver->onCallback(1, shell.initAnswer);
        Settle();
        EXPECT_TRUE(ready);
        return *client;
    }
    // Frames until no web transfer is left and its answer has run.
    void Settle() {
        // Limited to 300 rounds, so a transfer that never ends makes the test fail instead of
        // hang.
        for (int i = 0; i < 300; ++i) {
            engine->RunFrame();
            Client* client = Client::Ins();
            if (client == nullptr || client->Web().PendingCount() == 0) break;
            client->Web().Wait(0.01);
        }
        // One more frame, so that what the last answer set off has also taken effect.
        engine->RunFrame();
    }
    // Closes every screen the test left open, then the client.
    void EndRun() {
        // Screens close while the client still lives, because closing an advert uses it. The
        // records are emptied last, so that nothing the closing causes shows up in the next case.
        while (!foundation::ModMenu::Ins()->TopGroups().empty()) {
            foundation::ModMenu::Ins()->Back(true);
        }
        engine->RunFrame();
        Client::Destroy();
        engine->RunFrame();
        tips.clear();
        waits.clear();
        rewards.clear();
    }
    // The last matching request wins, and the search covers the server's whole life, not just this
    // run. Without a match the body is empty.
    std::string LastBodyTo(const std::string& target) const {
        std::string body;
        for (const auto& seen : server.Seen()) {
            if (seen.target == target) body = seen.body;
        }
        return body;
    }
    // Requests of this run of the client (since Start).
    int RequestsTo(const std::string& target) const {
        const auto seen = server.Seen();
        int count = 0;
        for (size_t i = firstOfRun; i < seen.size(); ++i) count += seen[i].target == target ? 1 : 0;
        return count;
    }
    // Only for TV mode: elsewhere the pointer behind it is null.
    TarnAds& Service() { return *Client::Ins()->Ads->Tarn; }
    // Null when the dialog is not in the scene, which is how the tests see that it has closed.
    platform::Node* Dialog() const { return engine->Root()->Find(kDialog); }
    bool Shown(const std::string& path) const {
        platform::Node* node = engine->Root()->Find(std::string(kDialog) + "/" + path);
        return node != nullptr && node->ActiveInHierarchy();
    }
    // Settles before it returns, so the requests caused by the tap and their answers are over when
    // the test goes on. False means that the bot could not tap the node.
    bool Tap(const std::string& path) {
        platform::Automation bot(*engine);
        const bool tapped = bot.Tap(std::string(kDialog) + "/" + path);
        Settle();
        return tapped;
    }
    void Key(const std::string& name) {
        platform::Automation bot(*engine);
        bot.Key(name);
        Settle();
    }
    // The screen as drawn now, after the card's entrance has ended.
    platform::Image8 Frame() {
        platform::Automation bot(*engine);
        bot.Wait(0.5);
        // Asks for a fresh drawing, so that the pixels read below belong to the present state and
        // not to an earlier frame.
        engine->MarkDirty();
        engine->RunFrame();
        return engine->GetRenderer().ReadPixels();
    }
    // Shows the advert and waits for every answer (the picture too).
    void ShowAdvert() {
        // Each answer adds one entry, so an empty list means no answer at all, which differs from
        // an answer of false.
        Client::Ins()->Ads->ShowTarnAd([this](bool rewarded) { rewards.push_back(rewarded); });
        Settle();
    }
    // The service's reply for one advert. The id is part of its url (42 gives .../tarn/42), so
    // adverts differ in address, while all of them share the picture /ad.png.
    std::string Record(int id, int type, bool rewarded = false) const {
        return json::JObject{
            {"code", 1},
            {"data", json::JObject{{"id", id},
                                   {"type", type},
                                   {"url", "https://games.example.test/tarn/" + std::to_string(id)},
                                   {"img", server.Url("/ad.png")},
                                   {"rewarded", rewarded}}}}
            .ToString();
    }

    platform::LogCapture log;
    fs::path dataDir;
    std::unique_ptr<platform::Engine> engine;
    testing::FakeShell shell;
    std::string picture = ReadFile(std::string(NONOGRAM_TEST_ASSETS) + "/Atlas/Begin.png");
    std::string advertReply;
    Kind advertKind = Kind::Answer;
    std::string rewardReply = R"({"code":1,"data":{"reward":true}})";
    // Answers by path: the advert, the claim, and the picture for anything else. The texts are
    // read at each request, so a test can change the next advert while the client runs.
    platform::testing::LocalHttpServer server{[this](const platform::testing::SeenRequest& seen) {
        platform::testing::ServerReply reply;
        if (seen.target == kAdvert) {
            reply.kind = advertKind;
            reply.body = advertReply;
        } else if (seen.target == kReward) {
            reply.body = rewardReply;
        } else {
            reply.contentType = "image/png";
            reply.body = picture;
        }
        return reply;
    }};
    size_t firstOfRun = 0;
    std::vector<std::string> tips;
    std::vector<bool> waits;
    client::testing::NoticeHooks notices;
    std::vector<bool> rewards;
};

// Without TV mode there is no advert service. Neither the call nor the key may then leave a trace:
// no request, no indicator, no message and no answer.
TEST_F(TarnAdDialogFlow, OutsideTvModeNothingHappensAndNoAnswerComes) {
    advertReply = Record(42, 1);
    Start(false);
    ASSERT_EQ(Client::Ins()->Ads->Tarn, nullptr);
    ShowAdvert();
    Key(AdsModule::kTarnAdKey);
    engine->RunFrames(30);
    EXPECT_TRUE(rewards.empty());
    EXPECT_TRUE(waits.empty());
    EXPECT_TRUE(tips.empty());
    EXPECT_TRUE(server.Seen().empty());
    EXPECT_EQ(Dialog(), nullptr);
    // Opening the dialog directly is refused as well and reported by the return value.
    EXPECT_FALSE(TarnAdDialog::Show(nullptr));
}

// Three ways to fail: the service refuses, the reply is no JSON, the connection breaks. Each must
// show one message, answer false and open nothing.
TEST_F(TarnAdDialogFlow, AFailedFetchShowsItsErrorAndAnswersFalse) {
    struct Case {
        Kind kind;
        const char* reply;
        const char* tip;  // empty: any non-empty transfer error
    };
    // A refusal shows the service's own words, while an unreadable reply has a fixed text. The
    // wording of a broken connection is left open, so the last row only asks for some text.
    const Case cases[] = {
        {Kind::Answer, R"({"code":0,"msg":"no advert today"})", "no advert today"},
        {Kind::Answer, "<html>busy</html>", "返回值为空"},
        {Kind::Drop, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        advertKind = c.kind;
        advertReply = c.reply;
        Start(true);
        ASSERT_FALSE(Service().AdInfo);  // the start-up fetch failed as well, silently
        EXPECT_TRUE(tips.empty());
        tips.clear();
        waits.clear();
        rewards.clear();
        Client::Ins()->Ads->ShowTarnAd([this](bool rewarded) { rewards.push_back(rewarded); });
        // Checked before any frame runs: the indicator must be up as soon as the call returns.
        EXPECT_EQ(waits, std::vector<bool>{true});
        Settle();
        EXPECT_EQ(waits, (std::vector<bool>{true, false}));
        ASSERT_EQ(tips.size(), 1u);
        if (*c.tip != '\0') {
            EXPECT_EQ(tips[0], c.tip);
        } else {
            EXPECT_FALSE(tips[0].empty());
        }
        // Unlike outside TV mode, the caller does get an answer here, so a game that waits for it
        // can go on.
        EXPECT_EQ(rewards, std::vector<bool>{false});
        EXPECT_EQ(Dialog(), nullptr);
        EndRun();
    }
}

// Covers both kinds of advert, each in another language: type 1 shows InstallGroup and type 2
// ViewGroup, and the other group must be hidden.
TEST_F(TarnAdDialogFlow, OpensWithTheGroupOfTheAdvertsKindPictureAndQrCode) {
    struct Case {
        text::LanguageEnum language;
        int type;
        const char* buttonKey;
        const char* buttonText;
        const char* screenshot;
    };
    const Case cases[] = {
        {text::LanguageEnum::en, 1, "InstallGroup", "Install & claim", "tarn-ad-install-en.png"},
        {text::LanguageEnum::zh, 2, "ViewGroup", "看看领奖励", "tarn-ad-view-zh.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenshot);
        UseLanguage(c.language);
        // Gives the adverts 43 and 44, so the two cases differ in id and in the address behind the
        // QR code.
        advertReply = Record(42 + c.type, c.type);
        Start(true);
        ASSERT_TRUE(Service().AdInfo);
        ShowAdvert();
        // A held advert that is not rewarded opens at once: no fetch, no waiting indicator.
        EXPECT_EQ(RequestsTo(kAdvert), 1);
        EXPECT_TRUE(waits.empty());
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_TRUE(TarnAdDialog::IsOpen());
        EXPECT_NE(engine->Root()->Find("Menu/Group/AlphaBGBlock"), nullptr);
        EXPECT_EQ(Shown("Content/InstallGroup"), c.type == 1);
        EXPECT_EQ(Shown("Content/ViewGroup"), c.type == 2);
        // Builds, for example, Content/InstallGroup/InstallBtn/Text; the button's name follows the
        // kind just as the group's does.
        const std::string button = std::string("Content/") + c.buttonKey + "/" +
                                   (c.type == 1 ? "InstallBtn" : "ViewBtn") + "/Text";
        EXPECT_EQ(Dialog()->Find(button)->GetComponent<platform::Text>()->GetText(), c.buttonText);

        // The picture arrived (one download) and went into the card with its QR code.
        EXPECT_EQ(RequestsTo("/ad.png"), 1);
        const TarnAdInfo& info = *Service().AdInfo;
        ASSERT_NE(info.ADTexture.texture, 0u);
        auto* picture =
            Dialog()->Find("Content/Picture/ADTexture")->GetComponent<platform::Image>();
        // The card must use the very texture that the service holds, not one of its own.
        EXPECT_EQ(picture->Region().texture, info.ADTexture.texture);
        EXPECT_TRUE(Shown("Content/Picture/ADTexture"));
        EXPECT_FALSE(Shown("Content/Picture/Placeholder"));
        ASSERT_TRUE(Shown("Content/QRCodeSlot"));
        auto* qr = Dialog()
                       ->Find("Content/QRCodeSlot/Frame/Inner/QRCodeTexture")
                       ->GetComponent<platform::Image>();
        EXPECT_EQ(qr->Region().texture, info.QRCodeTexture.texture);
        EXPECT_EQ(info.QRCodeTexture.width % 20, 0);

        // Kept for a look at the card: the temporary folder's nonogram-screens/.
        platform::Automation bot(*engine);
        // A little longer than the delay, so that the back button is in the picture too.
        bot.Wait(TarnAdDialog::kBackButtonDelay + 0.1);
        EXPECT_TRUE(Shown("Content/BackBtn"));
        const fs::path shot = fs::temp_directory_path() / "nonogram-screens" / c.screenshot;
        fs::create_directories(shot.parent_path());
        EXPECT_TRUE(bot.Screenshot(shot.string()));
        EndRun();
        // Both cases share one picture address. Emptying the folder makes the second run download
        // it again, as its count of one request expects.
        fs::remove_all(dataDir / "ADImages");
    }
}

// Follows one dialog along its clock. The delay counts from the opening, so the waits and the
// frames spent on key presses add up.
TEST_F(TarnAdDialogFlow, TheBackButtonComesAfterThreeSecondsAndClosingFetchesTheNext) {
    advertReply = Record(7, 1);
    Start(true);
    Key(AdsModule::kTarnAdKey);  // the desktop's way to the advert
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Shown("Content/BackBtn"));
    platform::Automation bot(*engine);
    bot.Wait(2.7);
    Key(AdsModule::kTarnAdKey);  // a second press opens no second dialog
    Key("Escape");               // nor does the back key close it before its button is there
    ASSERT_NE(Dialog(), nullptr);
    bot.Wait(0.05);  // about 2.9 s after opening
    EXPECT_FALSE(Shown("Content/BackBtn"));
    // Brings the total to about 3.1 s, just past the delay.
    bot.Wait(0.2);
    ASSERT_TRUE(Shown("Content/BackBtn"));
    // Still the fetch from the start: neither opening nor the second key press asked for another
    // advert.
    EXPECT_EQ(RequestsTo(kAdvert), 1);

    // Set before the tap, because closing fetches the next advert at once and Tap waits for its
    // answer.
    advertReply = Record(8, 2);
    ASSERT_TRUE(Tap("Content/BackBtn"));
    EXPECT_EQ(Dialog(), nullptr);
    // The dialog's group must leave the stack with it; a group left behind would hold the dimmed
    // background.
    EXPECT_EQ(engine->Root()->Find("Menu/Group"), nullptr);
    EXPECT_FALSE(TarnAdDialog::IsOpen());
    EXPECT_TRUE(rewards.empty());  // going back is no answer
    EXPECT_EQ(RequestsTo(kAdvert), 2);
    ASSERT_TRUE(Service().AdInfo);
    EXPECT_EQ(Service().AdInfo->ID, 8);

    // The next opening shows the new advert's kind, with the back button hidden again.
    ShowAdvert();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_TRUE(Shown("Content/ViewGroup"));
    EXPECT_FALSE(Shown("Content/InstallGroup"));
    EXPECT_FALSE(Shown("Content/BackBtn"));
    // After the full delay the back key is accepted and, like the button, closes the dialog and
    // fetches the next advert, the third request.
    bot.Wait(TarnAdDialog::kBackButtonDelay);
    Key("Escape");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(RequestsTo(kAdvert), 3);
}

// A claim always gives the caller an answer, but only a granted reward closes the dialog; after a
// refusal the player can still see the advert.
TEST_F(TarnAdDialogFlow, ClaimingClosesOnlyOnAReward) {
    struct Case {
        const char* reply;
        bool rewarded;
        const char* tip;  // nullptr: none
    };
    // The second and third rows both end without a reward. Only the third brings a message from
    // the service, so only there a tip is expected.
    const Case cases[] = {
        {R"({"code":1,"data":{"reward":true}})", true, nullptr},
        {R"({"code":1,"data":{"reward":false}})", false, nullptr},
        {R"({"code":0,"msg":"come back tomorrow"})", false, "come back tomorrow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        advertReply = Record(42, 1);
        rewardReply = c.reply;
        Start(true);
        ShowAdvert();
        ASSERT_NE(Dialog(), nullptr);
        // Two presses in one frame, before any answer can come: one claim.
        auto* claim =
            Dialog()->Find("Content/InstallGroup/InstallBtn")->GetComponent<platform::Button>();
        claim->Press();
        claim->Press();
        Settle();
        EXPECT_EQ(RequestsTo(kReward), 1);
        // The exact form body: the app id from the settings, the device id, and the id of the
        // advert on the card.
        EXPECT_EQ(LastBodyTo(kReward),
                  "app_id=tarn-app&udid=" + Client::Ins()->Native->GetDeviceID() + "&adv_id=42");
        EXPECT_EQ(rewards, std::vector<bool>{c.rewarded});
        EXPECT_EQ(Dialog() == nullptr, c.rewarded);
        // Closing on a reward fetched the next advert.
        EXPECT_EQ(RequestsTo(kAdvert), c.rewarded ? 2 : 1);
        EXPECT_EQ(tips, c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
        EndRun();
    }
}

// The service may hold another advert than the card shows. The claim must go out for what the
// player saw, 42, and must not mark its successor as rewarded.
TEST_F(TarnAdDialogFlow, TheClaimIsForTheAdvertShownWhenTheHeldOneWasReplaced) {
    advertReply = Record(42, 1);
    Start(true);
    ShowAdvert();
    ASSERT_NE(Dialog(), nullptr);
    // Taken before the replacement, to be compared pixel by pixel afterwards.
    const platform::Image8 before = Frame();
    advertReply = Record(43, 2);
    // Called directly, so the service fetches as it does after a closing while the dialog itself
    // stays on the stack.
    Client::Ins()->Ads->CloseTarnAd();  // the next advert arrives while the dialog is open
    Settle();
    ASSERT_EQ(Service().AdInfo->ID, 43);
    // The card still shows what it opened with, its pictures drawn as before.
    EXPECT_TRUE(Shown("Content/InstallGroup"));
    // Equal pixels show that the open card's textures outlived the advert they came with.
    EXPECT_TRUE(Frame().rgba == before.rgba);
    ASSERT_TRUE(Tap("Content/InstallGroup/InstallBtn"));
    EXPECT_EQ(LastBodyTo(kReward),
              "app_id=tarn-app&udid=" + Client::Ins()->Native->GetDeviceID() + "&adv_id=42");
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(Service().AdInfo->IsRewarded);  // 43 was not claimed
}

// When the service sends the advert it already holds, the textures must be kept and nothing
// downloaded again.
TEST_F(TarnAdDialogFlow, TheSameAdvertFetchedAgainKeepsItsPictures) {
    advertReply = Record(42, 1);
    Start(true);
    ShowAdvert();
    // Copies, not references, because the fetch below may replace the advert they are read from.
    const platform::shell::Picture picture = Service().AdInfo->ADTexture;
    const platform::shell::Picture qr = Service().AdInfo->QRCodeTexture;
    ASSERT_NE(picture.texture, 0u);
    Client::Ins()->Ads->CloseTarnAd();
    Settle();
    EXPECT_EQ(Service().AdInfo->ADTexture.texture, picture.texture);
    EXPECT_EQ(Service().AdInfo->QRCodeTexture.texture, qr.texture);
    // One download in all: the second fetch asked for the advert only.
    EXPECT_EQ(RequestsTo("/ad.png"), 1);
}

// The service itself says that advert 5 is already rewarded, and says so again on the second
// fetch, so the dialog opens with nothing left to claim.
TEST_F(TarnAdDialogFlow, ARewardedAdvertIsFetchedAgainAndItsClaimSendsNothing) {
    advertReply = Record(5, 2, true);
    Start(true);
    ASSERT_TRUE(Service().AdInfo);
    ShowAdvert();
    // Held but rewarded: fetched anew behind the waiting indicator, then opened.
    EXPECT_EQ(RequestsTo(kAdvert), 2);
    EXPECT_EQ(waits, (std::vector<bool>{true, false}));
    ASSERT_NE(Dialog(), nullptr);
    ASSERT_TRUE(Tap("Content/ViewGroup/ViewBtn"));
    // Decided in the client: the player gets the fixed message, no claim is sent, the caller gets
    // no answer and the dialog stays open.
    EXPECT_EQ(tips, std::vector<std::string>{TarnAdDialog::kAlreadyRewarded});
    EXPECT_EQ(RequestsTo(kReward), 0);
    EXPECT_TRUE(rewards.empty());
    EXPECT_NE(Dialog(), nullptr);
}

}  // namespace
}  // namespace client
