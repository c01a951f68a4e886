// Purchases of the platform centre's catalogue: the client on the scripted shell, the centre
// on a 127.0.0.1 server.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "../foundation/TestEngine.h"
#include "FakeShell.h"
#include "LocalHttpServer.h"
#include "client/Client.h"
#include "client/VelGameCenter.h"
#include "client/native/NativeModule.h"
#include "client/services/IAPModule.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"

namespace client {
namespace {

using platform::testing::LocalHttpServer;
using platform::testing::SeenRequest;
using platform::testing::ServerReply;

// Drives the real client through loading a catalogue and buying from it, with scripted replies on
// both sides. The fixture points the client at the local server through the shell's init answer,
// and RunUntil alternates engine frames with short waits on the web layer until a condition holds.
// Tests set replies by request path, start the client, then act as the store by answering the
// callback id that op13 received. Counts of seen requests and recorded shell calls show which
// steps ran, so they are taken before an action and compared after it.
const char* kCatalogue =
    R"([{"id":2,"name":"skin","payload":[],"info":{"type":1},"usPrice":1.99,"cnPrice":12,)"
    R"("googlePlayID":"store.skin","order":2},)"
    R"({"id":1,"name":"coins","payload":[[101,500]],"info":{"name":"Coins","desc":"500 coins"},)"
    R"("usPrice":0.99,"cnPrice":6,"googlePlayID":"store.coins","order":1}])";

ServerReply Result(const std::string& r) {
    ServerReply reply;
    reply.body = R"({"R":)" + r + "}";
    return reply;
}

class OnlineCatalogue : public ::testing::Test {
  protected:
    OnlineCatalogue() {
        log.SetEcho(false);
        // Other paths are read from the test assets as path + ".json"; a file that can't be opened
        // gives no value, which differs from a present but empty text.
        foundation::PrefsAccess::Override(nullptr, [](std::string_view path) {
            if (path == "OfflineIAP") return std::optional<std::string>("");  // no packaged list
            std::ifstream in(std::string(NONOGRAM_TEST_ASSETS) + "/" + std::string(path) + ".json");
            if (!in) return std::optional<std::string>();
            std::stringstream text;
            text << in.rdbuf();
            return std::optional<std::string>(text.str());
        });
        SetReply("/order/getlist", Result(kCatalogue));
        SetReply("/order/getpayresult", Result("[]"));
        SetReply("/client/getconfig", Result("{}"));
        // The server's address is known only once it has been constructed, so the init answer is
        // built here and must be in place before Start. It replaces the shell's default answer
        // entirely.
        shell.initAnswer =
            json::JObject{
                {"Config", json::JObject{{"SupportIAP", true}, {"VelGameServer", server.Url("")}}}}
                .ToString();
    }
    // The client goes first, while the engine, shell and server it uses still exist: members are
    // destroyed only after this body. The prefs override is global and would otherwise leak into
    // later tests.
    ~OnlineCatalogue() override {
        Client::Destroy();
        foundation::PrefsAccess::Override(nullptr, nullptr);
    }

    void SetReply(const std::string& target, ServerReply reply) {
        std::lock_guard<std::mutex> lock(mutex);
        replies[target] = std::move(reply);
    }
    size_t SeenCount(const std::string& target) const {
        size_t count = 0;
        for (const SeenRequest& seen : server.Seen()) count += seen.target == target ? 1 : 0;
        return count;
    }
    // Each match overwrites the one before, so the newest request wins; with no match the token
    // stays as constructed.
    json::JToken LastParams(const std::string& target) const {
        json::JToken params;
        for (const SeenRequest& seen : server.Seen())
            if (seen.target == target) params = json::JObject::OptParse(seen.body)["P"];
        return params;
    }
    // Gives up quietly after 300 rounds, so callers must check the outcome themselves. The second
    // test of done skips a needless wait when the frame has just met the condition, and the null
    // test covers the time when no client exists.
    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 300 && !done(); ++i) {
            engine->RunFrame();
            if (!done() && Client::Ins() != nullptr) Client::Ins()->Center()->Web().Wait(0.01);
        }
    }
    Client& Start() {
        Client* client = Client::Create(shell);
        client->Init([] {});
        // Op38 carries the product list for prices, so its first call shows that the catalogue has
        // arrived and been read.
        RunUntil([this] { return !shell.CallsOf("op38").empty(); });
        EXPECT_TRUE(Client::IsInited());
        return *client;
    }

