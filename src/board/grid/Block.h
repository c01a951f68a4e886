// One cell of a board layout: its solution value, its own mark and the layers that show it.
// A press raises `BlockPos_v3` addressed with the cell's board; every mark the cell takes
// raises `BlockState`; a wrong touch raises `TouchWrong`(-1); a hint used raises `HintOn`
// (every payload starts with the raising BlockManager*, so a board hears only its own cells).
//
// Layers, bottom to top (nodes of the cell, set from the layout template):
//   the cell's own background (an Image on the cell node, also its raycast target),
//   `UpperImg` the face (flashed when its line is finished), `Upper_show` the stroke
//   highlight, `Black` the filled picture, `X` the X picture, `X_x` the faint overlay.
//
//   block->CompleteAnswer();          // mark in the board's current mode
//   block->ShowMark(model::BlockType::X);
#pragma once

#include "model/GameType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/DrawList.h"

namespace platform {
class Graphic;
class Image;
class Node;
}  // namespace platform

namespace board {

class BlockManager;
struct PlayFlags;

class Block : public platform::Component {
  public:
    // Price of one revealed cell, in coins.
    static constexpr int kHintPrice = 50;
    // Seconds.
    static constexpr double kOverlayHideDelay = 0.3;
    static constexpr double kWrongFadeSeconds = 0.5;
    static constexpr double kHighlightFadeSeconds = 0.1;
    static constexpr double kFadeHideSeconds = 0.2;
    // Opacity of the overlay picture: the hint picture, the faint X.
    static constexpr float kTipOverlayAlpha = 0.32f;
    static constexpr float kXOverlayAlpha = 0.16f;

    bool isBlack = false;                               // the solution of this cell
    model::BlockType m_type = model::BlockType::Empty;  // own mark; not Empty = takes no input
    int i = 0;                                          // row
    int j = 0;                                          // column
    platform::Ref<platform::Graphic> UpperImg;          // the face
    platform::Ref<platform::Graphic> Upper_show;        // the highlight layer
    platform::Ref<platform::Node> X;                    // the X picture
    platform::Ref<platform::Node> X_x;                  // the faint overlay
    platform::Ref<platform::Node> Black;                // the filled picture
    platform::Ref<platform::Image> xorTip;              // the overlay's image

    // Raises `BlockPos_v3` with the cell's world position and (i, j).
    void OnPointerDown(platform::PointerEventData& e) override;

    // Fill mode on a solution cell, or X mode on an empty one.
    bool CheckAnwser() const;
    // Marks the cell in the board's current mode, by the decision table (hint, fill, X).
    void CompleteAnswer();
    // The wrong-touch effect: the highlight fades to red over 0.5 s, then `visual` shows and
    // the highlight is clear again. The cell also shakes, so the error is a shape as well.
    void SetWrong(platform::Node* visual);
    void SendMessageToGameBoard(model::BlockType type, int _i, int _j);
    void HintHandle();
    // Nothing on a marked cell; else the overlay becomes the hint picture (isTip) or the faint
    // X, shown when isShow.
    void ChangeXorTip(bool isTip, bool isShow);
    // Hides face, X, overlay and filled picture; the background fades out over 0.2 s.
    void FadeHide();

    // ---- beyond the design's operations, used by the board and the play screen ----
    // Shows exactly the picture of `mark` (none for Empty) and hides the other; the own mark
    // is left as it is.
    void ShowMark(model::BlockType mark);
    // Shows the picture of `mark` and takes it as the own mark.
    void TakeMark(model::BlockType mark);
    // Fades the highlight layer to `color` (tweens it; 0 seconds sets it at once).
    void FadeHighlight(platform::Color color, double seconds);
    // The colour of the face at rest; the hover tint of its row or column changes it.
    void SetFaceRestColor(platform::Color color);
    platform::Color FaceRestColor() const { return faceRestColor_; }
    // Back to a fresh cell: no mark, every picture hidden, layers at rest (a layout is set up
    // again for each record it shows).
    void ResetView();
    // The board this cell belongs to (the nearest BlockManager above it), or null.
    BlockManager* Manager() const;

    void Awake() override;
    void Start() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    const PlayFlags& Flags() const;
    // Wrong touch: the correct mark `mark` at once, its picture after the red fade.
    void WrongTouch(model::BlockType mark, platform::Node* visual);
    void Shake();

    platform::Color faceRestColor_{1, 1, 1, 1};
    platform::Color backgroundRestColor_{1, 1, 1, 1};
};

}  // namespace board
