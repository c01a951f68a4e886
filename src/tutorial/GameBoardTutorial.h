// The tutorial's own play board: the fixed first puzzle on a 5 x 5 layout with the play
// screen's cells, strokes and line finishing, but no lives, hints, timer, zoom, adverts,
// reports or saving. Each finished row is told to the script (`Tutorial_1`); the solved puzzle
// opens the finish dialog in its tutorial form.
//
// The cells' events are addressed by their board, so this board answers only its own cells and
// a play screen it covers answers none of them.
#pragma once

#include "board/grid/PlayFlags.h"
#include "board/play/BoardStroke.h"
#include "model/GameData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Image;
class Node;
class Toggle;
}  // namespace platform

namespace board {
class BlockManager;
}

namespace tutorial {

class GameBoardTutorial : public platform::Component {
  public:
    // The puzzle: entry 2 (from 0) of the Begin practice list.
    static constexpr int kPuzzleEntry = 2;
    static constexpr int kClueFontSize = 25;

    platform::Ref<platform::Image> _ori_Img;
    platform::Ref<platform::Toggle> _Toggle;
    platform::Ref<platform::Node> _BlockManager;
    platform::Ref<platform::Node> _BG;
    model::GameData cut_game;
    board::BlockManager* cut_blockManager = nullptr;
    board::BoardStroke stroke;

    bool HasGame() const { return hasGame_; }
    bool Finished() const { return finished_; }

    // The stroke, as every input path drives it.
    void OnPointerDown(board::BlockManager* board, platform::Vec3 _down_pos,
                       model::Coords _down_coords);
    void StrokeTo(platform::Vec3 worldPointer);
    void StrokeRelease();
    void CalcCurMainDir();

    void OnBlockStateChage(board::BlockManager* board, int type, int i, int j);
    void DiffOurAnswser_H(int i);
    void DiffOurAnswser_V(int j);
    void OnToggleClick(bool isOn);
    void OnShowPreX(int row, int column);
    void OnSet_H_Num(int column);
    void OnSet_V_Num(int row);
    void QuickFinishGame();

    using Component::OnPointerDown;
    void DeclareFields(platform::FieldVisitor& f) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    board::PlayFlags& Flags();
    void SetUp();
    void ShowPicture();
    void ListenToEvents(bool listen);
    void ShowFinshBoard();
    void HandOver();

    bool hasGame_ = false;
    bool finished_ = false;
    bool listening_ = false;
    board::PlayFlags fallbackFlags_;
};

}  // namespace tutorial
