// The redeem-code panel against a platform centre on 127.0.0.1: the request it sends, rewards
// given and the panel closed on an answer, the centre's or the network's text on the banner
// otherwise, and rewards the game cannot read skipped without losing the rest.
#include "economy/RedeemChoose.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "EconomyScene.h"
#include "LocalHttpServer.h"
#include "client/VelGameCenter.h"
#include "economy/CommonMod.h"
#include "economy/EconomyComponents.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Templates.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "text/TextHelper.h"
#include "widgets/CommonTip.h"
#include "widgets/WidgetComponents.h"

namespace economy {
namespace {

using platform::testing::LocalHttpServer;
using platform::testing::SeenRequest;
using platform::testing::ServerReply;

// Runs the real panel, built from its template, against a local HTTP server whose next answer each
// test chooses. A test sets the reply, then enters a code and presses OK; frames run until the
// panel stops waiting, after which the coins, the entry, the banner and the panel's visibility are
// checked. The item module receives the rewards and the tip layer shows the messages. The server
// also answers the centre's configuration request, so redeem requests are counted by their path.
constexpr const char* kRedeemTarget = "/client/useredeemcode";

// The reply is declared before the server because the server's handler reads it, and so it
// outlives the server.
class RedeemChooseTest : public ::testing::Test {
  protected:
    static constexpr double kFrameSeconds = 1.0 / 30.0;

    RedeemChooseTest() {
        log.SetEcho(false);
        engine = testing::MakeEngine("", kFrameSeconds);
        // The component types are registered before the template is instantiated, since building
        // the panel needs them.
        platform::RegisterWidgets(engine->Components());
        widgets::RegisterWidgetComponents(engine->Components());
        text::RegisterTextComponents(engine->Components());
        RegisterEconomyComponents(engine->Components());
        platform::Node* tips = engine->Root()->CreateChild("Tips");
        tips->SetRectTransform(platform::RectTransform::Stretch());
        tips->AddComponent<platform::Canvas>()->SetSortingOrder(10000);
        tips->AddComponent<foundation::ModTip>();
        items = testing::AddModule<CommonMod>(*engine);

        centre = std::make_unique<client::VelGameCenter>();
        centre->SetServerURL(server.Url(""));
        // Kept short so that the case with no answer ends quickly, well within the frames and
        // waits RunUntil allows.
        centre->SetRequestTimeout(0.3);
        // AppID and PkgType come back as appId and pkgType in the redeem request, and the
        // account's id as uid.
        centre->Init(json::JObject{{"AppID", "nonogram-app"},
                                   {"UDID", "device-7"},
                                   {"PkgType", "desktop"},
                                   {"PkgVersion", "1.0"}});
        centre->SetAccount("player-42", "Ada");

        platform::Node* card = engine->Root()->CreateChild("Card");
        card->SetRectTransform(platform::RectTransform::Stretch());
        card->AddComponent<platform::Canvas>();
        platform::TemplateReport report;
        panelNode = engine->Templates().Instantiate("UI/RedeemChoose", card, &report);
        EXPECT_TRUE(report.Ok()) << (report.Ok() ? "" : report.problems[0]);
        panel = panelNode->GetComponent<RedeemChoose>();
        // Letting the configuration request through first keeps it from arriving later, when a
        // test takes the last request seen as its own.
        RunUntil([this] { return !server.Seen().empty(); });  // the centre's configuration
        // These frames run even if the request had already been seen, so the item module is loaded
        // before a test starts.
        engine->RunFrames(2);
    }
    ~RedeemChooseTest() override {
        // The centre goes while the engine still exists; the server, a plain member, outlasts
        // both.
        centre.reset();
        engine.reset();
    }

    // Frames, with short waits for the transfers between them, until `done` holds.
    void RunUntil(const std::function<bool()>& done) {
        // The limit on rounds turns an answer that never comes into a failed expectation instead
        // of a hang. Transfers need real time, which frames alone may not give them, hence the
        // wait between rounds.
        for (int i = 0; i < 300 && !done(); ++i) {
            engine->RunFrame();
            if (!done()) centre->Web().Wait(0.01);
        }
    }
    int RedeemRequests() const {
        int count = 0;
        // The comparison adds 1 for a match and 0 otherwise, which leaves out the configuration
        // request.
        for (const SeenRequest& seen : server.Seen()) count += seen.target == kRedeemTarget;
        return count;
    }
    // Opens the panel, types the code, presses OK and waits for the answer.
    void Redeem(const std::string& code) {
        panelNode->SetActive(true);
        panel->InputField->SetText(code);
        const int before = RedeemRequests();
        panel->OnClickOk();
        EXPECT_TRUE(panel->Waiting());
        RunUntil([&] { return !panel->Waiting(); });
        EXPECT_FALSE(panel->Waiting()) << "an answer came";
        EXPECT_EQ(RedeemRequests(), before + 1);
    }
    std::string Banner() const {
        widgets::CommonTip* tip = widgets::CommonTip::Ins();
        // Empty both when no tip was ever made and when the tip is hidden, so a faded banner does
        // not pass for a current one.
        return tip != nullptr && tip->GetNode()->ActiveInHierarchy() ? tip->Content->GetText() : "";
    }
    int Coins() const { return items->GetItemAmount(ItemType::Coin); }