    std::unique_ptr<platform::Engine> engine = foundation::testing::MakeEngine();
    platform::LogCapture log;
    testing::FakeShell shell;
    // The mutex guards replies between SetReply and the server's handler. Both are declared before
    // the server so that they outlive it, since members are destroyed in reverse order.
    std::mutex mutex;
    std::map<std::string, ServerReply> replies;
    LocalHttpServer server{[this](const SeenRequest& request) {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = replies.find(request.target);
        if (found != replies.end()) return found->second;
        ServerReply missing;
        missing.status = 404;
        return missing;
    }};
};

TEST_F(OnlineCatalogue, ComesFromTheCentreWhenThereIsNoPackagedList) {
    Client& client = Start();
    VelGameCenter& center = *client.Center();
    // Compared as text below, so the order of the keys matters as well as their values.
    const std::string identity = json::JObject{
        {"appId", center.AppID()},
        {"pkgType", center.PkgType()},
        {"udid", client.Native->GetDeviceID()},
        {"uid", center.UserID()}}.ToString();
    EXPECT_EQ(SeenCount("/order/getlist"), 1u);
    EXPECT_EQ(LastParams("/order/getlist").ToString(), identity);
    // The pending-results request goes out first but on its own connection: the server may
    // see it after the list it answered.
    RunUntil([this] { return SeenCount("/order/getpayresult") > 0; });
    EXPECT_EQ(SeenCount("/order/getpayresult"), 1u) << "pending results are asked for at start";

    // The list follows "order", not the reply: id 2 comes first in the reply with order 2, yet id
    // 1 with order 1 leads here. The name "Coins" comes from info and wins over the outer "coins".
    const auto list = client.IAP->GetProductList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].ID, 1);
    EXPECT_EQ(list[0].Name, "Coins");
    EXPECT_EQ(list[0].StoreID, "store.coins");
    EXPECT_FALSE(list[0].PayOrder->isOffine);
    EXPECT_EQ(list[1].Type, IAPProductType::NonConsumable);
    const auto prices = shell.CallsOf("op38");
    ASSERT_EQ(prices.size(), 1u);
    // Each store id maps to its product type: coins has no type in info and gets 0, skin has type
    // 1 and is non-consumable.
    EXPECT_EQ(prices[0][0].Text(), R"({"store.coins":0,"store.skin":1})");
}

TEST_F(OnlineCatalogue, AFailingCentreLeavesTheCatalogueEmptyAndAsksTheShellForNoPrices) {
    // Covers two kinds of failure: a failing HTTP status, and a successful status whose body
    // carries an error in "E" instead of a result in "R".
    for (int status : {500, 200}) {
        SCOPED_TRACE(status);
        ServerReply reply;
        reply.status = status;
        reply.body = status == 200 ? R"({"E":"unknown app"})" : "";
        SetReply("/order/getlist", reply);
        // Both passes share one shell, so old calls are dropped to let the op38 check speak for
        // this pass alone.
        shell.calls.clear();
        Client* client = Client::Create(shell);
        client->Init([] {});
        const size_t before = SeenCount("/order/getlist");
        RunUntil([&] { return SeenCount("/order/getlist") > before; });
        // The server having seen the request does not mean the client has handled the reply; these
        // frames give it time to do so.
        engine->RunFrames(10);
        EXPECT_TRUE(client->IAP->Products.empty());
        EXPECT_TRUE(shell.CallsOf("op38").empty());
        Client::Destroy();
    }
}

