// Tweens of widget properties, bound to the widget (they end when it is destroyed and
// TweenManager::Kill(widget) kills them):
//
//   DOFade(dialogGroup, 0, metrics::kMotionShort)->SetEase(Ease::InQuad);
//   DOColor(cell, palette::kInk, 0.2);
//   DOFillAmount(timer, 0, 30)->SetEase(Ease::Linear);
#pragma once

#include "platform/engine/Tween.h"

namespace platform {

class Graphic;
class Image;
class CanvasGroup;

TweenPtr DOColor(Graphic* graphic, Color color, double duration);
TweenPtr DOFade(Graphic* graphic, float alpha, double duration);
TweenPtr DOFade(CanvasGroup* group, float alpha, double duration);
TweenPtr DOFillAmount(Image* image, float amount, double duration);

}  // namespace platform
