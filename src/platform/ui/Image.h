// A picture on a node: a sprite from an atlas ("Atlas/Icons#heart") or a picture file
// ("Skin/3"), tinted by a colour with alpha. Simple stretches the sprite over the rectangle
// (or fits it, with preserveAspect); Sliced keeps the sprite's 9-slice borders at their size;
// Filled shows part of it by a fill amount (bars, radial timers). Without a sprite it draws a
// plain rectangle of its colour.
//
//   auto* heart = node->AddComponent<Image>();
//   heart->SetSprite("Atlas/Icons#heart");
//   heart->SetColor(palette::kDanger);
//   heart->SetNativeSize();
#pragma once

#include <memory>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/ImageGeometry.h"

namespace platform {

struct Sprite;

// The drawing region of a loaded sprite.
SpriteRegion RegionOf(const Sprite& sprite);

class Image : public Graphic {
  public:
    // "Atlas/Name#sprite" for a sprite of an atlas, a path without extension for a picture
    // file; an empty path removes the sprite. False (and a log line) when it cannot be found.
    bool SetSprite(const std::string& path);
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    // A region of a texture the caller keeps alive (pictures made at run time).
    void SetSprite(const SpriteRegion& region);
    void ClearSprite();
    bool HasSprite() const { return sprite_.texture != 0; }
    const SpriteRegion& Region() const { return sprite_; }
    const std::string& SpritePath() const { return spritePath_; }

    ImageType Type() const { return type_; }
    void SetType(ImageType type);
    const FillSettings& Fill() const { return fill_; }
    float FillAmount() const { return fill_.amount; }
    void SetFillAmount(float amount);
    void SetFillMethod(FillMethod method, FillOrigin origin = 0, bool clockwise = true);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool preserve);
    void SetFillCenter(bool fill);

    // Sizes the node to the sprite's pixel size (one pixel is one canvas unit).
    void SetNativeSize();

    // Shows only the part inside a circle (centre and radius in the node's local units): a
    // circular reveal. Simple pictures and plain rectangles only; sliced and filled ones draw
    // whole. CircleClip{} (negative radius) turns it off.
    const CircleClip& Circle() const { return circle_; }
    void SetCircleClip(const CircleClip& circle);

    void Awake() override;
    void OnDraw(DrawContext& ctx) override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    bool ResolveSprite();

    SpriteRegion sprite_;
    std::shared_ptr<const Sprite> spriteAsset_;  // keeps the texture loaded while shown
    std::string spritePath_;
    bool spriteResolved_ = true;
    ImageType type_ = ImageType::Simple;
    FillSettings fill_;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    CircleClip circle_;
};

}  // namespace platform