// One purchase from registration to answer: registration replies to /order/create, storeAnswer is
// the text handed to op13's callback, and payResult replies to /order/getpayresult.
struct PurchaseCase {
    const char* name;
    ServerReply registration;
    std::optional<std::string> storeAnswer;  // none: the shell is never asked
    bool isOnline;
    ServerReply payResult;
    std::string expected;  // "nothing" or the answer's text
    bool reloads;          // the catalogue is asked for again before the answer
};

TEST_F(OnlineCatalogue, PurchasesRegisterTheOrderThenFollowTheStoresAnswer) {
    const std::string order = R"({"orderId":"c-77","id":1,"storeID":"store.coins","count":1})";
    ServerReply refused, broken;
    refused.body = R"({"E":"sold out"})";
    broken.status = 500;
    const std::string paid = R"([{"orderId":"c-77","goods":[[101,500]]}])";
    // The rows follow the flow and stop it one step later each time. Without a registered order
    // the store is not asked; an empty store answer ends the purchase; isOnline gives "[]" without
    // fetching results, even though paid ones are waiting. Only non-empty pay results bring a
    // reload.
    const PurchaseCase cases[] = {
        {"registration refused", refused, std::nullopt, false, Result("[]"), "nothing", false},
        {"registration failed", broken, std::nullopt, false, Result("[]"), "nothing", false},
        {"no order in the registration", Result("[]"), std::nullopt, false, Result("[]"), "nothing",
         false},
        {"store failed", Result(order), "", false, Result(paid), "nothing", false},
        {"settled by the caller", Result(order), R"({"ok":1})", true, Result(paid), "[]", false},
        {"no pay result yet", Result(order), R"({"ok":1})", false, Result("[]"), "[]", false},
        {"pay results", Result(order), R"({"ok":1})", false, Result(paid), paid, true},
        {"pay results unreachable", Result(order), R"({"ok":1})", false, broken, "nothing", false},
    };
    Client& client = Start();
    // The start-up's own ask for pending results may reach the server late; counting starts
    // after it.
    RunUntil([this] { return SeenCount("/order/getpayresult") > 0; });
    // Taken as a copy, so the purchase does not depend on an entry of Products while the loop
    // erases from it and reloads it.
    const IAPProduct product = client.IAP->Products.at(1);
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetReply("/order/create", c.registration);
        SetReply("/order/getpayresult", c.payResult);
        // A reloaded catalogue gains a product, so the answer shows whether it came first.
        SetReply("/order/getlist",
                 Result(std::string(kCatalogue).substr(0, std::string(kCatalogue).size() - 1) +
                        R"(,{"id":3,"name":"new","payload":[],"info":{},"usPrice":1,)"
                        R"("cnPrice":1,"order":3}])"));
        const size_t orders = shell.CallsOf("op13").size();
        const size_t lists = SeenCount("/order/getlist");
        const size_t results = SeenCount("/order/getpayresult");
        // Removes what an earlier row's reload may have added; otherwise a size of 3 would not
        // prove that this row reloaded.
        client.IAP->Products.erase(3);
        std::vector<std::string> answers;
        size_t productsAtAnswer = 0;
        product.Consumable(
            [&](const json::JArray& answer) {
                // An absent answer and an empty array are different outcomes, so absence gets its
                // own word and an empty array stays "[]".
                answers.push_back(answer.IsAbsent() ? "nothing" : answer.ToString());
                productsAtAnswer = client.IAP->Products.size();
            },
            c.isOnline);
        // A purchase either ends early with an answer or reaches the store, and the wait must stop
        // for both. The checks below tell which it was.
        RunUntil([&] { return !answers.empty() || shell.CallsOf("op13").size() > orders; });
        if (c.storeAnswer) {
            const auto calls = shell.CallsOf("op13");
            ASSERT_EQ(calls.size(), orders + 1);
            EXPECT_EQ(calls.back()[0].Text(), order) << "the store gets the registered order";
            // The second argument of op13 is the callback id; answering it plays the store's part.
            shell.receiver->onCallback(*calls.back()[1].As<int32_t>(), *c.storeAnswer);
            RunUntil([&] { return !answers.empty(); });
        }
        // Extra frames let a second, unwanted answer show up before the count is checked.
        engine->RunFrames(3);
        EXPECT_EQ(shell.CallsOf("op13").size(), orders + (c.storeAnswer ? 1 : 0));
        ASSERT_EQ(answers.size(), 1u) << "one answer per purchase";
        EXPECT_EQ(answers[0], c.expected);
        EXPECT_EQ(SeenCount("/order/getlist"), lists + (c.reloads ? 1 : 0));
        if (c.reloads) {
            EXPECT_EQ(productsAtAnswer, 3u);
        }
        // True for the last three rows only. The unreachable row counts too, because the server
        // sees the request even when it replies with 500.
        const bool askedResults = c.storeAnswer && !c.storeAnswer->empty() && !c.isOnline;
        EXPECT_EQ(SeenCount("/order/getpayresult"), results + (askedResults ? 1 : 0));
    }
    // Every row buys the same product with the same count, so the last registration stands for
    // them all.
    const json::JToken registration = LastParams("/order/create");
    const VelGameCenter& center = *client.Center();
    const std::string expected = json::JObject{
        {"appId", center.AppID()},
        {"pkgType", center.PkgType()},
        {"udid", client.Native->GetDeviceID()},
        {"uid", center.UserID()},
        {"id", 1},
        {"storeID", "store.coins"},
        {"count", 1},
        {"otherInfo",
         product.OtherInfo}}.ToString();
    EXPECT_EQ(registration.ToString(), expected);
    EXPECT_EQ(product.OtherInfo.ToString(),
              R"({"productType":0,"desc":"500 coins","payType":"test"})");
}

