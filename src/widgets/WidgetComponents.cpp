/*
 * Ties the shared widget types to the strings by which templates ask for them. The function keeps
 * no state; it hands pairs of type and name to the registry it is given. The compiler does not
 * compare the two halves of a pair: renaming a class leaves templates working as long as its
 * string stays, while changing a string needs the same change in the templates that use it.
 */
#include "widgets/WidgetComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "widgets/CommonTip.h"
#include "widgets/SaveProblemTip.h"
#include "widgets/WaitTip.h"
#include "widgets/audio/AudioManager.h"
#include "widgets/audio/AudioPlayer.h"
#include "widgets/audio/SoundTriggers.h"
#include "widgets/buttons/BackKeyClick.h"
#include "widgets/buttons/ButtonFeedback.h"
#include "widgets/buttons/DoubleClickButton.h"
#include "widgets/buttons/PimToggleSet.h"
#include "widgets/buttons/UIButtonActivate.h"
#include "widgets/effects/AutoRing.h"
#include "widgets/effects/Black.h"
#include "widgets/effects/CloseDisable.h"
#include "widgets/effects/ElementTools.h"
#include "widgets/effects/ParticalSystemIgnoreTimeScale.h"
#include "widgets/effects/RotateRectangle.h"
#include "widgets/effects/ScreenEffects.h"
#include "widgets/effects/TweenAnimation.h"
#include "widgets/effects/X_Effect.h"
#include "widgets/gallery/EffectsGallery.h"
#include "widgets/motion/Drift.h"
#include "widgets/motion/Pulse.h"
#include "widgets/motion/Spin.h"
#include "widgets/text/TextPro.h"

namespace widgets {

void RegisterWidgetComponents(platform::ComponentRegistry& registry) {
    // CommonTip::Show looks for this type on the node it spawns from "UI/CommonTip"; if it finds
    // none, it logs the message and removes the node.
    registry.Register<CommonTip>("CommonTip");
    registry.Register<SaveProblemTip>("SaveProblemTip");
    registry.Register<WaitTip>("WaitTip");
    // Buttons.
    registry.Register<UIButtonScale>("UIButtonScale");
    registry.Register<UIButtonOffset>("UIButtonOffset");
    registry.Register<UIButtonRotation>("UIButtonRotation");
    registry.Register<UIButtonActivate>("UIButtonActivate");
    registry.Register<DoubleClickButton>("DoubleClickButton");
    registry.Register<BackKeyClick>("BackKeyClick");
    registry.Register<PimToggleSet>("PimToggleSet");
    // Sound.
    registry.Register<AudioPlayer>("AudioPlayer");
    // A manager whose fields name no players looks for AudioPlayer components on its named
    // children, so a template built that way needs both of these names.
    registry.Register<AudioManager>("AudioManager");
    registry.Register<AutoAudioBtn>("AutoAudioBtn");
    registry.Register<PlaySfxOnAppear>("PlaySfxOnAppear");
    // Idle motion.
    registry.Register<AutoRotate>("AutoRotate");
    registry.Register<Rotate>("Rotate");
    registry.Register<Move>("Move");
    registry.Register<AutoTranslate>("AutoTranslate");
    registry.Register<AutoScale>("AutoScale");
    // A separate type from AutoScale under its own name, so neither string can stand in for the
    // other.
    registry.Register<AutoScale2>("AutoScale2");
    // Appearance effects and element helpers.
    registry.Register<AutoAlpha>("AutoAlpha");
    registry.Register<AutoRing>("AutoRing");
    registry.Register<X_Effect>("X_Effect");
    registry.Register<UIFadeIn>("UIFadeIn");
    registry.Register<TweenOnUIShow>("TweenOnUIShow");
    registry.Register<TweenAnimation>("TweenAnimation");
    registry.Register<CloseDisable>("CloseDisable");
    registry.Register<RawImagePot>("RawImagePot");
    // The string repeats the class's spelling, "Partical", and templates must use the same letters
    // to get this component.
    registry.Register<ParticalSystemIgnoreTimeScale>("ParticalSystemIgnoreTimeScale");
    registry.Register<RotateRectangle>("RotateRectangle");
    registry.Register<Black>("Black");
    // Text.
    registry.Register<TextPro>("TextPro");
    registry.Register<EffectsGallery>("EffectsGallery");
}

}  // namespace widgets
