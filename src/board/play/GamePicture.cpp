/*
 * Supplies the picture shown for a game as a sprite, or null if there is none. A game with a file
 * name has its solved grid rasterised into RGBA pixels and uploaded as a texture; any other game
 * looks its sprite up in the atlas for its game type.
 */
#include "board/play/GamePicture.h"

#include <string>

#include "levels/ModData.h"
#include "platform/engine/Assets.h"
#include "platform/ui/Palette.h"

namespace board {

namespace {

// Clamps a 0..1 colour component and rounds it to a byte: 0.5 gives 127.5 + 0.5, so 128.
uint8_t Channel(float value) {
    return static_cast<uint8_t>(value <= 0 ? 0 : value >= 1 ? 255 : value * 255 + 0.5f);
}

}  // namespace

platform::Image8 GridPixels(const model::Grid<bool>& answer) {
    platform::Image8 pixels;
    const int side = answer.Size();
    if (side <= 0) return pixels;
    // Side 15 gives 40-pixel cells. The image is then sized as cell * side, so the last pixel, 599
    // / 40 = 14, still falls inside the grid.
    const int cell = kGridPicturePixels / side;
    pixels.width = pixels.height = cell * side;
    pixels.rgba.assign(static_cast<size_t>(pixels.width) * pixels.height * 4, 0);
    const platform::Color ink = platform::palette::kInk;
    const uint8_t filled[4] = {Channel(ink.r), Channel(ink.g), Channel(ink.b), Channel(ink.a)};
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // Grid coordinates are row first, so y picks the row. Skipped pixels keep the zero
            // alpha set above.
            if (!answer.At(y / cell, x / cell)) continue;
            uint8_t* texel = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
            for (int k = 0; k < 4; ++k) texel[k] = filled[k];
        }
    }
    return pixels;
}

std::shared_ptr<const platform::Sprite> GridPicture(const model::Grid<bool>& answer,
                                                    platform::Renderer& renderer) {
    const platform::Image8 pixels = GridPixels(answer);
    // Zero width covers the empty grid, so no texture is created for it.
    if (pixels.width == 0) return nullptr;
    const platform::TextureId id = renderer.CreateTexture(pixels);
    if (id == 0) return nullptr;
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->name = "SolvedGrid";
    sprite->texture = std::make_shared<const platform::TextureAsset>(&renderer, id, pixels.width,
                                                                     pixels.height, sprite->name);
    sprite->rect = {0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    return sprite;
}

std::shared_ptr<const platform::Sprite> GamePicture(const model::GameData& game,
                                                    platform::Renderer& renderer) {
    if (!game.fileName.empty()) return GridPicture(game._answer, renderer);
    levels::ModData* catalogue = levels::ModData::Ins();
    auto atlas = catalogue != nullptr ? catalogue->GetLevelAtlas(game._gameType) : nullptr;
    return atlas != nullptr ? atlas->GetSprite(std::to_string(game.textureId)) : nullptr;
}

}  // namespace board
