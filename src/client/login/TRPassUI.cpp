/*
 * Runs the account screen: five panels on one overlay, of which ShowUI turns on the one wanted.
 * Show opens it, OnUIShowArgs takes the listener, and SetData fills the fields. Button handlers
 * check the input and call TRPassLogin; the answer returns through ReqCallback or OnBound, which
 * move on to the next panel or close. The listener is cleared before it is called, so DoClose and
 * OnUIClose cannot both answer it. opening_ marks answers from an earlier opening as stale, and
 * requestsOut_ holds the back key while a request runs.
 */
#include "client/login/TRPassUI.h"

#include "client/ClientConfig.h"
#include "client/ClientContext.h"
#include "client/ClientTexts.h"
#include "client/login/ScreenBackKey.h"
#include "client/login/TRPassChecks.h"
#include "client/login/TRPassLogin.h"
#include "client/native/NativeModule.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "text/Localization.h"
#include "text/LocalizedUtil.h"

namespace client {

namespace {

// Points into the live client and is null without one, so it is fetched afresh for each use and
// not stored.
const ClientConfig* Config() {
    ClientContext* client = ClientContext::Live();
    return client != nullptr ? &client->GetConfig() : nullptr;
}

bool TVMode() {
    const ClientConfig* config = Config();
    return config != nullptr && config->TVMode;
}

// Builds for the stores named "base" and "google" carry neither the QR password reset nor
// the publisher's agreement notice.
bool StoreBuildWithoutExtras() {
    const ClientConfig* config = Config();
    const std::string name = config != nullptr ? config->TypeName : std::string();
    // A substring test: a longer type name that contains one of the words matches too. With no
    // live client the name is empty and the answer is false.
    return name.find("base") != std::string::npos || name.find("google") != std::string::npos;
}

void OpenPage(const std::string& url) {
    ClientContext* client = ClientContext::Live();
    if (url.empty()) {
        platform::Log("TRPassUI: the page has no address in this build");
        return;
    }
    if (NativeModule* native = client != nullptr ? client->GetNative() : nullptr) {
        native->OpenNativeView(url);
    }
}

std::string TextOf(const platform::Ref<platform::InputField>& field) {
    // A field not set in the layout reads as empty, so the checks report missing input instead of
    // the handler failing on a null reference.
    return field ? field->GetText() : std::string();
}

void SetActive(const platform::Ref<platform::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

}  // namespace

foundation::UIGroupPtr TRPassUI::Show(const std::string& appID, LoginListener onLogin,
                                      TRPassUIType type, ScreenListener onCallBack) {
    TRPassLogin::SetAppID(appID);
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr) {
        platform::Log("TRPassUI.Show: there is no menu stack to open the account screen on");
        // The listener is told even when nothing can open, so the caller is not left waiting for
        // an answer.
        if (onLogin) onLogin(json::JObject(nullptr));
        return nullptr;
    }
    // The values in the second list are handed to OnUIShowArgs and must keep the order of its
    // parameters.
    return menu->Overlay({kScreen}, {appID, std::move(onLogin), type, std::move(onCallBack)});
}

void TRPassUI::DeclareFields(platform::FieldVisitor& f) {
    f.NodeField("goLogin", goLogin);
    f.NodeField("goRegister", goRegister);
    f.NodeField("goFindPassword", goFindPassword);
    f.NodeField("goBindCard", goBindCard);
    f.NodeField("goAbout", goAbout);
    f.NodeField("goFindPasswordButton", goFindPasswordButton);
    f.NodeField("goArgeementTip", goArgeementTip);
    f.NodeField("goFeedBackBtn", goFeedBackBtn);
    f.ComponentField("inpLoginUserName", inpLoginUserName);
    f.ComponentField("inpLoginPassword", inpLoginPassword);
    f.ComponentField("inpRegisterUserName", inpRegisterUserName);
    f.ComponentField("inpRegisterPassword", inpRegisterPassword);
    f.ComponentField("inpRegisterCheck", inpRegisterCheck);
    f.ComponentField("inpCardName", inpCardName);
    f.ComponentField("inpCardID", inpCardID);
    f.ComponentField("imgQRCode", imgQRCode);
    f.ComponentField("txtTip", txtTip);
    f.ComponentField("txtVersion", txtVersion);
    f.ComponentField("togLoginCheck", togLoginCheck);
    f.ComponentField("togRegiserCheck", togRegiserCheck);
    f.NodeListField("goCNs", goCNs);
    f.NodeListField("goENs", goENs);
    // The buttons of each handler, by the handler's name.
    if (handlers_.empty()) {
        handlers_ = {{"ShowLogin", &TRPassUI::ShowLogin, {}},
                     {"ShowRegister", &TRPassUI::ShowRegister, {}},
                     {"ShowFindPassword", &TRPassUI::ShowFindPassword, {}},
                     {"DoQuickLogin", &TRPassUI::DoQuickLogin, {}},
                     {"DoLogin", &TRPassUI::DoLogin, {}},
                     {"DoRegister", &TRPassUI::DoRegister, {}},
                     {"DoFindPassword", &TRPassUI::DoFindPassword, {}},
                     {"DoBindCard", &TRPassUI::DoBindCard, {}},
                     {"DoFeedBack", &TRPassUI::DoFeedBack, {}},
                     {"DoTerms", &TRPassUI::DoTerms, {}},
                     {"DoPrivacy", &TRPassUI::DoPrivacy, {}},
                     {"DoClose", &TRPassUI::DoClose, {}},
                     {"HideFeedBackBtn", &TRPassUI::HideFeedBackBtn, {}}};
    }
    // The handler's name doubles as the field name of its button list, so renaming one here means
    // renaming it in the layout data as well.
    for (Handler& handler : handlers_) f.NodeListField(handler.name, handler.buttons);
}

void TRPassUI::Awake() {
    for (Handler& handler : handlers_) {
        for (const auto& node : handler.buttons) {
            auto* button = node ? node->GetComponent<platform::Button>() : nullptr;
            // One bad node is logged and passed over; the remaining buttons are still connected.
            if (button == nullptr) {
                platform::Log(std::string("TRPassUI: a node for ") + handler.name +
                              " is not a button");
                continue;
            }
            button->onClick.AddListener(this, handler.method);
        }
    }
}

void TRPassUI::OnDestroy() {
    // Mirrors Awake with the same pairs of object and method, so no button keeps a listener that
    // points to a destroyed screen.
    for (Handler& handler : handlers_) {
        for (const auto& node : handler.buttons) {
            auto* button = node ? node->GetComponent<platform::Button>() : nullptr;
            if (button != nullptr) button->onClick.RemoveListener(this, handler.method);
        }
    }
}

void TRPassUI::OnUIShowArgs(const std::string& /*appID*/, const LoginListener& onLogin,
                            TRPassUIType type, const ScreenListener& callback) {
    // A new number makes answers to requests of an earlier opening stale; AnswerToThisOpening and
    // DoBindCard compare against it.
    ++opening_;
    OnLogin = onLogin;
    // Starts as null, so closing without a login reports null and not the result of the previous
    // opening.
    loginData = json::JObject(nullptr);
    uiType = type;
    // The callback gets the screen before SetData runs, so texts it puts into the login fields are
    // overwritten by the saved ones.
    if (callback) callback(this);
    SetData();
}

void TRPassUI::SetData() {
    SetActive(goLogin, false);
    SetActive(goRegister, false);
    SetActive(goFindPassword, false);
    SetActive(goAbout, false);
    const ClientConfig* config = Config();
    // The reset link needs a live configuration, the QR switch and a build outside the excluded
    // stores. The same value then decides the height of the card.
    const bool resetLink = config != nullptr && config->SupportQRCode && !StoreBuildWithoutExtras();
    SetActive(goFindPasswordButton, resetLink);
    FitLoginCard(resetLink);
    if (txtTip) {
        txtTip->GetNode()->SetActive(TVMode());
        txtTip->SetText(TRPassLogin::LoginTip);
    }
    if (txtVersion) {
        const std::string version = config != nullptr ? config->Version.value_or("") : "";
        txtVersion->SetText(version);
    }
    const bool chinese = text::Localization::CurrentLanguageName() == "zh";
    for (const auto& node : goCNs) SetActive(node, chinese);
    for (const auto& node : goENs) SetActive(node, !chinese);
    username = TRPassLogin::Username();
    password = TRPassLogin::Password();
    // The saved values are filled in without raising the fields' change events, since the player
    // did not type them.
    if (inpLoginUserName) inpLoginUserName->SetTextWithoutNotify(username);
    if (inpLoginPassword) inpLoginPassword->SetTextWithoutNotify(password);
    // Comes last: the panels were turned off above, and this turns on the one asked for.
    ShowUI(uiType);
}

void TRPassUI::FitLoginCard(bool withResetLink) {
    // The password-reset link is the last row of the sign-in card: without it the card ends
    // at the row above, so no empty band is left at its foot.
    if (!goLogin || !goFindPasswordButton || goFindPasswordButton->Parent() != goLogin.Get()) {
        return;
    }
    platform::RectTransform card = goLogin->GetRectTransform();
    // The designed height is remembered once, with a negative value meaning not yet measured.
    // Measuring again would start from an already shortened card: with a card of 500, a link of 40
    // and a gap of 10, say, the first pass gives 450 and a second would give 400.
    if (loginCardHeight_ < 0) loginCardHeight_ = card.sizeDelta.y;
    const platform::RectTransform& link = goFindPasswordButton->GetRectTransform();
    card.sizeDelta.y =
        withResetLink ? loginCardHeight_ : loginCardHeight_ - link.sizeDelta.y - kLoginRowGap;
    goLogin->SetRectTransform(card);
}

void TRPassUI::ShowUI(TRPassUIType type) {
    uiType = type;
    // Both toggles go back to the saved agreement on every change of panel, so a tick that was not
    // saved yet does not carry over from login to registration.
    const bool agreed = TRPassLogin::UserAgree();
    if (togLoginCheck) togLoginCheck->SetIsOnWithoutNotify(agreed);
    if (togRegiserCheck) togRegiserCheck->SetIsOnWithoutNotify(agreed);
    // Each panel is compared with the one type, so showing a panel also hides the other four.
    SetActive(goLogin, type == TRPassUIType::Login);
    SetActive(goRegister, type == TRPassUIType::Register);
    SetActive(goFindPassword, type == TRPassUIType::FindPassword);
    SetActive(goBindCard, type == TRPassUIType::BindCard);
    SetActive(goAbout, type == TRPassUIType::About);
}

void TRPassUI::ShowLogin() {
    ShowUI(TRPassUIType::Login);
}

void TRPassUI::ShowRegister() {
    ShowUI(TRPassUIType::Register);
    SetActive(goArgeementTip, !StoreBuildWithoutExtras());
}

void TRPassUI::ShowFindPassword() {
    ShowUI(TRPassUIType::FindPassword);
    ShowResetPageCode();
}

void TRPassUI::ShowResetPageCode() {
    // resetCode_ keeps its picture between calls, so coming back to this panel does not draw the
    // same code again.
    if (imgQRCode) resetCode_.Show(*imgQRCode, TRPassLogin::FindPassword());
}

// Wraps ReqCallback for one request. The callback holds a reference that can be tested and the
// opening number instead of a bare pointer, because the answer may come after the screen has
// closed or reopened. Sent in opening 3, closed (4) and shown again (5), it finds 5 instead of 3
// and leaves the new opening alone.
std::function<void(const json::JObject&)> TRPassUI::AnswerToThisOpening() {
    platform::Ref<platform::Component> self(this);
    const int opening = opening_;
    // Counted before the request is sent, since a refused request is answered before the sending
    // call returns.
    ++requestsOut_;
    return [self, opening](const json::JObject& data) {
        auto* screen = static_cast<TRPassUI*>(self.Get());
        if (screen == nullptr || screen->opening_ != opening) {
            // The screen closed while the request was out: nobody else hides the indicator.
            ClientTexts::Wait(false);
            return;
        }
        // Lowered for a current answer only: OnUIClose has already set the count to zero for stale
        // ones, and another step down would make it negative.
        --screen->requestsOut_;
        screen->ReqCallback(data);
    };
}

// The visitor login and the registration show the waiting indicator themselves; showing it
// here as well would leave it up after the one hide of the answer.
void TRPassUI::DoQuickLogin() {
    TRPassLogin::QuickLogin(AnswerToThisOpening());
}

void TRPassUI::DoLogin() {
    const std::string name = TextOf(inpLoginUserName);
    const std::string secret = TextOf(inpLoginPassword);
    // A missing toggle counts as not agreed, so the login is refused.
    const bool agreed = togLoginCheck && togLoginCheck->IsOn();
    if (auto failed = TRPassChecks::DoLogin(agreed, name, secret)) {
        ClientTexts::Tip(text::LocalizedUtil::T(*failed));
        return;
    }
    username = name;
    password = secret;
    // Login shows no indicator of its own. It goes up after the checks, so that a refused input
    // does not leave it on screen.
    ClientTexts::Wait(true);
    TRPassLogin::Login(username, password, AnswerToThisOpening());
}

void TRPassUI::DoRegister() {
    const std::string name = TextOf(inpRegisterUserName);
    const std::string secret = TextOf(inpRegisterPassword);
    const std::string repeated = TextOf(inpRegisterCheck);
    const bool agreed = togRegiserCheck && togRegiserCheck->IsOn();
    if (auto failed = TRPassChecks::DoRegister(agreed, name, secret, repeated)) {
        ClientTexts::Tip(text::LocalizedUtil::T(*failed));
        return;
    }
    TRPassLogin::Register(name, secret, AnswerToThisOpening());
}

void TRPassUI::DoBindCard() {
    const std::string name = TextOf(inpCardName);
    const std::string number = TextOf(inpCardID);
    // These messages are the service's own and stay in Chinese in every language.
    if (auto failed = TRPassChecks::DoBindCard(name, number)) {
        ClientTexts::Tip(*failed);
        return;
    }
    platform::Ref<platform::Component> self(this);
    const int opening = opening_;
    ++requestsOut_;
    TRPassLogin::BindCard(name, number, [self, opening](bool bound) {
        auto* screen = static_cast<TRPassUI*>(self.Get());
        // A stale answer needs no further work: TRPassLogin::BindCard has hidden the indicator
        // before calling back.
        if (screen == nullptr || screen->opening_ != opening) return;
        --screen->requestsOut_;
        screen->OnBound(bound);
    });
}

void TRPassUI::ReqCallback(const json::JObject& data) {
    ClientTexts::Wait(false);
    TRPassLogin::SetUserAgree(true);
    if (data.IsAbsent()) return;  // the failure was already told
    // Kept until DoClose hands it to the listener. If the player leaves the BindCard panel with
    // the back key, the login is still reported as successful.
    loginData = data;
    // An account that already has its legal name registered is finished here; any other goes on to
    // the BindCard panel.
    if (TRPassLogin::isBindCard()) {
        DoClose();
    } else {
        ShowUI(TRPassUIType::BindCard);
    }
}

void TRPassUI::OnBound(bool bound) {
    if (!bound) return;  // the service's reason is already in the banner; the panel stays
    ClientTexts::Tip("实名注册成功");
    DoClose();
}

void TRPassUI::DoFindPassword() {
    // In TV mode the address appears as a QR code on this screen; otherwise the page itself is
    // opened.
    if (TVMode()) {
        ShowFindPassword();
    } else {
        OpenPage(TRPassLogin::FindPassword());
    }
}

void TRPassUI::DoFeedBack() {
    const ClientConfig* config = Config();
    // An unset address becomes an empty string, which OpenPage logs without opening anything.
    OpenPage(config != nullptr ? config->FeedbackURL.value_or("") : std::string());
}

void TRPassUI::DoTerms() {
    OpenPage(TRPassLogin::UserAgreement());
}

void TRPassUI::DoPrivacy() {
    OpenPage(TRPassLogin::PrivacyPage());
}

void TRPassUI::HideFeedBackBtn() {
    SetActive(goFeedBackBtn, false);
}

// Reports first and closes afterwards. The listener gets loginData, which is null unless a login
// succeeded, and OnUIClose then finds OnLogin empty and does not report a second time.
void TRPassUI::DoClose() {
    if (OnLogin) {
        // Cleared before the call, so a listener that closes the screen is not called again.
        LoginListener listener = std::move(OnLogin);
        OnLogin = nullptr;
        listener(loginData);
    }
    CloseOwnGroup();
}

void TRPassUI::CloseOwnGroup() {
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr) return;
    // Normally the screen is the top group and this is one step back; anything opened above
    // it (a QR dialog) goes with it rather than the screen staying open under a closed dialog.
    auto holdsScreen = [this, menu] {
        for (const auto& page : menu->Pages) {
            for (const auto& group : page->Groups) {
                for (const foundation::UIItem& item : group->Items) {
                    if (item.Instance.Get() == GetNode()) return true;
                }
            }
        }
        return false;
    };
    // The search comes before each step, so nothing is closed if the listener already closed the
    // screen, and one dialog above it takes two steps. The limit of 64 ends the loop should Back
    // leave the screen in place.
    for (size_t guard = 0; guard < 64 && holdsScreen(); ++guard) menu->Back(true);
}

void TRPassUI::OnUIClose() {
    // Makes answers still under way stale, whichever way the screen was closed. The count starts
    // again at zero, because those answers will not lower it.
    ++opening_;
    requestsOut_ = 0;
    // Still set when the screen was closed by something other than DoClose; the listener then gets
    // null, even if a login had succeeded.
    if (OnLogin) {
        LoginListener listener = std::move(OnLogin);
        OnLogin = nullptr;
        listener(json::JObject(nullptr));
    }
    TypedUIBehaviour<TRPassUI>::OnUIClose();
}

void TRPassUI::Update() {
    // While a request is out the waiting indicator is up and the back key waits with it, as
    // the other screens' back buttons do; the answer (or its time-out) comes in any case.
    if (requestsOut_ > 0) return;
    if (TakeBackKey(*this)) DoClose();
}

}  // namespace client
