/*
 * Each function pairs a getter and a setter of one widget property and hands them to TweenTo with
 * the target value and duration. The returned tween can still be given an ease or a completion
 * callback.
 */
#include "platform/ui/UiTweens.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace platform {

// The widget goes first as the tween's owner; the lambdas hold only a bare pointer, so they rely
// on that binding.
TweenPtr DOColor(Graphic* graphic, Color color, double duration) {
    return TweenTo<Color>(
        graphic, [graphic] { return graphic->GetColor(); },
        [graphic](Color c) { graphic->SetColor(c); }, color, duration);
}

TweenPtr DOFade(Graphic* graphic, float alpha, double duration) {
    return TweenTo<float>(
        graphic, [graphic] { return graphic->Alpha(); },
        [graphic](float a) { graphic->SetAlpha(a); }, alpha, duration);
}

TweenPtr DOFade(CanvasGroup* group, float alpha, double duration) {
    return TweenTo<float>(
        group, [group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
        duration);
}

TweenPtr DOFillAmount(Image* image, float amount, double duration) {
    return TweenTo<float>(
        image, [image] { return image->FillAmount(); },
        [image](float a) { image->SetFillAmount(a); }, amount, duration);
}

}  // namespace platform
