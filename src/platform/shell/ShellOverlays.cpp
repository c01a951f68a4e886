/*
 * Builds the simulated advert, the purchase dialog and the banner as node trees under the engine's
 * root, each on its own canvas layer. The class keeps one reference per layer, which tells whether
 * it is open. A dialog's button first clears that reference and destroys the layer, then runs the
 * caller's callback, so the callback already sees the dialog as closed. Showing an advert or store
 * dialog over an open one drops the old callback unrun, so callers ask AdvertShown or StoreShown
 * first.
 */
#include "platform/shell/ShellOverlays.h"

#include <cmath>
#include <utility>

#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/NodeLayout.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"

namespace platform::shell {

namespace {

Text* AddLabel(Node* parent, const std::string& name, const std::string& text, float size,
               bool bold, Color color, Vec2 position, Vec2 box) {
    // Canvas y runs downwards: anchor 0 is the card's top edge.
    Node* node = AddNode(parent, name, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, position, box);
    auto* label = node->AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetAlignment(TextAlign::MiddleCenter);
    label->SetRaycastTarget(false);
    // Last: the other Text setters put the style's colour back.
    label->SetColor(color);
    return label;
}

// The pivot is the button's bottom centre. With the anchor at the card's bottom edge and y running
// downwards, a position of -64 leaves 64 units below the button.
Button* AddButton(Node* parent, const std::string& name, const std::string& caption, Color fill,
                  Color ink, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* node = AddNode(parent, name, anchor, anchor, {0.5f, 1}, position, size);
    auto* shape = node->AddComponent<Shape>();
    shape->SetCornerRadius(metrics::kButtonRadius);
    shape->SetColor(fill);
    auto* button = node->AddComponent<Button>();
    Node* text = AddStretched(node, "Text");
    auto* label = text->AddComponent<Text>();
    label->SetText(caption);
    label->SetFontSize(typescale::kBody);
    label->SetBold(true);
    label->SetAlignment(TextAlign::MiddleCenter);
    // The caption covers the whole button, so it must not take the touches meant for the button's
    // node.
    label->SetRaycastTarget(false);
    label->SetColor(ink);
    return button;
}

Node* AddCard(Node* layer, Vec2 size) {
    Node* dimmer = AddStretched(layer, "Dimmer");
    auto* dim = dimmer->AddComponent<Shape>();
    dim->SetColor(palette::kDimmer);  // also takes every touch meant for the game below
    Node* card = AddNode(layer, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* shape = card->AddComponent<Shape>();
    shape->SetColor(palette::kSurface);
    shape->SetCornerRadius(metrics::kCardRadius);
    shape->SetShadow(metrics::kShadowBlur, palette::kShadow, {0, 8});
    return card;
}

// Counts the advert down on real time and shows the seconds left.
class AdvertCountdown : public Component {
  public:
    // Writes the label at once, so the card does not wait for the first Update to show its text.
    void Setup(float seconds, Text* label) {
        remaining_ = seconds;
        label_ = label;
        Show();
    }
    // Also true before Setup, because remaining_ starts at 0.
    bool Done() const { return remaining_ <= 0; }
    void Update() override {
        if (Done()) return;
        remaining_ -= GetEngine().GetTime().unscaledDeltaTime;
        Show();
    }

  private:
    void Show() {
        // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; "Reward earned" appears only
        // once Done is true. The last step can take remaining_ below 0, hence the clamp.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0f, remaining_)));
        const std::string text =
            seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward earned";
        // Update runs far more often than the whole second changes, so the label is set only when
        // its text differs.
        if (label_ && label_->GetText() != text) label_->SetText(text);
    }
    float remaining_ = 0;
    Ref<Text> label_;
};

}  // namespace

// The buttons' listeners hold this, so the layers must not outlive the object. Callbacks of
// dialogs still open are not run.
ShellOverlays::~ShellOverlays() {
    if (advert_) advert_->Destroy();
    if (store_) store_->Destroy();
    if (banner_) banner_->Destroy();
}

// Callers get a layer that already has its Canvas; ShowBanner relies on that when it changes the
// sorting order.
Node* ShellOverlays::NewLayer(const std::string& name) {
    Node* layer = AddStretched(engine_.Root(), name);
    auto* canvas = layer->AddComponent<Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    return layer;
}

// A node can still be referenced after Destroy was asked for; such a card counts as closed.
bool ShellOverlays::AdvertShown() const {
    return static_cast<bool>(advert_) && !advert_->IsDestroyPending();
}
bool ShellOverlays::StoreShown() const {
    return static_cast<bool>(store_) && !store_->IsDestroyPending();
}

void ShellOverlays::ShowAdvert(bool rewarded, std::function<void(bool)> closed) {
    if (advert_) advert_->Destroy();
    Node* layer = NewLayer("ShellAdvert");
    advert_ = layer;
    Node* card = AddCard(layer, {840, 1000});
    AddLabel(card, "Badge", "ADVERTISEMENT", typescale::kCaption, true, palette::kInkMuted, {0, 64},
             {760, 60});
    AddLabel(card, "Title", rewarded ? "Rewarded video" : "Advert", typescale::kHeading, true,
             palette::kInk, {0, 160}, {760, 90});
    AddLabel(card, "Body", "A simulated advert of the desktop shell", typescale::kBody, false,
             palette::kInkMuted, {0, 300}, {760, 160});
    Text* count = AddLabel(card, "Countdown", "", typescale::kBody, true, palette::kWarning,
                           {0, 520}, {760, 80});
    // The countdown sits on the layer and not on its label, because the label's node is switched
    // off for an interstitial.
    auto* countdown = layer->AddComponent<AdvertCountdown>();
    countdown->Setup(rewarded ? kRewardedSeconds : kInterstitialSeconds, count);
    // The countdown text speaks of a reward, which an interstitial does not give.
    if (!rewarded) count->GetNode()->SetActive(false);
    Button* close = AddButton(card, "Close", "Close", palette::kAccent, palette::kOnAccent,
                              {0.5f, 1}, {0, -64}, {600, metrics::kDialogButtonHeight});
    // A checked reference: if the countdown is gone when the button is pressed, the advert counts
    // as not finished.
    Ref<AdvertCountdown> watch(countdown);
    // Held through a shared pointer so that all copies of the listener see the same callback, and
    // emptying it once empties it for each of them.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(closed));
    close->onClick.AddListener([this, watch, once, layer] {
        const bool done = watch && watch->Done();
        // Cleared only if it still names this layer, so a late click on a replaced card does not
        // forget the newer one.
        if (advert_.Get() == layer) advert_ = nullptr;
        layer->Destroy();
        if (*once) {
            // Moved out and emptied before the call, so a second click finds nothing to run, even
            // one that arrives while the callback is working.
            auto call = std::move(*once);
            *once = nullptr;
            call(done);
        }
    });
    engine_.MarkDirty();
}

void ShellOverlays::ShowStore(const std::string& product, const std::string& price,
                              std::function<void(bool)> answered) {
    if (store_) store_->Destroy();
    Node* layer = NewLayer("ShellStore");
    store_ = layer;
    Node* card = AddCard(layer, {840, 760});
    AddLabel(card, "Title", "Confirm purchase", typescale::kHeading, true, palette::kInk, {0, 64},
             {760, 90});
    AddLabel(card, "Product", product, typescale::kBody, false, palette::kInk, {0, 200}, {760, 80});
    AddLabel(card, "Price", price, typescale::kBody, true, palette::kAccent, {0, 300}, {760, 80});
    auto once = std::make_shared<std::function<void(bool)>>(std::move(answered));
    // Both buttons copy this lambda, and the copies share once, so whichever is pressed first
    // gives the only answer.
    auto finish = [this, once, layer](bool confirmed) {
        if (store_.Get() == layer) store_ = nullptr;
        layer->Destroy();
        if (*once) {
            auto call = std::move(*once);
            *once = nullptr;
            call(confirmed);
        }
    };
    // Measured from the card's centre, Cancel spans -370 to -30 and Buy 30 to 370, which leaves a
    // gap of 60 and margins of 50 on the 840 wide card.
    AddButton(card, "Cancel", "Cancel", palette::kSurfaceSunken, palette::kInk, {0.5f, 1},
              {-200, -64}, {340, metrics::kDialogButtonHeight})
        ->onClick.AddListener([finish] { finish(false); });
    AddButton(card, "Confirm", "Buy", palette::kAccent, palette::kOnAccent, {0.5f, 1}, {200, -64},
              {340, metrics::kDialogButtonHeight})
        ->onClick.AddListener([finish] { finish(true); });
    engine_.MarkDirty();
}

void ShellOverlays::ShowBanner() {
    // A repeated call keeps the banner already there.
    if (banner_) return;
    Node* layer = NewLayer("ShellBanner");
    banner_ = layer;
    // One below the dialogs, so an advert or store card covers the banner.
    layer->GetComponent<Canvas>()->SetSortingOrder(kSortingOrder - 1);
    // The anchors span the full width at the bottom edge, so the width of 0 adds nothing to that
    // span and only the height of 160 is a real size.
    Node* strip = AddNode(layer, "Strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 160});
    auto* shape = strip->AddComponent<Shape>();
    shape->SetColor(palette::kInk);
    Node* text = AddStretched(strip, "Text");
    auto* label = text->AddComponent<Text>();
    label->SetText("Banner advert");
    label->SetFontSize(typescale::kCaption);
    label->SetAlignment(TextAlign::MiddleCenter);
    label->SetRaycastTarget(false);
    label->SetColor(palette::kOnAccent);
    engine_.MarkDirty();
}

void ShellOverlays::HideBanner() {
    if (banner_) banner_->Destroy();
    // Cleared at once, so a ShowBanner right after this builds a new strip instead of finding the
    // old one.
    banner_ = nullptr;
    engine_.MarkDirty();
}

}  // namespace platform::shell
