// The picture a game reveals when it is won: a catalogue puzzle's from its tier's atlas, a
// puzzle file's (which has no artwork) drawn from its own solved grid.
#pragma once

#include <memory>

#include "model/GameData.h"
#include "platform/render/Renderer.h"

namespace platform {
struct Sprite;
}  // namespace platform

namespace board {

// Pixels per side of a grid drawn as a picture: every side of a board divides it.
constexpr int kGridPicturePixels = 600;

// Null when the tier's atlas has no such picture, or no texture can be made.
std::shared_ptr<const platform::Sprite> GamePicture(const model::GameData& game,
                                                    platform::Renderer& renderer);

// The solution's filled cells in the filled-cell colour on a clear ground, each cell a square
// block of kGridPicturePixels / side pixels; empty for an empty grid.
platform::Image8 GridPixels(const model::Grid<bool>& answer);
// GridPixels as a picture for an image; null for an empty grid.
std::shared_ptr<const platform::Sprite> GridPicture(const model::Grid<bool>& answer,
                                                    platform::Renderer& renderer);

}  // namespace board
