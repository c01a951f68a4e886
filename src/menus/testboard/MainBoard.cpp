/*
 * Wires a test panel's buttons to the client's login, purchase and ad services and writes their
 * answers to the log and a label. One table pairs button fields with click handlers; Awake adds
 * listeners from it and OnDestroy removes the same ones. Service handlers look up the client on
 * every click and do nothing if it or the needed module is null. Callbacks hold a Ref to the panel
 * instead of a bare pointer, test it when the answer comes, and normally end in Report.
 */
#include "menus/testboard/MainBoard.h"

#include <algorithm>
#include <vector>

#include "client/Client.h"
#include "client/services/AdsModule.h"
#include "client/services/IAPModule.h"
#include "client/services/LoginModule.h"
#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace menus {

namespace {

constexpr const char* kLocalizationScreen = "UI/LocalizationBoard";

// Answers of the shell arrive a frame later; by then the panel may have closed.
using Self = platform::Ref<MainBoard>;

// A missing client is logged here, so callers just return on null. A missing service module is
// tested by the callers themselves and leaves no log line.
client::Client* LiveClient() {
    client::Client* c = client::Client::Ins();
    if (c == nullptr) foundation::Log("test panel: there is no client to call");
    return c;
}

std::string AnswerText(const json::JToken& answer) {
    return answer.IsAbsent() ? std::string("none") : answer.ToString();
}

// Only null and "" count as empty. Values such as 0 or false do not, so LoginAnswerText hides them
// like any other unlisted value.
bool IsEmptyValue(const json::JToken& value) {
    return value.IsNull() || (value.IsString() && value.OptString().empty());
}

}  // namespace

// Works from a list of names to show, so a member that is new in the answer is hidden until its
// name is added. For example {"type":1,"token":"abc","openid":""} becomes
// {"type":1,"token":"<hidden>","openid":""}.
std::string MainBoard::LoginAnswerText(const json::JObject& answer) {
    if (!answer.IsObject()) return AnswerText(answer);
    // Names are compared exactly, including case: "Status" is shown, "status" would be hidden.
    static const std::vector<std::string> shown = {"type", "appid", "Status", "Visitor"};
    json::JObject logged;
    for (const std::string& name : answer.Keys()) {
        const json::JToken value = answer[name];
        const bool keep = std::find(shown.begin(), shown.end(), name) != shown.end();
        // An empty value stays as it is, so the reader can tell a member that came without a value
        // from one that was hidden.
        logged.Add(name, keep || IsEmptyValue(value) ? value : json::JToken("<hidden>"));
    }
    return logged.ToString();
}

void MainBoard::Show() {
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr) {
        foundation::Log("MainBoard.Show: there is no menu module in the scene");
        return;
    }
    menu->Cover({kScreen}, false);
}

// The table holds pointers to members, not to one panel's buttons, so a single static copy serves
// every instance. A new button needs a row here as well as its entry in DeclareFields.
const std::vector<MainBoard::Binding>& MainBoard::Bindings() {
    static const std::vector<Binding> bindings = {
        {&MainBoard::loginBtn, &MainBoard::OnLoginClick},
        {&MainBoard::purchaseBtn, &MainBoard::OnPurchaseClick},
        {&MainBoard::localizationBtn, &MainBoard::OnLocalizationClick},
        {&MainBoard::bannerBtn, &MainBoard::OnBannerClick},
        {&MainBoard::hideBannerBtn, &MainBoard::OnHideBannerClick},
        {&MainBoard::interBtn, &MainBoard::OnInterClick},
        {&MainBoard::videoBtn, &MainBoard::OnVideoClick},
        {&MainBoard::nativeBtn, &MainBoard::OnNativeClick},
        {&MainBoard::floatBtn, &MainBoard::OnFloatClick},
        {&MainBoard::hideLayoutBtn, &MainBoard::OnHideLayoutClick},
    };
    return bindings;
}

// Binding by reference reads the panel's own field; a button that is not set is skipped, so a
// layout without it still works.
void MainBoard::Awake() {
    for (const Binding& binding : Bindings()) {
        if (auto& button = this->*binding.button) button->onClick.AddListener(this, binding.click);
    }
}

// Removal names the same panel and handler pair that Awake registered. Both walk the same table,
// which keeps the two in step.
void MainBoard::OnDestroy() {
    for (const Binding& binding : Bindings()) {
        if (auto& button = this->*binding.button) {
            button->onClick.RemoveListener(this, binding.click);
        }
    }
}

// Each string repeats its member's name, but the compiler does not tie the two together: after
// renaming a member, look at its string too.
void MainBoard::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("loginBtn", loginBtn);
    f.ComponentField("purchaseBtn", purchaseBtn);
    f.ComponentField("localizationBtn", localizationBtn);
    f.ComponentField("bannerBtn", bannerBtn);
    f.ComponentField("hideBannerBtn", hideBannerBtn);
    f.ComponentField("interBtn", interBtn);
    f.ComponentField("videoBtn", videoBtn);
    f.ComponentField("nativeBtn", nativeBtn);
    f.ComponentField("floatBtn", floatBtn);
    f.ComponentField("hideLayoutBtn", hideLayoutBtn);
    f.NodeField("nativeRect", nativeRect);
    f.NodeField("floatRect", floatRect);
    f.ComponentField("lastCallback", lastCallback);
}