    platform::LogCapture log;
    std::unique_ptr<platform::Engine> engine;
    ServerReply reply;
    LocalHttpServer server{[this](const SeenRequest& seen) {
        // The reply is looked up at each request, so a test can change it between codes.
        if (seen.target == kRedeemTarget) return reply;
        ServerReply config;
        config.body = R"({"R":{}})";
        return config;
    }};
    std::unique_ptr<client::VelGameCenter> centre;
    CommonMod* items = nullptr;
    platform::Node* panelNode = nullptr;
    RedeemChoose* panel = nullptr;
};

TEST_F(RedeemChooseTest, AnAnswerWithTwoRewardsGivesBothClearsTheEntryAndClosesThePanel) {
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panelNode->ActiveSelf()) << "hidden until its dialog opens it";
    // Both pairs name item 101, the coin, so they add up: 200 + 50 = 250 on top of the start
    // amount.
    reply.body = R"({"R":[[101,200],[101,50]]})";
    Redeem("SPRING-2024");
    EXPECT_EQ(Coins(), CommonMod::kStartAmount + 250);
    EXPECT_EQ(panel->InputField->GetText(), "");

    const SeenRequest sent = server.Seen().back();
    // Compared as text, so the order of the members counts as well as their values.
    EXPECT_EQ(sent.body, R"({"P":{"appId":"nonogram-app","pkgType":"desktop","uid":"player-42",)"
                         R"("code":"SPRING-2024","lang":"en_US"}})");

    // It slides out to its own width beside the place it shows at, then hides.
    engine->RunFrames(static_cast<int>(0.4 / kFrameSeconds));
    EXPECT_TRUE(panelNode->ActiveSelf());
    engine->RunFrames(static_cast<int>(0.2 / kFrameSeconds));
    EXPECT_FALSE(panelNode->ActiveSelf());
    EXPECT_FLOAT_EQ(panelNode->LocalPosition().x, panelNode->Size().x);
    EXPECT_FLOAT_EQ(panelNode->LocalPosition().y, RedeemChoose::kShownAt.y);

    // Shown again, it slides back in.
    panelNode->SetActive(true);
    engine->RunFrames(static_cast<int>(0.6 / kFrameSeconds));
    EXPECT_FLOAT_EQ(panelNode->LocalPosition().x, RedeemChoose::kShownAt.x);
    EXPECT_FLOAT_EQ(panelNode->LocalPosition().y, RedeemChoose::kShownAt.y);
}

TEST_F(RedeemChooseTest, ARefusalOrNoAnswerSaysWhyOnTheBannerAndKeepsTheCodeAndThePanel) {
    // Three ways to fail: a well-formed answer carrying an error text, a connection that stays
    // silent until the timeout, and an HTTP error status.
    ServerReply refused, silent, broken;
    refused.body = R"({"E":"兑换码已使用"})";
    silent.kind = ServerReply::Kind::Silent;
    broken.status = 500;
    struct Case {
        const char* name;
        ServerReply reply;
        std::string bannerPart;
    };
    const Case cases[] = {
        {"the centre refuses", refused, "兑换码已使用"},
        {"no answer", silent, "imed out"},
        {"a server error", broken, "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.reply;
        Redeem("USED-CODE");
        EXPECT_NE(Banner().find(c.bannerPart), std::string::npos) << Banner();
        EXPECT_EQ(Coins(), CommonMod::kStartAmount);
        EXPECT_EQ(panel->InputField->GetText(), "USED-CODE") << "kept to send again";
        // A panel closing after a good answer is hidden by this time, so one still active was
        // never told to close.
        engine->RunFrames(static_cast<int>(0.6 / kFrameSeconds));
        EXPECT_TRUE(panelNode->ActiveSelf());
    }
}

TEST_F(RedeemChooseTest, AnEmptyEntryIsRefusedWithoutARequest) {
    panelNode->SetActive(true);
    panel->OnClickOk();
    EXPECT_FALSE(panel->Waiting());
    // Gives a request, had one been queued, the chance to go out before the count is checked.
    engine->RunFrames(3);
    EXPECT_EQ(RedeemRequests(), 0);
    EXPECT_EQ(Banner(), "UI_REDEEMDIALOG_CLICKOK");  // no text tables loaded: the key shows
}

TEST_F(RedeemChooseTest, RewardsTheGameCannotReadAreLoggedAndSkippedAndTheRestGiven) {
    struct Case {
        const char* ret;
        int gained;
        const char* logged;
    };
    // In the first two rows only the last pair is usable, giving 30 and 20, so a bad entry does
    // not end the reading. The object in the third is no list and gives nothing. The last is well
    // formed and takes 5000 from 1000, which stops at 0: a gain of -1000 with nothing logged.
    const Case cases[] = {
        {R"([[101,"lots"],[999,5],[101,30]])", 30, "unknown item type 999"},
        {R"([[101],[101,2.5],7,[101,20]])", 20, "is not a pair of whole numbers"},
        {R"({"Coin":500})", 0, "not a list of rewards"},
        {R"([[101,-5000]])", -CommonMod::kStartAmount, ""},  // never below zero
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ret);
        // Brings the balance back to 1000 after the previous row, for example by -30 after the
        // first, so each gain is measured from the same start.
        items->ChangeItemAmount(ItemType::Coin, CommonMod::kStartAmount - Coins());
        log.Clear();
        reply.body = std::string(R"({"R":)") + c.ret + "}";
        Redeem("ODD-ANSWER");
        EXPECT_EQ(Coins(), CommonMod::kStartAmount + c.gained);
        // An empty text marks the row where the panel must log nothing under its own name.
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.Contains(c.logged));
        } else {
            EXPECT_FALSE(log.Contains("RedeemChoose:"));
        }
        EXPECT_EQ(panel->InputField->GetText(), "") << "the centre took the code";
    }
}

}  // namespace
}  // namespace economy
