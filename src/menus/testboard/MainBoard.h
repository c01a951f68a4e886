// The developer's test panel "UI/TestBoard" (behaviour MainBoard; not the main menu, which is
// Main_Board). No screen of the game opens it: the desktop program's --test-board option does.
// Each button calls one host service through the client and logs every callback it gets:
//
//   ======>>>>>> [Login] <<<<<<====== Callback : {...}
//   ======>>>>>> [Order] <<<<<<====== Callback : [...]      (or "... : Order Failed")
//   ======>>>>>> [Video] <<<<<<====== Finish : {...}
//
// The last line is also shown on the panel, so a developer without a console sees it. A login
// answer is shown without its secrets and identity (LoginAnswerText).
#pragma once

#include <string>
#include <vector>

#include "client/native/NativeDelegate.h"
#include "foundation/ui/UIBehaviour.h"
#include "json/JToken.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Node;
class Text;
}  // namespace platform

namespace menus {

class MainBoard : public foundation::UIBehaviour {
  public:
    static constexpr const char* kScreen = "UI/TestBoard";
    static constexpr const char* kOrderLog = "======>>>>>> [Order] <<<<<<====== Callback : ";

    // Opens the panel as a cover on the screen stack.
    static void Show();
    // A login answer as the panel shows it: the members that tell which login answered and
    // how ("type", "appid", "Status", "Visitor") as they are; every other one (a token, an
    // open id, a user id or name, whatever a host shell adds) by name only, its value
    // "<hidden>" unless it is empty. "none" when there is no answer.
    static std::string LoginAnswerText(const json::JObject& answer);

    void Awake() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    void OnLoginClick();
    // The first product of the refreshed list, bought as a consumable (not online).
    void OnPurchaseClick();
    void OnBannerClick();
    void OnHideBannerClick();
    void OnInterClick();
    void OnVideoClick();
    void OnNativeClick();
    void OnFloatClick();
    void OnHideLayoutClick();
    // The localization test screen, as a cover; its back button comes back here.
    void OnLocalizationClick();

  private:
    struct Binding {
        platform::Ref<platform::Button> MainBoard::*button;
        void (MainBoard::*click)();
    };
    static const std::vector<Binding>& Bindings();

    // Logs and shows one callback line: "======>>>>>> [tag] <<<<<<====== phase : text".
    void Report(const std::string& tag, const std::string& phase, const std::string& text);
    void ReportAnswer(const std::string& tag, const std::string& phase,
                      const json::JObject& answer);
    // A shell listener that reports its answers as `tag` and `phase`.
    client::NativeCallback Listener(std::string tag, std::string phase);

    platform::Ref<platform::Button> loginBtn, purchaseBtn, localizationBtn;
    platform::Ref<platform::Button> bannerBtn, hideBannerBtn, interBtn, videoBtn;
    platform::Ref<platform::Button> nativeBtn, floatBtn, hideLayoutBtn;
    platform::Ref<platform::Node> nativeRect, floatRect;
    platform::Ref<platform::Text> lastCallback;
};

}  // namespace menus
