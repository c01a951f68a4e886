// What a component's OnDraw receives: where its node is on the canvas and what to multiply
// into its colours. Widgets append commands in their node's local space:
//
//   void Box::OnDraw(DrawContext& ctx) {
//       ShapeCommand shape;
//       shape.transform = ctx.transform;
//       shape.rect = ctx.localRect;
//       shape.fill = ctx.Fade(color_);
//       ctx.list.commands.push_back(shape);
//   }
#pragma once

#include "platform/render/DrawList.h"

namespace platform {

class Renderer;
class TextSystem;
class Node;

struct DrawContext {
    DrawList& list;
    Renderer* renderer = nullptr;
    TextSystem* text = nullptr;  // null when the engine runs without fonts
    const Node* node = nullptr;
    Transform2D transform;  // node local space -> canvas
    Rect localRect;         // the node's rectangle in its local space
    float alpha = 1;        // product of the CanvasGroup alphas above (and on) the node
    float canvasScale = 1;  // output pixels per canvas unit

    Color Fade(Color c) const { return {c.r, c.g, c.b, c.a * alpha}; }
};

}  // namespace platform
