// Sounds that templates attach to elements, played on the sound manager's effect player:
//
//   {"type": "AutoAudioBtn"}                                   // "Audio/btndown" on each click
//   {"type": "PlaySfxOnAppear", "clip": "SoundEffect/Win"}     // each time the element shows
//
// A control that cannot be used makes no click sound.
#pragma once

#include <string>

#include "platform/engine/Component.h"

namespace widgets {

class AutoAudioBtn : public platform::Component {
  public:
    std::string AudioClipPath = "Audio/btndown";

    void OnPointerClick(platform::PointerEventData& e) override;
    void DeclareFields(platform::FieldVisitor& f) override;
};

class PlaySfxOnAppear : public platform::Component {
  public:
    std::string clip;

    void OnEnable() override;
    void DeclareFields(platform::FieldVisitor& f) override;
};

}  // namespace widgets
