#include "platform/render/SoftwareRenderer.h"

#include <cmath>

#include "platform/render/ImageRaster.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderLog.h"
#include "platform/render/ShapeRaster.h"

namespace platform {

using raster::PixelRect;
using raster::PixelTransform;
using raster::Premul;

SoftwareRenderer::SoftwareRenderer(int pixelWidth, int pixelHeight) {
    Resize(pixelWidth, pixelHeight);
}

void SoftwareRenderer::Resize(int pixelWidth, int pixelHeight) {
    target_.Resize(pixelWidth, pixelHeight);
    scale_ = std::min(target_.Width() / kCanvasWidth, target_.Height() / kCanvasHeight);
    // A whole-pixel origin keeps the canvas's pixel grid the same wherever the window is.
    origin_ = {std::round((target_.Width() - kCanvasWidth * scale_) * 0.5f),
               std::round((target_.Height() - kCanvasHeight * scale_) * 0.5f)};
}

TextureId SoftwareRenderer::LoadTexture(const std::string& pngPath, int* width, int* height) {
    return textures_.Load(pngPath, width, height);
}
TextureId SoftwareRenderer::CreateTexture(const Image8& pixels) {
    return textures_.Create(pixels);
}
void SoftwareRenderer::UpdateTexture(TextureId id, const Image8& pixels) {
    textures_.Update(id, pixels);
}
void SoftwareRenderer::UpdateTextureRegion(TextureId id, int x, int y, const Image8& pixels) {
    textures_.UpdateRegion(id, x, y, pixels);
}
void SoftwareRenderer::DestroyTexture(TextureId id) {
    textures_.Destroy(id);
}

void SoftwareRenderer::Present(const DrawList& list) {
    target_.Clear(list.clearColor);
    // Nothing is drawn in the letterbox bars: they stay in the background colour.
    auto lo = [](float v) { return static_cast<int>(std::lround(v)); };
    PixelRect canvas{lo(origin_.x), lo(origin_.y), lo(origin_.x + kCanvasWidth * scale_),
                     lo(origin_.y + kCanvasHeight * scale_)};
    clips_.assign(1, canvas.Intersect(target_.Bounds()));
    for (const DrawCommand& command : list.commands) {
        Draw(command);
    }
}

void SoftwareRenderer::Draw(const DrawCommand& command) {
    const PixelRect clip = CurrentClip();
    if (const auto* shape = std::get_if<ShapeCommand>(&command)) {
        if (clip.Empty()) {
            return;
        }
        PixelTransform t = PixelTransform::Make(shape->transform, scale_, origin_);
        raster::FillShapeShadow(target_, clip, t, *shape, raster::OpaqueInterior(clip, t, *shape));
        raster::FillShape(target_, clip, t, *shape);
    } else if (const auto* image = std::get_if<ImageCommand>(&command)) {
        const raster::Texture* texture = image->texture ? textures_.Find(image->texture) : nullptr;
        if (clip.Empty() || (image->texture && !texture)) {
            return;
        }
        raster::DrawImage(target_, clip, PixelTransform::Make(image->transform, scale_, origin_),
                          image->rect, texture, image->source, Premul::From(image->tint),
                          image->circle);
    } else if (const auto* text = std::get_if<TextCommand>(&command)) {
        if (clip.Empty()) {
            return;
        }
        PixelTransform t = PixelTransform::Make(text->transform, scale_, origin_);
        for (const PlacedGlyph& glyph : text->glyphs) {
            const raster::Texture* page = textures_.Find(glyph.atlas);
            if (page) {
                raster::DrawImage(target_, clip, t, glyph.rect, page, glyph.source,
                                  Premul::From(glyph.color, text->alpha));
            }
        }
    } else if (const auto* mesh = std::get_if<MeshCommand>(&command)) {
        const raster::Texture* texture = mesh->texture ? textures_.Find(mesh->texture) : nullptr;
        if (clip.Empty() || (mesh->texture && !texture)) {
            return;
        }
        meshScratch_.clear();
        for (const MeshVertex& v : mesh->vertices) {
            meshScratch_.push_back(
                {{v.position.x * scale_ + origin_.x, v.position.y * scale_ + origin_.y},
                 v.uv,
                 v.color});
        }
        raster::DrawTriangles(target_, clip, meshScratch_, mesh->indices, texture);
    } else if (const auto* push = std::get_if<PushClipCommand>(&command)) {
        const Rect& r = push->canvasRect;
        // NaN clamps to the low end on both sides: a broken clip hides its children.
        auto limit = [](float v) { return v >= -1e6f ? (v <= 1e6f ? v : 1e6f) : -1e6f; };
        auto px = [&](float v) {
            return static_cast<int>(std::lround(limit(v * scale_ + origin_.x)));
        };
        auto py = [&](float v) {
            return static_cast<int>(std::lround(limit(v * scale_ + origin_.y)));
        };
        clips_.push_back(PixelRect{px(r.x), py(r.y), px(r.x + r.w), py(r.y + r.h)}.Intersect(clip));
    } else if (std::holds_alternative<PopClipCommand>(command)) {
        if (clips_.size() > 1) {
            clips_.pop_back();
        }
    }
}

Image8 SoftwareRenderer::ReadPixels() {
    return raster::ImageFromPixels(target_.Data(), target_.Width(), target_.Height());
}

bool SoftwareRenderer::SaveScreenshot(const std::string& pngPath) {
    std::string error;
    if (!raster::WritePngRgb(pngPath, target_.Data(), target_.Width(), target_.Height(), error)) {
        LogRender("cannot save screenshot " + pngPath + ": " + error);
        return false;
    }
    return true;
}

std::unique_ptr<Renderer> CreateHeadlessRenderer(int pixelWidth, int pixelHeight) {
    return std::make_unique<SoftwareRenderer>(pixelWidth, pixelHeight);
}

}  // namespace platform
