// One cell of the skin dialog's list ("UI/SkinItem"): the skin's icon and name, and exactly one
// of the in-use mark (with the selection frame), the use button and the buy button with its
// price. Cells are reused for other skins as the list scrolls, so a cell keeps only the skin
// it was last filled with.
#pragma once

#include "economy/skins/SkinInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Image;
class Node;
class Text;
}  // namespace platform

namespace economy {

class SkinItem : public platform::Component {
  public:
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Node> usingBtn;
    platform::Ref<platform::Node> selectFrame;
    platform::Ref<platform::Button> buyBtn;
    platform::Ref<platform::Button> useBtn;
    platform::Ref<platform::Text> nameLabel;
    platform::Ref<platform::Text> costLabel;

    void UpdateCell(platform::Node* holder, const SkinInfo& info);
    const SkinInfo& Info() const { return info_; }

    void OnUseClick();
    // Spends the price and owns the skin (not yet in use), or opens the coin dialog after the
    // coin module's not-enough banner.
    void OnBuyClick();

    void DeclareFields(platform::FieldVisitor& f) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void RefreshDialog();

    SkinInfo info_;
};

}  // namespace economy
