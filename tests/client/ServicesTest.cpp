/*
 * Runs the client's analytics and shop on a scripted shell, with no real platform behind them.
 * Calls going out are recorded under their "op" names and read back by the tests, while store
 * answers are played in through the shell's receiver. Text assets come from a map that a test
 * fills before it starts the client, since the catalogue is loaded during start-up. Client, asset
 * override and language are global state, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "../foundation/TestEngine.h"
#include "FakeShell.h"
#include "client/Client.h"
#include "client/VelGameCenter.h"
#include "client/services/AnalytcsModule.h"
#include "client/services/IAPModule.h"
#include "client/services/StatEvent.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"
#include "text/Localization.h"

namespace client {
namespace {

using platform::shell::ShellMap;

// A client on the scripted shell, with chosen text assets over the packaged ones.
class ClientOnFakeShell : public ::testing::Test {
  protected:
    // A path is looked up in `assets` first, then as a .json file among the packaged assets; if
    // neither has it, the reader gets an empty optional. The map is consulted at each read, so
    // entries added after construction still count.
    ClientOnFakeShell() {
        log.SetEcho(false);
        foundation::PrefsAccess::Override(nullptr, [this](std::string_view path) {
            auto found = assets.find(std::string(path));
            if (found != assets.end()) return std::optional<std::string>(found->second);
            std::ifstream in(std::string(NONOGRAM_TEST_ASSETS) + "/" + std::string(path) + ".json");
            if (!in) return std::optional<std::string>();
            std::stringstream text;
            text << in.rdbuf();
            return std::optional<std::string>(text.str());
        });
    }
    // The client goes first, while the shell it was created on still exists. The override must be
    // cleared because its lambda holds `this`, and the language goes back to unset because a later
    // test relies on starting without one.
    ~ClientOnFakeShell() override {
        Client::Destroy();
        foundation::PrefsAccess::Override(nullptr, nullptr);
        text::Localization::Init(text::LanguageEnum::unkonwn);
    }
    // Fill `assets` before calling this: the catalogue is read on the way, and a text set
    // afterwards is not seen by the checks that follow. One frame is run before the client is
    // expected to be initialised.
    Client& Start() {
        Client* client = Client::Create(shell);
        client->Init([] {});
        engine->RunFrame();
        EXPECT_TRUE(Client::IsInited());
        return *client;
    }
    // Gives the parameters of the latest analytics call, which travel as its second argument. With
    // no call recorded the check fails, and the static empty map keeps the returned reference
    // valid.
    const ShellMap& LastReport() {
        const auto reports = shell.CallsOf("op2");
        EXPECT_FALSE(reports.empty());
        static const ShellMap none;
        return reports.empty() ? none : **reports.back()[1].As<std::shared_ptr<ShellMap>>();
    }

    // Declared first, so it exists before the shell and the constructor body, and is destroyed
    // after the other members.
    std::unique_ptr<platform::Engine> engine = foundation::testing::MakeEngine();
    platform::LogCapture log;
    testing::FakeShell shell;
    std::map<std::string, std::string> assets;
};

// Pins both ends of each group, so an event inserted in the middle shows up as a shift: the level
// milestones fill 16 to 40, which makes 25 handles. A level without a handle of its own, such as
// 31, gives null.
TEST(StatEvents, FiftySevenHandlesInCreationOrder) {
    const auto& all = StatEvent::All();
    ASSERT_EQ(all.size(), 57u);
    EXPECT_EQ(all[0]->_id, "开局");
    EXPECT_EQ(all[15]->_id, "DailyChallenge_Failed");
    EXPECT_EQ(all[16]->_id, "Level_Start_1");
    EXPECT_EQ(all[40]->_id, "Level_Start_300");
    EXPECT_EQ(all[41]->_id, "Ad_Reward_Any_Click");
    EXPECT_EQ(all[56]->_id, "Ad_Is_PageStill_Play");
    EXPECT_EQ(StatEvent::LevelStartMilestone(30), &StatEvent::Level_Start_30);
    EXPECT_EQ(StatEvent::LevelStartMilestone(31), nullptr);
}

// Version 12 with patch 0 gives "12.0". Comparing the keys as a vector pins their order as well as
// their names.
TEST(StatEvents, PkgVersionJoinsVersionAndPatchCodes) {
    const json::JObject config =
        AnalytcsModule::VelGameConfig(12, 0, "app", "udid", "desktop", json::JObject());
    EXPECT_EQ(config["PkgVersion"].AsString(), "12.0");
    EXPECT_EQ(config.Keys(),
              (std::vector<std::string>{"AppID", "UDID", "PkgType", "PkgVersion", "DeviceInfo"}));
}

// An int32 crosses unchanged, an int64 becomes a double, a bool becomes the text "True" and an
// array its JSON text. The entries keep the order in which they were passed, which is why they can
// be checked by index.
TEST_F(ClientOnFakeShell, AnalyticsCleansParametersBeforeTheBridge) {
    Client& client = Start();
    EXPECT_EQ(client.Center()->UserName(), "none");
    StatEvent::Start.Trigger();
    EXPECT_TRUE(LastReport().empty());
    EXPECT_EQ(shell.CallsOf("op2").back()[0].Text(), "开局");

    StatEvent::Level_Success.Trigger(EventParameters{{"LV3", json::JToken(int32_t{95})},
                                                     {"won", json::JToken(true)},
                                                     {"big", json::JToken(int64_t{7})},
                                                     {"list", json::JArray{1}}});
    const ShellMap& map = LastReport();
    ASSERT_EQ(map.size(), 4u);
    EXPECT_EQ(*map[0].second.As<int32_t>(), 95);
    EXPECT_EQ(map[1].second.Text(), "True");
    EXPECT_DOUBLE_EQ(*map[2].second.As<double>(), 7.0);
    EXPECT_EQ(map[3].second.Text(), "[1]");  // not a number: sent as its text

    // One null parameter withholds the whole event: the number of calls stays the same and the log
    // says so.
    const size_t before = shell.CallsOf("op2").size();
    StatEvent::Win.Trigger(EventParameters{{"x", json::JToken()}});
    EXPECT_EQ(shell.CallsOf("op2").size(), before);
    EXPECT_TRUE(log.Contains("not reported"));
}

// Product 2 stands first in the text although its id and order are the higher ones, so a list that
// merely kept the text's order would fail. One payload is empty and the other holds an item, which
// the purchase test expects back.
const char* kTwoProducts =
    R"([{"id":2,"name":"a","payload":[],"info":{},"usPrice":0.99,"cnPrice":6,"order":2},)"
    R"({"id":1,"name":"b","payload":[{"x":1}],"info":{"type":0},"usPrice":1.99,"cnPrice":12,"order":1}])";

TEST_F(ClientOnFakeShell, OfflineCatalogueOrderPricesAndPriceEvents) {
    assets["OfflineIAP"] = kTwoProducts;
    text::Localization::Init(text::LanguageEnum::en);
    Client& client = Start();
    const auto list = client.IAP->GetProductList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ID, 1);
    EXPECT_EQ(list[1].ID, 2);
    EXPECT_EQ(list[0].OtherInfo.ToString(), R"({"productType":0,"desc":"","payType":"test"})");
    EXPECT_EQ(shell.CallsOf("op38").at(0)[0].Text(), R"({"":0})");

    // One reference serves all the price checks below: LocalPrice works out its text at each call,
    // so a change of language or a price from the store shows without fetching the product again.
    const IAPProduct& second = client.IAP->Products.at(2);
    EXPECT_EQ(second.LocalPrice(), "$0.99");
    text::Localization::Init(text::LanguageEnum::zh);
    EXPECT_EQ(second.LocalPrice(), "￥6");
    // A price sent by the store wins over the catalogue's, even with the language still set to
    // Chinese.
    shell.receiver->onEvent("IAP.Update", R"({"":"US$ 1.00"})");
    EXPECT_EQ(second.LocalPrice(), "US$ 1.00");
    shell.receiver->onEvent("IAP.Update", R"({"other":"x"})");  // merged, not replaced
    EXPECT_EQ(second.LocalPrice(), "US$ 1.00");
}

// Before start-up sets a language the price follows the player's stored choice.
TEST_F(ClientOnFakeShell, PricesBeforeALanguageIsSetFollowTheStoredChoice) {
    assets["OfflineIAP"] = kTwoProducts;
    Client& client = Start();
    const IAPProduct& second = client.IAP->Products.at(2);
    EXPECT_EQ(second.LocalPrice(), "$0.99");  // no choice stored
    foundation::EncryptedPrefs::SetString("lang", "zh");
    EXPECT_EQ(second.LocalPrice(), "￥6");
    // The stored choice is still "zh" here, so the dollar price shows that a language set by
    // start-up outranks it.
    text::Localization::Init(text::LanguageEnum::en);
    EXPECT_EQ(second.LocalPrice(), "$0.99");
}

// Buys the same product twice and answers the two orders differently: a reply with text hands over
// the catalogue's payload, an empty one an absent array. Each order carries its own callback
// number as second argument, and the shell must answer with that number.
TEST_F(ClientOnFakeShell, OfflinePurchaseReturnsItsPayloadOrNothing) {
    assets["OfflineIAP"] = kTwoProducts;
    Client& client = Start();
    const IAPProduct product = client.IAP->GetProductList().at(0);
    std::vector<std::string> answers;
    auto keep = [&](const json::JArray& goods) {
        answers.push_back(goods.IsAbsent() ? "nothing" : goods.ToString());
    };
    product.Consumable(keep, false);
    product.Consumable(keep, false);
    const auto orders = shell.CallsOf("op13");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0][0].Text(),
              R"({"id":1,"name":"","storeID":"","uid":")" + client.Center()->UserID() +
                  R"(","usPrice":1.99,"cnPrice":12.0,"count":1,"desc":"","type":0})");
    shell.receiver->onCallback(*orders[0][1].As<int32_t>(), R"({"OrderID":"o"})");
    shell.receiver->onCallback(*orders[1][1].As<int32_t>(), "");
    // A frame has to run between the shell's replies and the check of the answers.
    engine->RunFrame();
    EXPECT_EQ(answers, (std::vector<std::string>{R"([{"x":1}])", "nothing"}));
}

// Three broken texts: one that is not JSON, one that repeats id 1, and one whose product lacks
// usPrice. The repeated id leaves one product, the first; the other two leave none.
TEST_F(ClientOnFakeShell, BadCataloguesLeaveNoProductsAndSendNoPrices) {
    for (const char* text : {
             "not json",
             R"([{"id":1,"name":"a","payload":[],"info":{},"usPrice":1,"cnPrice":1,"order":1},)"
             R"({"id":1,"name":"b","payload":[],"info":{},"usPrice":1,"cnPrice":1,"order":2}])",
             R"([{"id":1,"name":"a","payload":[],"info":{},"cnPrice":1,"order":1}])",
         }) {
        SCOPED_TRACE(text);
        assets["OfflineIAP"] = text;
        // Drops the calls of the round before, so the price calls counted below belong to this
        // text alone.
        shell.calls.clear();
        Client& client = Start();
        // The load stops at the bad order: what came before it stays.
        EXPECT_EQ(client.IAP->Products.size(),
                  std::string(text).find("\"id\":1,\"name\":\"b\"") != std::string::npos ? 1u : 0u);
        const auto prices = shell.CallsOf("op38");
        // A malformed text is an empty list (prices of nothing); a bad order stops the load.
        if (std::string(text) == "not json") {
            ASSERT_EQ(prices.size(), 1u);
            EXPECT_EQ(prices[0][0].Text(), "{}");
        } else {
            EXPECT_TRUE(prices.empty());
        }
        // The next round needs a new client to load its own text. The fixture's destructor calls
        // Destroy once more after the last round.
        Client::Destroy();
    }
}

}  // namespace
}  // namespace client
