// Single-line text entry: focus by tap, committed text (CJK included) at the caret, whole
// characters deleted, a character limit, and the end of the edit.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Text.h"

namespace platform::testing {
namespace {

// Sets up one input field with a frame, a text label and a placeholder, and records what its two
// events deliver, so tests can check both the text and how often listeners ran.
class InputFieldTest : public WidgetTest {
  protected:
    InputFieldTest() {
        // The field spans x 100 to 900 and y 400 to 540, so the tests' tap at (500, 470) hits its
        // centre and one at y 1500 misses it.
        Node* node = Box("Code", {100, 400, 800, 140});
        node->AddComponent<Shape>();
        field = node->AddComponent<InputField>();
        Node* textNode = node->CreateChild("Text");
        textNode->SetAnchors({0, 0}, {1, 1});
        textNode->SetSizeDelta({-48, 0});
        label = textNode->AddComponent<Text>();
        placeholder = node->CreateChild("Placeholder");
        placeholder->AddComponent<Text>()->SetText("Enter a code");
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        engine().RunFrame();
    }
    // Disabling a focused field ends its edit: the listeners above must outlive the engine.
    ~InputFieldTest() override { engine_.reset(); }

    InputField* field;
    Text* label;
    Node* placeholder;
    // Members of this class are destroyed before inherited ones, so without the reset in the
    // destructor the listeners could still push into these vectors after they were gone.
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TapFocusesAndTypedTextArrivesAtTheCaret) {
    EXPECT_TRUE(placeholder->ActiveSelf());
    Tap({500, 470});
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(host().textInput);  // the keyboard is asked for
    TypeText("ab");
    TypeText("\xE4\xB8\xAD\xE6\x96\x87");  // "中文" committed by an input method
    EXPECT_EQ(field->GetText(), "ab\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(label->GetText(), field->GetText());
    EXPECT_FALSE(placeholder->ActiveSelf());
    PressKey("Left");
    // Each press steps over a whole three-byte character, which puts the caret right after "ab".
    PressKey("Left");
    TypeText("-");
    EXPECT_EQ(field->GetText(), "ab-\xE4\xB8\xAD\xE6\x96\x87");
    // One change per committed string, however many characters it holds; moving the caret reports
    // nothing.
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(InputFieldTest, BackspaceAndDeleteRemoveWholeCharacters) {
    Tap({500, 470});
    // Characters of one, three and four bytes, so removing single bytes would leave broken UTF-8
    // behind.
    TypeText("x\xE4\xB8\xAD\xF0\x9F\x98\x80");
    PressKey("Backspace");
    EXPECT_EQ(field->GetText(), "x\xE4\xB8\xAD");
    PressKey("Home");
    PressKey("Delete");
    EXPECT_EQ(field->GetText(), "\xE4\xB8\xAD");
    PressKey("Backspace");  // at the start: nothing to remove
    EXPECT_EQ(field->GetText(), "\xE4\xB8\xAD");
    PressKey("End");
    PressKey("Backspace");
    EXPECT_EQ(field->GetText(), "");
    // The placeholder depends on the text being empty, not on focus: no step here has ended the
    // edit.
    EXPECT_TRUE(placeholder->ActiveSelf());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->SetCharacterLimit(3);
    Tap({500, 470});
    // Five characters against a limit of three: the commit is cut to what fits, not refused as a
    // whole. The result is seven bytes long.
    TypeText("\xE4\xB8\xAD\xE6\x96\x87xyz");
    EXPECT_EQ(field->GetText(), "\xE4\xB8\xAD\xE6\x96\x87x");
    TypeText("q");
    EXPECT_EQ(field->GetText(), "\xE4\xB8\xAD\xE6\x96\x87x");
    field->SetText("abcdef");
    EXPECT_EQ(field->GetText(), "abc");
}

TEST_F(InputFieldTest, ReturnOrATapElsewhereEndsTheEdit) {
    auto* frame = field->GetNode()->GetComponent<Shape>();
    // Set before the tap, because focusing replaces the outline colour and ending the edit must
    // bring this one back.
    frame->SetOutline(2, palette::kGridLine);
    Tap({500, 470});
    EXPECT_EQ(frame->OutlineColor(), palette::kAccent);  // the focus ring
    TypeText("GIFT");
    PressKey("Return");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(host().textInput);
    EXPECT_EQ(ended, (std::vector<std::string>{"GIFT"}));
    EXPECT_EQ(frame->OutlineColor(), palette::kGridLine);
    EXPECT_EQ(frame->OutlineWidth(), 2);
    TypeText("lost");  // not focused: ignored
    EXPECT_EQ(field->GetText(), "GIFT");

    Tap({500, 470});
    Tap({500, 1500});
    EXPECT_FALSE(field->IsFocused());
    // The second edit is reported although its text did not change.
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, QuietSetterControlsAndPasswordsAreHidden) {
    field->SetTextWithoutNotify("seed");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(label->GetText(), "seed");
    field->SetPassword(true);
    // One three-byte bullet for each of the four characters. Only the label is masked; GetText
    // still returns the real text, as the check after typing shows.
    EXPECT_EQ(label->GetText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    Tap({500, 470});
    TypeText("a\nb\x01");  // control characters from outside are dropped
    EXPECT_EQ(field->GetText(), "seedab");
    field->SetInteractable(false);
    engine().RunFrame();
    EXPECT_FALSE(field->IsFocused());
    Tap({500, 470});
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(InputFieldTest, CaretBlinksOnRealTime) {
    Tap({500, 470});
    auto caretShown = [this] {
        engine().MarkDirty();
        for (const ShapeCommand& s : Drawn<ShapeCommand>()) {
            // The caret is recognised purely by its width of 4, so no other shape drawn in this
            // scene may be 4 units wide.
            if (s.rect.w == 4) return true;
        }
        return false;
    };
    EXPECT_TRUE(caretShown());
    engine().RunFrames(36);  // 0.6 s
    EXPECT_FALSE(caretShown());
    engine().GetTime().timeScale = 0;  // the game is paused; the caret still blinks
    // Another half second of real time. A caret driven by scaled time would stay in its hidden
    // phase here.
    engine().RunFrames(30);
    EXPECT_TRUE(caretShown());
}

}  // namespace
}  // namespace platform::testing
