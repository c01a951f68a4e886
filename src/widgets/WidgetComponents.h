// The component types of the shared widgets, by the names templates give them: the message
// banner and waiting indicator; button feedback (UIButtonScale, UIButtonOffset,
// UIButtonRotation), UIButtonActivate, DoubleClickButton and PimToggleSet (buttons/); the sound
// manager, its players and the click and appearance sounds (audio/); idle motion (motion/);
// appearance effects, the black layer and element helpers (effects/); vertical text
// (text/TextPro); and the effects gallery "UI/EffectsGallery" (gallery/).
#pragma once

namespace platform {
class ComponentRegistry;
}

namespace widgets {

void RegisterWidgetComponents(platform::ComponentRegistry& registry);

}  // namespace widgets
