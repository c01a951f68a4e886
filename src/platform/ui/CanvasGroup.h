// Group settings for a whole subtree: an alpha multiplied into every graphic below (dialog
// fades), whether its controls are interactable, and whether it takes pointer hits at all.
#pragma once

#include "platform/engine/Component.h"

namespace platform {

class CanvasGroup : public Component {
  public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value);

    float GroupAlpha() const override { return alpha_; }
    bool GroupInteractable() const override { return interactable_; }
    bool GroupBlocksRaycasts() const override { return blocksRaycasts_; }
    void DeclareFields(FieldVisitor& f) override;

  private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
};

// Children are drawn, and hit by the pointer, only inside this node's rectangle.
class Mask : public Component {
  public:
    bool ClipsChildren() const override { return true; }
};

}  // namespace platform
