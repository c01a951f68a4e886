/*
 * Draws draw lists into an in-memory pixel buffer, repainting only the changed parts where that
 * pays. Present measures the footprints of the list's commands, compares them with those kept from
 * the last frame, and paints through PaintRegion or PaintAll; both hand commands to Draw, which
 * picks the rasteriser by command type. Texture updates are noted in textureChanges_ until the
 * next Present uses and clears them. Drawing needs the scale_ and origin_ that Resize sets, so the
 * constructor calls it.
 */
#include "platform/render/SoftwareRenderer.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "platform/render/ChangedRegions.h"
#include "platform/render/ImageRaster.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderLog.h"
#include "platform/render/ShapeRaster.h"

namespace platform {

using raster::Footprint;
using raster::PixelRect;
using raster::PixelTransform;
using raster::Premul;

namespace {

// More rectangles than this are merged: each costs a pass over the commands under it.
constexpr size_t kMostRegions = 8;

}  // namespace

SoftwareRenderer::SoftwareRenderer(int pixelWidth, int pixelHeight) {
    Resize(pixelWidth, pixelHeight);
}

void SoftwareRenderer::Resize(int pixelWidth, int pixelHeight) {
    target_.Resize(pixelWidth, pixelHeight);
    // The kept frame no longer matches the buffer, so the next Present must repaint everything.
    shownValid_ = false;
    // The smaller ratio makes the whole canvas fit. A 540 x 1200 target gives min(0.5, 0.625) =
    // 0.5, so the canvas takes 540 x 960 pixels with its origin at (0, 120).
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
    // A list equal to the last one can still look different once a texture's pixels change, so the
    // id is noted for the comparison in Present.
    textureChanges_.Whole(id);
}
void SoftwareRenderer::UpdateTextureRegion(TextureId id, int x, int y, const Image8& pixels) {
    textures_.UpdateRegion(id, x, y, pixels);
    textureChanges_.Region(id, PixelRect{x, y, x + pixels.width, y + pixels.height});
}
void SoftwareRenderer::DestroyTexture(TextureId id) {
    textures_.Destroy(id);
    textureChanges_.Whole(id);
}

PixelRect SoftwareRenderer::CanvasPixels() const {
    // Nothing is drawn in the letterbox bars: they stay in the background colour.
    auto lo = [](float v) { return static_cast<int>(std::lround(v)); };
    PixelRect canvas{lo(origin_.x), lo(origin_.y), lo(origin_.x + kCanvasWidth * scale_),
                     lo(origin_.y + kCanvasHeight * scale_)};
    return canvas.Intersect(target_.Bounds());
}

void SoftwareRenderer::Present(const DrawList& list) {
    const PixelRect canvas = CanvasPixels();
    raster::MeasureFootprints(list, scale_, origin_, canvas, nextPrints_);
    std::optional<std::vector<PixelRect>> regions;
    // Without a valid kept frame there is nothing to compare with, and a new clear colour also
    // shows in the letterbox bars, outside the canvas.
    if (partialRedraw_ && shownValid_ && list.clearColor == shown_.clearColor) {
        regions =
            raster::FindChangedRegions(shown_, shownPrints_, list, nextPrints_, textureChanges_);
    }
    if (regions) {
        raster::MergeRegions(*regions, kMostRegions);
        int64_t area = 0;
        for (const PixelRect& r : *regions) area += r.Area();
        // Past half the canvas, one pass over the list is cheaper than passes per rectangle.
        if (area * 2 > canvas.Area()) regions.reset();
    }
    // An empty list of regions differs from no list: it paints nothing and leaves presented_
    // empty, while no list means a full repaint.
    if (regions) {
        for (const PixelRect& region : *regions) PaintRegion(list, nextPrints_, region);
        presented_ = std::move(*regions);
    } else {
        PaintAll(list, nextPrints_);
        presented_.assign(1, target_.Bounds());
    }
    // List and footprints are kept as a pair for the next comparison, and the swap leaves the old
    // footprint buffer for reuse. Painting must be over by now, as it reads nextPrints_.
    shown_ = list;
    std::swap(shownPrints_, nextPrints_);
    shownValid_ = true;
    textureChanges_.Clear();
}

void SoftwareRenderer::PaintAll(const DrawList& list, const std::vector<Footprint>& prints) {
    target_.Clear(list.clearColor);
    for (const Footprint& f : prints) {
        Draw(list.commands[f.command], f.clip);
    }
}

void SoftwareRenderer::PaintRegion(const DrawList& list, const std::vector<Footprint>& prints,
                                   const PixelRect& region) {
    // Shapes shade each row from the left edge of their clip on, carrying the position from
    // pixel to pixel, so a shape clipped at the region's left edge could differ in the last bit
    // from the same shape drawn whole. A shape therefore starts where its clip starts, on the
    // region's rows, and what it drew left of the region is put back afterwards.
    const PixelRect canvas = CanvasPixels();
    const PixelRect shapeRows{canvas.x0, region.y0, region.x1, region.y1};
    bool widened = false;
    inRegion_.clear();
    for (const Footprint& f : prints) {
        if (f.bounds.Intersect(region).Empty()) continue;
        inRegion_.push_back(&f);
        if (std::holds_alternative<ShapeCommand>(list.commands[f.command]) &&
            f.bounds.x0 < region.x0) {
            widened = true;
        }
    }
    // region.x0 must not be less than canvas.x0, or the cast would turn a negative width into a
    // huge one.
    const size_t leftPixels = static_cast<size_t>(region.x0 - canvas.x0);
    widened = widened && leftPixels > 0;
    if (widened) {
        // Holds leftPixels for each row of the region: with the canvas at x 0, a region from x 300
        // and y 10 to 60 saves 300 x 50 = 15000 pixels.
        savedRows_.resize(leftPixels * static_cast<size_t>(region.y1 - region.y0));
        for (int y = region.y0; y < region.y1; ++y) {
            std::memcpy(&savedRows_[(y - region.y0) * leftPixels], target_.Row(y) + canvas.x0,
                        leftPixels * 4);
        }
    }
    // The old pixels must go first, because commands can blend with what lies beneath. Every
    // command touching the region is then drawn again, changed or not.
    target_.Fill(region, list.clearColor);
    for (const Footprint* f : inRegion_) {
        const DrawCommand& command = list.commands[f->command];
        const bool shape = std::holds_alternative<ShapeCommand>(command);
        Draw(command, f->clip.Intersect(shape ? shapeRows : region));
    }
    // This waits for the last command, since any of the shapes may draw on these columns again.
    if (widened) {
        for (int y = region.y0; y < region.y1; ++y) {
            std::memcpy(target_.Row(y) + canvas.x0, &savedRows_[(y - region.y0) * leftPixels],
                        leftPixels * 4);
        }
    }
}

// Paints the list in full without disturbing the frame on show. Swapping target_ makes PaintAll
// and ReadPixels work on a scratch buffer, whose equal size keeps scale_ and origin_ right; the
// footprints are local so the kept ones survive.
Image8 SoftwareRenderer::DrawWhole(const DrawList& list) {
    raster::RasterTarget shown;
    shown.Resize(target_.Width(), target_.Height());
    std::swap(target_, shown);
    std::vector<Footprint> prints;
    raster::MeasureFootprints(list, scale_, origin_, CanvasPixels(), prints);
    PaintAll(list, prints);
    Image8 whole = ReadPixels();
    std::swap(target_, shown);
    return whole;
}

void SoftwareRenderer::Draw(const DrawCommand& command, const PixelRect& clip) {
    if (const auto* shape = std::get_if<ShapeCommand>(&command)) {
        if (clip.Empty()) {
            return;
        }
        PixelTransform t = PixelTransform::Make(shape->transform, scale_, origin_);
        // The shadow may skip the opaque interior only because FillShape follows at once with the
        // same clip and transform and covers those pixels.
        raster::FillShapeShadow(target_, clip, t, *shape, raster::OpaqueInterior(clip, t, *shape));
        raster::FillShape(target_, clip, t, *shape);
    } else if (const auto* image = std::get_if<ImageCommand>(&command)) {
        // Id 0 means no texture and passes a null pointer on; a non-zero id that is not found
        // draws nothing.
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
        // Each glyph names its own atlas page, so one text can span several; a missing page drops
        // only its glyphs.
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
        // Mesh vertices go from canvas to pixels by scale and origin alone, with no transform of
        // the command's own. The scratch vector is reused from mesh to mesh.
        meshScratch_.clear();
        for (const MeshVertex& v : mesh->vertices) {
            meshScratch_.push_back(
                {{v.position.x * scale_ + origin_.x, v.position.y * scale_ + origin_.y},
                 v.uv,
                 v.color});
        }
        raster::DrawTriangles(target_, clip, meshScratch_, mesh->indices, texture);
    }
}

Image8 SoftwareRenderer::ReadPixels() {
    return raster::ImageFromPixels(target_.Data(), target_.Width(), target_.Height());
}

// Writes the whole buffer, letterbox bars included; a failure is logged with its reason and
// returned as false.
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
