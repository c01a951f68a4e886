// Single-line text entry. A tap focuses the field and asks the host for keyboard text (the
// on-screen keyboard on a phone, an input method for CJK on desktop); committed text arrives
// through the engine's text input and is inserted at the caret. Backspace and Delete remove a
// whole character, Left/Right/Home/End move the caret, Return ends the edit, and so does a tap
// elsewhere. The placeholder shows while the text is empty. Text wider than the field scrolls
// so the caret stays in view. A shape behind the field shows an accent ring while it has focus.
//
//   field->onEndEdit.AddListener([this](const std::string& code) { Redeem(code); });
#pragma once

#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Text;

class InputField : public Selectable {
  public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    // Characters (code points); 0 is no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool Password() const { return password_; }
    void SetPassword(bool password);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    size_t CaretPosition() const { return caret_; }  // byte index into the text

    void SetTextComponent(Text* text);
    void SetPlaceholder(Node* placeholder);

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDraw(DrawContext& ctx) override;
    bool ClipsChildren() const override { return true; }
    void DeclareFields(FieldVisitor& f) override;

  private:
    void Set(const std::string& text, bool notify);
    void Insert(const std::string& committed);
    void HandleKeys();
    void Refresh();
    bool CaretVisible() const;
    void ShowFocus(bool focused);

    std::string text_;
    size_t caret_ = 0;
    int characterLimit_ = 0;
    bool password_ = false;
    bool focused_ = false;
    double focusTime_ = 0;
    bool caretShown_ = false;
    Ref<Text> textComponent_;
    Ref<Node> placeholder_;
    Vec2 textRestPosition_;
    bool restPositionKnown_ = false;
    float scroll_ = 0;  // how far the text is moved left to keep the caret in view
    Color caretColor_ = palette::kAccent;
    float caretWidth_ = 4;
    float restingOutlineWidth_ = 0;
    Color restingOutline_;
};

}  // namespace platform
