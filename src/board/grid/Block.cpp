/*
 * Runs one cell of the board: its layers, its mark and the judging of an answer. A press is only
 * broadcast with the cell's position; CompleteAnswer then consults the manager's flags and settles
 * on a hint, a right mark or a wrong one. Results go out as events that name the BlockManager, so
 * the cell changes no lives or coins itself. The state it turns on is m_type: once that is not
 * Empty, further answers and overlay changes are ignored until ResetView.
 */
#include "board/grid/Block.h"

#include <algorithm>

#include "board/grid/BlockManager.h"
#include "board/grid/BoardLabels.h"
#include "board/grid/GridLook.h"
#include "board/grid/PlayFlags.h"
#include "economy/CommonMod.h"
#include "economy/ItemType.h"
#include "foundation/events/EventCenter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiTweens.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace board {

namespace {

// Used when no manager is found above the cell, so Flags can return a reference in either case.
const PlayFlags kDefaultFlags;

void SetShown(const platform::Ref<platform::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

// Without the item module the balance reads as 0, which refuses a hint at any positive price.
int Coins() {
    economy::CommonMod* items = economy::CommonMod::Ins();
    return items != nullptr ? items->GetItemAmount(economy::ItemType::Coin) : 0;
}

}  // namespace

void Block::DeclareFields(platform::FieldVisitor& f) {
    f.Field("isBlack", isBlack);
    f.Field("i", i);
    f.Field("j", j);
}

void Block::Awake() {
    // The layers are found by name below the cell: a layout is nested in the play screen's
    // template, where paths would resolve against the outer template's root.
    platform::Node* node = GetNode();
    auto graphic = [node](const char* name) -> platform::Graphic* {
        platform::Node* layer = node->Find(name);
        return layer != nullptr ? layer->GetComponent<platform::Graphic>() : nullptr;
    };
    // A layer that is already set is kept, and one that is not found stays null, so the methods
    // below test each layer before using it.
    if (!UpperImg) UpperImg = graphic("UpperImg");
    if (!Upper_show) Upper_show = graphic("Upper_show");
    if (!Black) Black = node->Find("Black");
    if (!X) X = node->Find("X");
    if (!X_x) X_x = node->Find("X_x");
    if (!xorTip && X_x) xorTip = X_x->GetComponent<platform::Image>();
    // These are the colours ResetView returns to, so they must be read before a fade or a
    // highlight has changed them.
    if (UpperImg) faceRestColor_ = UpperImg->GetColor();
    if (auto* background = node->GetComponent<platform::Graphic>()) {
        backgroundRestColor_ = background->GetColor();
    }
}

// Makes a played cell ready for a new game and undoes FadeHide, which switches both upper layers
// off and fades the background. Tweens are killed before the colours are set, because a fade still
// running would overwrite the restored colour at its next step.
void Block::ResetView() {
    m_type = model::BlockType::Empty;
    ShowMark(model::BlockType::Empty);
    platform::TweenManager& tweens = GetEngine().Tweens();
    if (UpperImg) {
        tweens.Kill(UpperImg.Get());
        UpperImg->GetNode()->SetActive(true);
        UpperImg->SetColor(faceRestColor_);
    }
    if (Upper_show) {
        tweens.Kill(Upper_show.Get());
        Upper_show->GetNode()->SetActive(true);
        Upper_show->SetColor(Look().color_transparent);
    }
    if (auto* background = GetNode()->GetComponent<platform::Graphic>()) {
        tweens.Kill(background);
        background->SetColor(backgroundRestColor_);
    }
}

void Block::Start() {
    platform::Ref<Block> self = this;
    // The cell may be destroyed before the delay is over, hence the Ref and its test.
    GetEngine().Tweens().DelayedCall(kOverlayHideDelay, [self] {
        if (self) SetShown(self->X_x, false);
    });
}

const PlayFlags& Block::Flags() const {
    const BlockManager* manager = Manager();
    return manager != nullptr ? manager->Flags() : kDefaultFlags;
}

BlockManager* Block::Manager() const {
    return GetNode()->GetComponentInParent<BlockManager>();
}

void Block::OnPointerDown(platform::PointerEventData& e) {
    e.used = true;
    BlockManager* manager = Manager();
    const platform::Vec3 position =
        manager != nullptr ? manager->GetBlockPosition(i, j) : platform::Vec3{};
    foundation::EventCenter::Broadcast<BlockManager*, platform::Vec3, model::Coords>(
        foundation::EventDefine::BlockPos_v3, manager, position, model::Coords{i, j});
}

// Right when mode and cell agree: block mode on a black cell, or X mode on one that is not black.
bool Block::CheckAnwser() const {
    return Flags()._isBlockMode == isBlack;
}

void Block::CompleteAnswer() {
    if (m_type != model::BlockType::Empty) return;
    SetShown(X_x, false);
    const PlayFlags& flags = Flags();
    // Hint mode is tested first and overrides the block or X mode: it places the cell's true mark
    // whichever of the two is chosen.
    if (flags._is_hint_on) {
        if (Coins() >= kHintPrice) {
            const model::BlockType mark = isBlack ? model::BlockType::Black : model::BlockType::X;
            TakeMark(mark);
            SendMessageToGameBoard(mark, i, j);
        } else {
            widgets::CommonTip::Show(text::LocalizedUtil::T(
                text::LString::GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK));
        }
        // Sent after a refused hint too, so a listener cannot take it as proof that a mark was
        // placed.
        HintHandle();
        return;
    }
    if (flags._isBlockMode) {
        if (isBlack) {
            TakeMark(model::BlockType::Black);
            SendMessageToGameBoard(model::BlockType::Black, i, j);
        } else {
            // The cell ends with its true content, not the player's guess: a block tried on a cell
            // that is not black leaves an X, and an X tried on a black cell leaves Black.
            WrongTouch(model::BlockType::X, X.Get());
        }
        return;
    }
    if (!isBlack) {
        TakeMark(model::BlockType::X);
        SendMessageToGameBoard(model::BlockType::X, i, j);
    } else {
        WrongTouch(model::BlockType::Black, Black.Get());
    }
}

// The mark is stored before the events go out, so a listener that looks at the cell finds it
// already taken and a second answer is ignored. The -1 is the life lost.
void Block::WrongTouch(model::BlockType mark, platform::Node* visual) {
    m_type = mark;
    SendMessageToGameBoard(mark, i, j);
    SetWrong(visual);
    foundation::EventCenter::Broadcast<BlockManager*, int>(foundation::EventDefine::TouchWrong,
                                                           Manager(), -1);
}

// The true mark appears only when the red fade has ended, and the same callback clears the
// highlight. Without a highlight layer there is no fade to wait for, so the mark is shown at once.
void Block::SetWrong(platform::Node* visual) {
    Shake();
    if (!Upper_show) {
        if (visual != nullptr) visual->SetActive(true);
        return;
    }
    platform::Ref<platform::Node> shown = visual;
    platform::Ref<platform::Graphic> highlight = Upper_show;
    const platform::Color clear = Look().color_transparent;
    // Stops an earlier highlight fade, which would otherwise compete with the red one for the same
    // colour.
    GetEngine().Tweens().Kill(Upper_show.Get());
    platform::DOColor(Upper_show.Get(), platform::Color{1, 0, 0, 1}, kWrongFadeSeconds)
        ->OnComplete([shown, highlight, clear] {
            if (shown) shown->SetActive(true);
            if (highlight) highlight->SetColor(clear);
        });
}

void Block::Shake() {
    // A few small sideways swings of the cell's layers (not the cell node, whose position the
    // board's hit tests and world positions rely on).
    for (const platform::Ref<platform::Node>& layer : {X, Black}) {
        if (!layer) continue;
        platform::Node* node = layer.Get();
        const platform::Vec2 rest = node->AnchoredPosition();
        const float swing = GetNode()->Size().x * 0.08f;
        auto sequence = GetEngine().Tweens().NewSequence();
        sequence->SetTarget(node);
        // A cell 100 wide swings to +8, -8, +4 and back to 0, four steps of 0.06 s, so 0.24 s in
        // all.
        for (float offset : {swing, -swing, swing * 0.5f, 0.0f}) {
            sequence->Append(platform::DOAnchorPos(node, {rest.x + offset, rest.y}, 0.06));
        }
        sequence->AppendCallback([node = platform::Ref<platform::Node>(node), rest] {
            if (node) node->SetAnchoredPosition(rest);
        });
    }
}

void Block::SendMessageToGameBoard(model::BlockType type, int _i, int _j) {
    foundation::EventCenter::Broadcast<BlockManager*, int, int, int>(
        foundation::EventDefine::BlockState, Manager(), static_cast<int>(type), _i, _j);
}

void Block::HintHandle() {
    foundation::EventCenter::Broadcast<BlockManager*>(foundation::EventDefine::HintOn, Manager());
}

// isTip chooses the picture, tint and opacity, while isShow alone decides visibility, so a call
// that hides the overlay still restyles it.
void Block::ChangeXorTip(bool isTip, bool isShow) {
    if (m_type != model::BlockType::Empty) return;
    if (xorTip) {
        BlockManager* manager = Manager();
        if (manager != nullptr) {
            if (auto picture = manager->OverlayPicture(isTip)) xorTip->SetSprite(picture);
        }
        // The pictures are white so a role tints them: the faint X in the X mark's colour,
        // the hint in the accent, each at the design's opacity.
        platform::Color tint = isTip ? platform::palette::kAccent : Look().color_fontGrey;
        tint.a = isTip ? kTipOverlayAlpha : kXOverlayAlpha;
        xorTip->SetColor(tint);
    }
    SetShown(X_x, isShow);
}

// The layers vanish at once and only the background fades. m_type keeps its value, so an answered
// cell still counts as answered.
void Block::FadeHide() {
    if (UpperImg) UpperImg->GetNode()->SetActive(false);
    SetShown(X, false);
    SetShown(X_x, false);
    SetShown(Black, false);
    if (Upper_show) Upper_show->GetNode()->SetActive(false);
    if (auto* background = GetNode()->GetComponent<platform::Graphic>()) {
        platform::DOFade(background, 0.0f, kFadeHideSeconds);
    }
}

// Empty matches neither test and so hides both marks. Only the view changes here; TakeMark also
// stores the mark as the cell's state.
void Block::ShowMark(model::BlockType mark) {
    SetShown(Black, mark == model::BlockType::Black);
    SetShown(X, mark == model::BlockType::X);
}

void Block::TakeMark(model::BlockType mark) {
    ShowMark(mark);
    m_type = mark;
}

void Block::FadeHighlight(platform::Color color, double seconds) {
    if (!Upper_show) return;
    GetEngine().Tweens().Kill(Upper_show.Get());
    // A tween shows its start in the frame it is made in; the first frame's step is taken
    // here, so the frame of the press already shows the highlight (the fade keeps its length).
    const double step = std::min<double>(seconds, GetEngine().GetTime().deltaTime);
    // Also catches a zero length, which would divide by zero below. A frame as long as the whole
    // fade goes straight to the final colour.
    if (seconds <= 0 || step >= seconds) {
        Upper_show->SetColor(color);
        return;
    }
    // For a fade of 0.1 s and a frame of 0.02 s, the colour moves a fifth of the way now and the
    // tween covers the remaining 0.08 s.
    Upper_show->SetColor(Mixed(Upper_show->GetColor(), color, static_cast<float>(step / seconds)));
    platform::DOColor(Upper_show.Get(), color, seconds - step);
}

// Replaces the colour ResetView restores as well, so the new face colour survives a reset.
void Block::SetFaceRestColor(platform::Color color) {
    faceRestColor_ = color;
    if (UpperImg) UpperImg->SetColor(color);
}

}  // namespace board
