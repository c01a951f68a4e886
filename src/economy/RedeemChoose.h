// The redeem-code panel "UI/RedeemChoose", a slide-in panel of the settings dialog: the player
// types a code, the platform centre ("Client.UseRedeemCode") answers with the rewards, and each
// is added to the items held. The panel slides in from the right when shown and out when done.
//
// The centre's answer is a JSON array of [item type, amount] pairs. A pair that cannot be read
// (not a pair of whole numbers, or an item type the game does not know) is logged and skipped;
// the rest are given. An answer that is not an array is logged and gives nothing, but the code
// was accepted, so the panel still clears and closes. A refusal or a failed request shows the
// text the centre or the network gave, and the entry keeps the code so it can be sent again.
//
//   {"template": "UI/RedeemChoose", "name": "Redeem", "active": false}   // in a dialog
#pragma once

#include <string>

#include "json/JToken.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"

namespace platform {
class Button;
class InputField;
}  // namespace platform

namespace economy {

class RedeemChoose : public platform::Component {
  public:
    static constexpr const char* kApi = "Client.UseRedeemCode";
    static constexpr const char* kLang = "en_US";
    static constexpr double kSlideSeconds = 0.5;
    static constexpr platform::Vec2 kShownAt{0, 72};

    platform::Ref<platform::InputField> InputField;

    void OnClickOk();
    void GetRedeemReward(const std::string& code);
    void OnClickBack();
    void ClearInputFiled();
    // The centre's answer (also the request's callback).
    void OnRedeemAnswer(const std::string& netErr, const std::string& err, const json::JToken& ret);
    // Whether a request is on its way (a second OK meanwhile sends nothing).
    bool Waiting() const { return waiting_; }

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Slide(platform::Vec2 to, bool hideAtEnd);

    platform::Ref<platform::Button> okBtn_;
    platform::Ref<platform::Button> backBtn_;
    platform::TweenPtr slide_;
    bool waiting_ = false;
};

}  // namespace economy