TEST_F(OnlineCatalogue, PaidResultsReachTheCallerEvenWhenTheCatalogueFailsToReload) {
    Client& client = Start();
    const IAPProduct product = client.IAP->Products.at(2);
    SetReply("/order/create", Result(R"({"orderId":"s-1"})"));
    SetReply("/order/getpayresult", Result(R"([{"orderId":"s-1"}])"));
    ServerReply duplicate =
        Result(R"([{"id":5,"name":"a","payload":[],"info":{},"usPrice":1,"cnPrice":1,"order":1},)"
               R"({"id":5,"name":"b","payload":[],"info":{},"usPrice":1,"cnPrice":1,"order":2}])");
    // Set after Start, so the first load succeeds and only the reload meets the duplicate id.
    SetReply("/order/getlist", duplicate);
    std::vector<std::string> answers;
    product.Consumable(
        [&](const json::JArray& answer) {
            answers.push_back(answer.IsAbsent() ? "nothing" : answer.ToString());
        },
        false);
    RunUntil([&] { return shell.CallsOf("op13").size() == 1; });
    const auto calls = shell.CallsOf("op13");
    ASSERT_EQ(calls.size(), 1u);
    shell.receiver->onCallback(*calls[0][1].As<int32_t>(), R"({"ok":1})");
    RunUntil([&] { return !answers.empty(); });
    // As above, leaves time for a second answer, which would make the vector longer than the
    // single entry expected.
    engine->RunFrames(3);
    EXPECT_EQ(answers, (std::vector<std::string>{R"([{"orderId":"s-1"}])"}));
    // Proves that the reload was really tried and rejected, so the answer above did not simply
    // skip it.
    EXPECT_TRUE(log.Contains("holds id 5 twice"));
}

}  // namespace
}  // namespace client
