// On a background image: shows the skin in use ("Skin/<Id>") from its start and follows every
// change of skin at once. Without the skin module, or without a skin, the image keeps its own
// colour, so a background is never blank.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Image;
}

namespace economy {

class InitBGSkin : public platform::Component {
  public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the picture of the skin in use.
    void OnUseSkinChanged();

  private:
    void Listen();

    platform::Ref<platform::Image> image_;
    bool listening_ = false;
};

}  // namespace economy
