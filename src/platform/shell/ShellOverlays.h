// The desktop shell's own dialogs, drawn over the game on a top layer: the simulated
// full-screen advert (a card that says it is an advert, a countdown, a close button), the
// store's confirm dialog and the banner strip. Countdowns run on real time, so they go on
// while the game's time scale is 0.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/Ref.h"

namespace platform {
class Engine;
class Node;
}  // namespace platform

namespace platform::shell {

class ShellOverlays {
  public:
    static constexpr int kSortingOrder = 30000;
    static constexpr float kRewardedSeconds = 5;
    static constexpr float kInterstitialSeconds = 3;

    explicit ShellOverlays(Engine& engine) : engine_(engine) {}
    ~ShellOverlays();

    // `closed(countdownDone)` runs once when the player closes the card.
    void ShowAdvert(bool rewarded, std::function<void(bool countdownDone)> closed);
    // `answered(confirmed)` runs once.
    void ShowStore(const std::string& product, const std::string& price,
                   std::function<void(bool confirmed)> answered);
    void ShowBanner();
    void HideBanner();

    bool AdvertShown() const;
    bool StoreShown() const;

  private:
    Node* NewLayer(const std::string& name);
    Engine& engine_;
    Ref<Node> advert_;
    Ref<Node> store_;
    Ref<Node> banner_;
};

}  // namespace platform::shell
