/*
 * Plays a sound effect through AudioManager in answer to a component event, either a click by
 * pointer 0 or the element being enabled.
 */
#include "widgets/audio/SoundTriggers.h"

#include "platform/engine/Node.h"
#include "platform/ui/Selectable.h"
#include "widgets/audio/AudioManager.h"

namespace widgets {

void AutoAudioBtn::OnPointerClick(platform::PointerEventData& e) {
    if (e.pointerId != 0) return;
    const auto* control = GetNode()->GetComponent<platform::Selectable>();
    // An element without a Selectable still plays its sound; only a control that is present and
    // not interactable mutes it.
    if (control != nullptr && !control->IsInteractable()) return;
    AudioManager::PlaySfx(AudioClipPath);
}

void AutoAudioBtn::DeclareFields(platform::FieldVisitor& f) {
    f.Field("AudioClipPath", AudioClipPath);
}

void PlaySfxOnAppear::OnEnable() {
    if (!clip.empty()) AudioManager::PlaySfx(clip);
}

void PlaySfxOnAppear::DeclareFields(platform::FieldVisitor& f) {
    f.Field("clip", clip);
}

}  // namespace widgets
