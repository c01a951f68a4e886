// Zoom and scroll of the play screen's board: Normal <-> X1 <-> X2 one step per press, the two
// scroll bars sliding the zoomed layout while its row clues stay pinned to the view's left
// edge and its column clues to the top edge, the corner masks and the marker sets.
// GameBoard owns one and hands it the layout in use and the screen's parts.
#pragma once

#include <vector>

#include "board/play/BoardSize.h"
#include "platform/engine/Ref.h"

namespace platform {
class Node;
class Scrollbar;
}  // namespace platform

namespace board {

class BoardZoom {
  public:
    struct Parts {
        std::vector<platform::Ref<platform::Node>> ScrollBar;  // the scroll-bar visuals
        platform::Ref<platform::Scrollbar> _Scrollbar_H;
        platform::Ref<platform::Scrollbar> _Scrollbar_V;
        std::vector<platform::Ref<platform::Node>> Mask;  // three corner masks
        // Marker sets: shown while zoomed; the horizontal one while h <= 0.5; the vertical one
        // while v <= 0.5. Each is a container whose children are the markers.
        platform::Ref<platform::Node> Signs, Signs2, Signs3;
    };

    void SetParts(Parts parts) { parts_ = std::move(parts); }
    // The layout in use with its row-clue panel (`left`) and column-clue panel (`top`).
    void SetBoard(platform::Node* layout, platform::Node* left, platform::Node* top);

    // Every layout hidden, at scale 1 and the resting position.
    static void HideAllBlocks(const std::vector<platform::Ref<platform::Node>>& boards);

    void OnZoomInClick();
    void OnZoomOutClick();
    void ZoomIn(float size, platform::Vec2 tarPos);
    void ZoomOut(float size, platform::Vec2 tarPos);
    void OnScrollChange_H(float h);
    void OnScrollChange_V(float v);
    void ShowAllScrollBar();
    void HideAllScrollBar();
    void ShowMask(int i);

    BoardSize CurrentSize() const { return _cut_boardSize; }
    float H_value() const { return H_value_; }
    float V_value() const { return V_value_; }

    // Places a clue panel by its board-area position (x right, y up): (-100, 0) puts the row
    // panel against the grid's left edge, (0, 100) the column panel against its top edge.
    static void PlaceLeftPanel(platform::Node* left, platform::Vec2 areaPos);
    static void PlaceTopPanel(platform::Node* top, platform::Vec2 areaPos);

  private:
    void StepTo(BoardSize size);
    void SetLayout(float scale, platform::Vec2 areaPos);
    void ShowSigns(const platform::Ref<platform::Node>& set, bool show);
    void ResetScrollBars();

    Parts parts_;
    platform::Ref<platform::Node> layout_, left_, top_;
    BoardSize _cut_boardSize = BoardSize::Normal;
    float H_value_ = 0;
    float V_value_ = 0;
    float value_ = 1;
};

}  // namespace board
