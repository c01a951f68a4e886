// The renderer's test card: one of everything the draw list can say, in the visual style.
#pragma once

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextLayout.h"

namespace rendercard {

struct TestCardTextures {
    platform::TextureId checker = 0;   // 8 x 8 squares of 16 px
    platform::TextureId gradient = 0;  // 64 x 64
};

TestCardTextures MakeTestCardTextures(platform::Renderer& renderer);

// text may be null: the card is drawn without its text lines.
platform::DrawList BuildTestCard(const TestCardTextures& textures, platform::TextSystem* text,
                                 float canvasScale);

}  // namespace rendercard
