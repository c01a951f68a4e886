/*
 * Keeps one UTF-8 string with a byte caret into it, and mirrors both into a Text label and a drawn
 * caret bar. While the field has focus, Update first checks whether the edit must end, then
 * HandleKeys applies the frame's committed text and editing keys. Changes to the text or caret
 * finish in Refresh, which toggles the placeholder, fills the label and slides it; listeners are
 * called only after that, so they see a settled field. The caret must stay on a code point
 * boundary, since insertion, deletion and measuring all take it as a byte index.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/DrawContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"
#include "platform/ui/Utf8Edit.h"

namespace platform {

namespace {

constexpr double kBlinkPeriod = 1.0;  // seconds, half on and half off
constexpr float kFocusRingWidth = 3;  // canvas units
constexpr float kCaretGap = 2;        // between the last glyph and the caret

// One bullet per code point, not per byte. A bullet takes three bytes, so byte positions in the
// masked string differ from those in the text: "é1" is three bytes but masks to six.
std::string Masked(const std::string& text) {
    std::string dots;
    for (size_t i = 0, n = utf8::CodePointCount(text); i < n; ++i) dots += "\xE2\x80\xA2";
    return dots;
}

}  // namespace

void InputField::SetText(const std::string& text) {
    Set(text, true);
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Set(text, false);
}

void InputField::Set(const std::string& text, bool notify) {
    std::string clean = utf8::Sanitize(text);
    if (characterLimit_ > 0) {
        clean = std::string(utf8::TakeCodePoints(clean, static_cast<size_t>(characterLimit_)));
    }
    // Setting the same text again neither moves the caret nor notifies, so a listener that writes
    // back the value it was given does not loop.
    if (clean == text_) return;
    text_ = std::move(clean);
    caret_ = text_.size();  // text set from outside puts the caret at its end
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    // Set works on a cleaned copy, so passing the field's own text is fine. Listeners hear of it
    // only if the new limit cuts something off.
    Set(text_, true);
}

void InputField::SetPassword(bool password) {
    password_ = password;
    Refresh();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    // The new label has its own resting place, which Refresh records before it first slides that
    // label.
    restPositionKnown_ = false;
    Refresh();
}

void InputField::SetPlaceholder(Node* placeholder) {
    placeholder_ = placeholder;
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    caret_ = text_.size();
    focusTime_ = GetEngine().GetTime().unscaledTime;
    GetEngine().GetHost().StartTextInput();
    ShowFocus(true);
    Refresh();
}

void InputField::ShowFocus(bool focused) {
    // A field with a shape for its background shows focus as an accent ring.
    auto* frame = dynamic_cast<Shape*>(TargetGraphic());
    if (frame == nullptr) return;
    if (focused) {
        // The resting outline is captured here and put back when focus ends, so the calls must
        // come in pairs. A second focusing call would save the ring itself as the resting look;
        // the focused_ checks in the callers prevent that.
        restingOutlineWidth_ = frame->OutlineWidth();
        restingOutline_ = frame->OutlineColor();
        frame->SetOutline(kFocusRingWidth, palette::kAccent);
    } else {
        frame->SetOutline(restingOutlineWidth_, restingOutline_);
    }
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything else, so an onEndEdit listener that deactivates the field again
    // returns at once and the event is sent once per edit.
    focused_ = false;
    GetEngine().GetHost().StopTextInput();
    ShowFocus(false);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::Awake() {
    Selectable::Awake();
    // The text field is filled in directly by DeclareFields, so it is cleaned and limited here,
    // without notifying. Set returns early when nothing needed cleaning, hence the separate
    // Refresh.
    Set(text_, false);
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // A field disabled in the middle of an edit still releases the host's text input and reports
    // onEndEdit.
    DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.pointerId != 0) return;
    ActivateInputField();
}

void InputField::Insert(const std::string& committed) {
    std::string clean = utf8::Sanitize(committed);
    if (characterLimit_ > 0) {
        // The count is capped at the limit before subtracting, because the unsigned difference
        // would wrap if the text were longer. With a limit of 5 and 3 characters present, room is
        // 2, so a commit of 4 characters keeps its first 2.
        size_t room = static_cast<size_t>(characterLimit_) -
                      std::min(utf8::CodePointCount(text_), static_cast<size_t>(characterLimit_));
        clean = std::string(utf8::TakeCodePoints(clean, room));
    }
    if (clean.empty()) return;
    text_.insert(caret_, clean);
    caret_ += clean.size();
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::HandleKeys() {
    const Input& input = GetEngine().GetInput();
    // Committed text goes in before the keys are handled, so a Backspace in the same frame removes
    // from the text just inserted. Each commit notifies on its own, while the deletions below
    // share one notification.
    for (const std::string& committed : input.TextInputThisFrame()) Insert(committed);
    bool changed = false;
    if (input.KeyDownThisFrame("Backspace") && caret_ > 0) {
        size_t from = utf8::PreviousBoundary(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        changed = true;
    }
    if (input.KeyDownThisFrame("Delete") && caret_ < text_.size()) {
        text_.erase(caret_, utf8::NextBoundary(text_, caret_) - caret_);
        changed = true;
    }
    // Taken after the deletions, so the comparison below detects movement by the navigation keys;
    // deletions are already noted in changed.
    size_t caret = caret_;
    if (input.KeyDownThisFrame("Left")) caret_ = utf8::PreviousBoundary(text_, caret_);
    if (input.KeyDownThisFrame("Right")) caret_ = utf8::NextBoundary(text_, caret_);
    if (input.KeyDownThisFrame("Home")) caret_ = 0;
    if (input.KeyDownThisFrame("End")) caret_ = text_.size();
    if (changed || caret != caret_) {
        focusTime_ = GetEngine().GetTime().unscaledTime;  // the caret shows while it moves
        Refresh();
    }
    if (changed) onValueChanged.Invoke(text_);
    if (input.KeyDownThisFrame("Return") || input.KeyDownThisFrame("KP Enter") ||
        input.KeyDownThisFrame("Escape")) {
        DeactivateInputField();
    }
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    // A field that stops being interactable during an edit loses focus before this frame's keys
    // can reach the text.
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const Input& input = GetEngine().GetInput();
    if (input.PointerPressedThisFrame()) {
        Vec2 local = GetNode()->CanvasToLocal(input.PointerCanvasPosition());
        if (!RectContains(GetNode()->LocalRect(), local)) {
            DeactivateInputField();
            return;
        }
    }
    HandleKeys();
    // Return, Escape or a listener may have ended the edit inside HandleKeys.
    if (!focused_) return;
    // The caret blinks on real time; keep frames coming while it does.
    GetEngine().KeepAwake(0.1);
    // Redraws only when the blink phase differs from what OnDraw last recorded, so the caret costs
    // two redraws a second rather than one per frame.
    if (CaretVisible() != caretShown_) MarkDirty();
}

bool InputField::CaretVisible() const {
    if (!focused_) return false;
    double t = GetEngine().GetTime().unscaledTime - focusTime_;
    // Shown for the first half of each period counted from focusTime_: 0.3 s after a key it is
    // visible, at 0.7 s hidden, at 1.2 s visible again. Resetting focusTime_ therefore shows the
    // caret at once.
    return std::fmod(std::max(t, 0.0), kBlinkPeriod) < kBlinkPeriod / 2;
}

void InputField::Refresh() {
    if (Node* placeholder = placeholder_.Get()) placeholder->SetActive(text_.empty());
    Text* label = textComponent_.Get();
    if (label == nullptr) {
        MarkDirty();
        return;
    }
    label->SetText(password_ ? Masked(text_) : text_);
    Node* labelNode = label->GetNode();
    if (!restPositionKnown_) {
        textRestPosition_ = labelNode->AnchoredPosition();
        restPositionKnown_ = true;
    }
    // Keep the caret inside the label's box by sliding the label left.
    const std::string shown = password_ ? Masked(text_.substr(0, caret_)) : text_.substr(0, caret_);
    // The prefix length must count bytes of the string the label shows, so a masked field measures
    // the bullets before the caret instead of using caret_.
    float caretX = label->MeasurePrefix(password_ ? shown.size() : caret_);
    float width = labelNode->Size().x;
    const float caretRight = caretX + kCaretGap + caretWidth_;
    // With a label 300 wide and caretX at 320, the caret's right edge is 326 and the scroll
    // becomes 26. Moving back to caretX 10 puts the caret left of the box, so the scroll drops to
    // 10. In between, the label stays still.
    if (caretRight - scroll_ > width) scroll_ = caretRight - width;
    if (caretX - scroll_ < 0) scroll_ = caretX;
    scroll_ = std::max(0.0f, scroll_);
    labelNode->SetAnchoredPosition({textRestPosition_.x - scroll_, textRestPosition_.y});
    MarkDirty();
}

void InputField::OnDraw(DrawContext& ctx) {
    caretShown_ = CaretVisible();
    Text* label = textComponent_.Get();
    if (!caretShown_ || label == nullptr) return;
    Node* labelNode = label->GetNode();
    std::string shownPrefix = password_ ? Masked(text_.substr(0, caret_)) : std::string();
    float caretX = label->MeasurePrefix(password_ ? shownPrefix.size() : caret_);
    Rect box = labelNode->LocalRect();
    float height = label->FontSize() * 1.2f;
    ShapeCommand caret;
    // The label's own transform already includes the scroll, so the caret is placed from the
    // unscrolled caretX.
    caret.transform = labelNode->LocalToCanvasTransform();
    // A little clear of the last glyph, so the caret never touches it.
    caret.rect = {box.x + caretX + kCaretGap, box.y + (box.h - height) / 2, caretWidth_, height};
    caret.cornerRadius = caretWidth_ / 2;
    caret.fill = ctx.Fade(caretColor_);
    ctx.list.commands.push_back(caret);
}

void InputField::DeclareFields(FieldVisitor& f) {
    Selectable::DeclareFields(f);
    f.ComponentField("textComponent", textComponent_);
    f.NodeField("placeholder", placeholder_);
    f.Field("text", text_);
    f.Field("characterLimit", characterLimit_);
    f.Field("password", password_);
    f.Field("caretColor", caretColor_);
    f.Field("caretWidth", caretWidth_);
}

}  // namespace platform
