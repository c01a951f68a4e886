// Small helpers that other code calls on an element:
//
// - AutoAlpha::SetAlpha(a): every graphic under the element takes opacity `a` and keeps its
//   colour (a whole card fading without a CanvasGroup).
// - RawImagePot::SetOriginSize(): a picture that arrived at some other size (a download) goes
//   back to `OriginSize`, its anchors pinned together so the parent's size no longer
//   stretches it; it stays where it was on the screen.
#pragma once

#include "platform/engine/Component.h"

namespace widgets {

class AutoAlpha : public platform::Component {
  public:
    void SetAlpha(float alpha);
};

class RawImagePot : public platform::Component {
  public:
    platform::Vec2 OriginSize{100, 100};

    void SetOriginSize();

    void DeclareFields(platform::FieldVisitor& f) override;
};

}  // namespace widgets