// The log is written first and does not depend on the label, so a panel without lastCallback still
// leaves a trace. The label is overwritten each time and keeps just the newest line.
void MainBoard::Report(const std::string& tag, const std::string& phase, const std::string& text) {
    const std::string line = "======>>>>>> [" + tag + "] <<<<<<====== " + phase + " : " + text;
    foundation::Log(line);
    if (lastCallback) lastCallback->SetText(line);
}

void MainBoard::ReportAnswer(const std::string& tag, const std::string& phase,
                             const json::JObject& answer) {
    Report(tag, phase, AnswerText(answer));
}

// Takes the strings by value and moves them into the callback, which outlives this call. Once the
// panel is gone the answer is dropped without a log line, unlike login and purchase answers.
client::NativeCallback MainBoard::Listener(std::string tag, std::string phase) {
    // An answer arriving after the panel is gone has no panel to report on.
    return [self = Self(this), tag = std::move(tag),
            phase = std::move(phase)](const json::JObject& answer) {
        if (self) self->ReportAnswer(tag, phase, answer);
    };
}

void MainBoard::OnLoginClick() {
    client::Client* c = LiveClient();
    if (c == nullptr || c->Login == nullptr) return;
    Self self(this);
    c->Login->Login(false, [self](const json::JObject& result) {
        // The text is masked before the panel is tested, so both branches below print the same
        // filtered form.
        const std::string text = LoginAnswerText(result);
        if (MainBoard* board = self.Get()) {
            board->Report("Login", "Callback", text);
        } else {
            foundation::Log("======>>>>>> [Login] <<<<<<====== Callback : " + text);
        }
    });
}

// Runs in two asynchronous steps: refresh the product list, then order its first product. Both
// callbacks carry the Ref, as the panel may close during either wait.
void MainBoard::OnPurchaseClick() {
    client::Client* c = LiveClient();
    if (c == nullptr || c->IAP == nullptr) return;
    Self self(this);
    c->IAP->UpdateProducts([self] {
        // The client is looked up again because the pointer tested at the click may be out of date
        // when the refresh answers. A client or module that has gone gives an empty list.
        client::Client* now = client::Client::Ins();
        const std::vector<client::IAPProduct> products = now != nullptr && now->IAP != nullptr
                                                             ? now->IAP->GetProductList()
                                                             : std::vector<client::IAPProduct>{};
        // Shared by the empty list and the real order, so both endings are reported in the same
        // form.
        auto answer = [self](const json::JArray& goods) {
            const std::string text =
                goods.IsAbsent() ? std::string("Order Failed") : goods.ToString();
            if (MainBoard* board = self.Get()) {
                board->Report("Order", "Callback", text);
            } else {
                // kOrderLog spells out the prefix that Report builds from "Order" and "Callback";
                // a change of Report's layout has to be repeated there.
                foundation::Log(kOrderLog + text);
            }
        };
        if (products.empty()) {
            foundation::Log("test panel: the product list is empty");
            answer(json::JArray());
            return;
        }
        // The return above guarantees that there is a first product. The order goes ahead even if
        // the panel has closed since the click; only the reporting differs.
        products.front().Consumable(answer, false);
    });
}

void MainBoard::OnBannerClick() {
    client::Client* c = LiveClient();
    if (c == nullptr || c->Ads == nullptr) return;
    // One request gets two listeners, and the phase in the logged line tells which of them
    // answered.
    c->Ads->ShowBanner("Banner", Listener("Banner", "Start"), Listener("Banner", "Finish"));
}

void MainBoard::OnHideBannerClick() {
    client::Client* c = LiveClient();
    if (c == nullptr || c->Ads == nullptr) return;
    c->Ads->HideBanner();
    // HideBanner is given no listener, so "asked" records that the request was made, not that the
    // banner has gone.
    Report("Banner", "Hide", "asked");
}

void MainBoard::OnInterClick() {
    client::Client* c = LiveClient();
    if (c == nullptr || c->Ads == nullptr) return;
    c->Ads->ShowInter("Inter", Listener("Inter", "Start"), Listener("Inter", "Finish"));
}

void MainBoard::OnVideoClick() {
    client::Client* c = LiveClient();
    if (c == nullptr || c->Ads == nullptr) return;
    c->Ads->ShowVideo("Video", Listener("Video", "Start"), Listener("Video", "Finish"));
}

void MainBoard::OnNativeClick() {
    client::Client* c = LiveClient();
    if (c == nullptr || c->Ads == nullptr) return;
    c->Ads->ShowNative(nativeRect.Get(), "Native");
    Report("Native", "Show", "asked");
}

void MainBoard::OnFloatClick() {
    client::Client* c = LiveClient();
    if (c == nullptr || c->Ads == nullptr) return;
    c->Ads->ShowFloat(floatRect.Get(), "Float");
    Report("Float", "Show", "asked");
}

// Both hide requests are reported, but the label ends on the Float line; the Native line remains
// in the log alone.
void MainBoard::OnHideLayoutClick() {
    client::Client* c = LiveClient();
    if (c == nullptr || c->Ads == nullptr) return;
    c->Ads->HideNative();
    Report("Native", "Hide", "asked");
    c->Ads->HideFloat();
    Report("Float", "Hide", "asked");
}

// Needs the menu module and not the client, so this button works even when there is no client.
void MainBoard::OnLocalizationClick() {
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr) {
        foundation::Log("test panel: there is no menu module to open the texts on");
        return;
    }
    menu->Cover({kLocalizationScreen}, false);
}

}  // namespace menus
