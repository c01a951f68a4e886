// "UI/TRPass": the account screen of the maker's account service, opened as an overlay.
// Panels: sign-in (user name and password, or as a visitor), registration, password reset
// (a QR code of the reset page in TV mode), legal-name registration, and "about" (game name,
// version, feedback, terms and privacy). A login listener given to Show is called exactly
// once: with the login result when the player signed in and the screen closed, or with none
// when the screen closed any other way.
//
//   TRPassUI::Show(config.TarnAppID, [](const json::JObject& result) { ... },
//                  TRPassUIType::Login, nullptr);
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/login/QRPicture.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIStack.h"
#include "json/JToken.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Image;
class InputField;
class Node;
class Text;
class Toggle;
}  // namespace platform

namespace client {

enum class TRPassUIType {
    UserAgreement = 0,
    Login = 1,
    Register = 2,
    FindPassword = 3,
    BindCard = 4,
    About = 5
};

class TRPassUI : public foundation::TypedUIBehaviour<TRPassUI> {
  public:
    static constexpr const char* kScreen = "UI/TRPass";
    using LoginListener = std::function<void(const json::JObject& result)>;
    using ScreenListener = std::function<void(TRPassUI* screen)>;

    // Sets the service's app id and opens the screen on the `type` panel; `onCallBack`, when
    // given, receives the screen once it is open. None (and a log line) without a menu stack.
    static foundation::UIGroupPtr Show(const std::string& appID, LoginListener onLogin,
                                       TRPassUIType type, ScreenListener onCallBack);

    void OnUIShowArgs(const std::string& appID, const LoginListener& onLogin, TRPassUIType type,
                      const ScreenListener& callback);
    void OnUIClose() override;

    void SetData();
    void ShowUI(TRPassUIType type);

    // Button handlers.
    void ShowLogin();
    void ShowRegister();
    void ShowFindPassword();
    void DoQuickLogin();
    void DoLogin();
    void DoRegister();
    void DoFindPassword();
    void DoBindCard();
    void DoFeedBack();
    void DoTerms();
    void DoPrivacy();
    void DoClose();
    void HideFeedBackBtn();

    // The login and registration answers.
    void ReqCallback(const json::JObject& data);

    TRPassUIType UIType() const { return uiType; }
    const json::JObject& LoginData() const { return loginData; }
    const QRPicture& ResetPageCode() const { return resetCode_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    struct Handler {
        const char* name;
        void (TRPassUI::*method)();
        std::vector<platform::Ref<platform::Node>> buttons;
    };
    void OnBound(bool bound);
    void CloseOwnGroup();
    void FitLoginCard(bool withResetLink);
    void ShowResetPageCode();
    // Answers reach the screen only while it is still open (and the same opening).
    std::function<void(const json::JObject&)> AnswerToThisOpening();

    LoginListener OnLogin;
    platform::Ref<platform::Node> goLogin;
    platform::Ref<platform::Node> goRegister;
    platform::Ref<platform::Node> goFindPassword;
    platform::Ref<platform::Node> goBindCard;
    platform::Ref<platform::Node> goAbout;
    platform::Ref<platform::Node> goFindPasswordButton;
    platform::Ref<platform::Node> goArgeementTip;
    platform::Ref<platform::Node> goFeedBackBtn;
    platform::Ref<platform::InputField> inpLoginUserName;
    platform::Ref<platform::InputField> inpLoginPassword;
    platform::Ref<platform::InputField> inpRegisterUserName;
    platform::Ref<platform::InputField> inpRegisterPassword;
    platform::Ref<platform::InputField> inpRegisterCheck;
    platform::Ref<platform::InputField> inpCardName;
    platform::Ref<platform::InputField> inpCardID;
    platform::Ref<platform::Image> imgQRCode;
    platform::Ref<platform::Text> txtTip;
    platform::Ref<platform::Text> txtVersion;
    platform::Ref<platform::Toggle> togLoginCheck;
    platform::Ref<platform::Toggle> togRegiserCheck;
    std::vector<platform::Ref<platform::Node>> goCNs;
    std::vector<platform::Ref<platform::Node>> goENs;
    std::string username;
    std::string password;
    json::JObject loginData = nullptr;
    TRPassUIType uiType = TRPassUIType::Login;

    // Canvas units between the sign-in card's last two rows.
    static constexpr float kLoginRowGap = 24;
    float loginCardHeight_ = -1;  // as the template made it, read on first use
    std::vector<Handler> handlers_;
    QRPicture resetCode_;
    int opening_ = 0;
    int requestsOut_ = 0;  // of this opening, not yet answered
};

}  // namespace client
