/*
 * Turns a sprite, a type and fill settings into one draw command at most per draw. A sprite comes
 * as a path, a loaded asset or a bare region, and all three end up in sprite_, which the drawing
 * code reads. Paths are resolved lazily: spriteResolved_ is false while a path waits, and
 * SetSprite, Awake, SetNativeSize or OnDraw settles it. The meshes for sliced and filled pictures
 * are built by the geometry functions.
 */
#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/engine/Assets.h"
#include "platform/engine/DrawContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"

namespace platform {

SpriteRegion RegionOf(const Sprite& sprite) {
    SpriteRegion region;
    region.texture = sprite.Texture();
    region.source = sprite.rect;
    if (sprite.texture) {
        region.textureWidth = static_cast<float>(sprite.texture->Width());
        region.textureHeight = static_cast<float>(sprite.texture->Height());
    }
    region.border = {sprite.border[0], sprite.border[1], sprite.border[2], sprite.border[3]};
    return region;
}

// Without a node, true means only that the path was stored; whether the sprite exists is found out
// later.
bool Image::SetSprite(const std::string& path) {
    spritePath_ = path;
    spriteResolved_ = false;
    // Before the image is on a node the engine is not known yet; Awake resolves it then.
    if (GetNode() == nullptr) return true;
    return ResolveSprite();
}

void Image::SetSprite(std::shared_ptr<const Sprite> sprite) {
    spriteAsset_ = std::move(sprite);
    sprite_ = spriteAsset_ ? RegionOf(*spriteAsset_) : SpriteRegion{};
    spritePath_.clear();
    // Marks the sprite as settled, since resolving the now empty path in Awake or OnDraw would
    // clear what was just set.
    spriteResolved_ = true;
    MarkDirty();
}

void Image::SetSprite(const SpriteRegion& region) {
    sprite_ = region;
    spriteAsset_.reset();
    spritePath_.clear();
    spriteResolved_ = true;
    MarkDirty();
}

void Image::ClearSprite() {
    SetSprite(SpriteRegion{});
}

bool Image::ResolveSprite() {
    // Set before loading, so a path that fails is tried and logged once rather than on every draw.
    // The old sprite is dropped first too, so a failure leaves none behind.
    spriteResolved_ = true;
    spriteAsset_.reset();
    sprite_ = {};
    MarkDirty();
    if (spritePath_.empty()) return true;
    // The loader logs a missing file or atlas with its path; the image then draws plain.
    spriteAsset_ = GetEngine().GetAssets().LoadSprite(spritePath_);
    if (!spriteAsset_) {
        Log("image " + GetNode()->Path() + ": no sprite " + spritePath_);
        return false;
    }
    sprite_ = RegionOf(*spriteAsset_);
    return true;
}

void Image::SetType(ImageType type) {
    type_ = type;
    MarkDirty();
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount == fill_.amount) return;
    fill_.amount = amount;
    MarkDirty();
}

void Image::SetFillMethod(FillMethod method, FillOrigin origin, bool clockwise) {
    fill_.method = method;
    fill_.origin = origin;
    fill_.clockwise = clockwise;
    MarkDirty();
}

void Image::SetPreserveAspect(bool preserve) {
    preserveAspect_ = preserve;
    MarkDirty();
}

void Image::SetFillCenter(bool fill) {
    fillCenter_ = fill;
    MarkDirty();
}

void Image::SetCircleClip(const CircleClip& circle) {
    if (circle.center == circle_.center && circle.radius == circle_.radius) return;
    circle_ = circle;
    MarkDirty();
}

void Image::SetNativeSize() {
    // The size comes from the sprite's source rectangle, so a waiting path has to be resolved
    // first; with no sprite the node keeps its size.
    if (!spriteResolved_ && GetNode() != nullptr) ResolveSprite();
    if (!HasSprite() || GetNode() == nullptr) return;
    GetNode()->SetSize({sprite_.source.w, sprite_.source.h});
}

void Image::Awake() {
    if (!spriteResolved_) ResolveSprite();
}

void Image::OnDraw(DrawContext& ctx) {
    // Catches a path that DeclareFields changed after Awake.
    if (!spriteResolved_) ResolveSprite();
    Color color = DrawColor(ctx.alpha);
    if (color.a <= 0) return;
    Rect rect = ctx.localRect;
    // The test is on the type alone, so a Sliced image whose sprite has no borders still stretches
    // over the whole rectangle.
    if (preserveAspect_ && HasSprite() && type_ != ImageType::Sliced) {
        // The qualifier is needed because the member PreserveAspect() hides the free function of
        // that name.
        rect = platform::PreserveAspect(rect, sprite_.source.w, sprite_.source.h);
    }
    switch (type_) {
        case ImageType::Sliced:
            if (HasSprite() && sprite_.HasBorder()) {
                ctx.list.commands.push_back(
                    BuildSlicedMesh(sprite_, rect, ctx.transform, color, fillCenter_));
                return;
            }
            break;  // a sprite without borders slices like a simple one
        case ImageType::Filled: {
            // Reached without a sprite as well: the mesh then has texture 0 but still covers only
            // the filled part. A fill amount of 0 gives an empty mesh, which is not queued.
            MeshCommand mesh = BuildFilledMesh(sprite_, rect, ctx.transform, color, fill_);
            if (!mesh.indices.empty()) ctx.list.commands.push_back(std::move(mesh));
            return;
        }
        case ImageType::Simple:
            break;
    }
    // With an active circle, even a plain rectangle goes on to the ImageCommand below, as that is
    // the command given the circle here.
    if (!HasSprite() && !circle_.Active()) {
        ShapeCommand plain;
        plain.transform = ctx.transform;
        plain.rect = rect;
        plain.fill = color;
        ctx.list.commands.push_back(plain);
        return;
    }
    ImageCommand image;
    image.transform = ctx.transform;
    image.rect = rect;
    image.texture = sprite_.texture;
    image.source = sprite_.source;
    image.tint = color;
    image.circle = circle_;
    ctx.list.commands.push_back(image);
}

void Image::DeclareFields(FieldVisitor& f) {
    Graphic::DeclareFields(f);
    std::string before = spritePath_;
    f.Field("sprite", spritePath_);
    // Only a changed path calls for resolving. A sprite set as an asset or region has an empty
    // path, and marking it unresolved on every visit would lose it.
    if (spritePath_ != before) spriteResolved_ = false;
    f.EnumField("imageType", type_,
                {{"Simple", ImageType::Simple},
                 {"Sliced", ImageType::Sliced},
                 {"Filled", ImageType::Filled}});
    f.EnumField("fillMethod", fill_.method,
                {{"Horizontal", FillMethod::Horizontal},
                 {"Vertical", FillMethod::Vertical},
                 {"Radial90", FillMethod::Radial90},
                 {"Radial180", FillMethod::Radial180},
                 {"Radial360", FillMethod::Radial360}});
    f.Field("fillOrigin", fill_.origin);
    f.Field("fillAmount", fill_.amount);
    f.Field("fillClockwise", fill_.clockwise);
    f.Field("preserveAspect", preserveAspect_);
    f.Field("fillCenter", fillCenter_);
    // The visitor writes the amount directly, past the clamp in SetFillAmount.
    fill_.amount = std::clamp(fill_.amount, 0.0f, 1.0f);
}

}  // namespace platform
