#include "economy/skins/InitBGSkin.h"

#include "economy/skins/SkinMod.h"
#include "foundation/core/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"

namespace economy {

namespace {

using SkinListener = foundation::Delegate<>;

}  // namespace

void InitBGSkin::Awake() {
    image_ = GetNode()->GetComponent<platform::Image>();
    if (!image_) foundation::Log("InitBGSkin: " + GetNode()->Path() + " has no image to show");
    Listen();
}

void InitBGSkin::Listen() {
    if (listening_) return;
    if (SkinMod* skins = SkinMod::Ins()) {
        skins->OnUseSkinChanged += SkinListener(this, &InitBGSkin::OnUseSkinChanged);
        listening_ = true;
    }
}

void InitBGSkin::Start() {
    // A background built before the module (a test scene, a tool) still finds it here.
    Listen();
    OnUseSkinChanged();
}

void InitBGSkin::OnDestroy() {
    if (!listening_) return;
    listening_ = false;
    if (SkinMod* skins = SkinMod::Ins()) {
        skins->OnUseSkinChanged -= SkinListener(this, &InitBGSkin::OnUseSkinChanged);
    }
}

void InitBGSkin::OnUseSkinChanged() {
    SkinMod* skins = SkinMod::Ins();
    if (!image_ || skins == nullptr || skins->UsingSkinId() == SkinMod::kNoSkin) return;
    if (!image_->SetSprite(SkinMod::PicturePath(skins->UsingSkinId()))) return;
    // The picture carries its own colours; the background role would tint it.
    image_->SetColor(platform::Color{1, 1, 1, image_->GetColor().a});
}

}  // namespace economy
