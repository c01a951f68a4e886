// The short message banner the whole game uses ("not enough coins", "+50 coins"). There is one
// instance, made from "UI/CommonTip" in the tip layer (ModTip) the first time a message is
// shown; each message fades the banner in, holds it and fades it out, and a new message
// restarts that from the beginning with its own text.
//
//   widgets::CommonTip::Show(text::LocalizedUtil::T("AD_NOT_READY"));
#pragma once

#include <memory>
#include <string>

#include "foundation/modules/Singleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class CanvasGroup;
class Node;
class Sequence;
class Text;
}  // namespace platform

namespace widgets {

class CommonTip : public foundation::Singleton<CommonTip> {
  public:
    static constexpr const char* kTemplate = "UI/CommonTip";
    // Seconds of the banner's run: in, held, out.
    static constexpr double kFadeInSeconds = 0.2;
    static constexpr double kHoldSeconds = 1.2;
    static constexpr double kFadeOutSeconds = 0.6;

    // Makes the banner on first use, then OnShow. Without a tip layer in the scene the text
    // goes to the log, so a message is never lost silently.
    static void Show(const std::string& text);
    // The live banner, or null before the first message (and after its scene ended).
    static CommonTip* Ins();

    void OnShow(const std::string& text);

    void Awake() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    platform::Ref<platform::CanvasGroup> CanvasGroup;  // the banner's opacity
    platform::Ref<platform::Text> Content;             // the message
    std::shared_ptr<platform::Sequence> se;            // the running fade, or none

  private:
    // The card grows with a message of several lines instead of clipping it.
    void FitCardToText();

    platform::Ref<platform::Node> card_;
    float minCardHeight_ = 0;
    float textPadding_ = 0;
};

}  // namespace widgets
