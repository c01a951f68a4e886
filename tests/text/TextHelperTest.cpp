// Labels from templates take their key's text when created; screens are found in the current
// language's folder first.
#include <gtest/gtest.h>

#include "LocalizationTestSupport.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "text/LResources.h"
#include "text/LString.h"
#include "text/TextHelper.h"

namespace text {
namespace {

// Runs text labels and template lookup on a real engine over a temporary asset folder, with
// Chinese as the starting language. SetUp writes the key table and a four-node template, registers
// the components and loads the table, so a test only has to instantiate and look. The language and
// the template resolver are static state that outlives a test, so TearDown resets both.
class TextHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        assets_.Write("zh/UIPrefabText.json", R"({"SetDialog_BG_Top_Set": "设置"})");
        assets_.Write("UI/Labels.json", R"({"name": "Labels", "children": [
            {"name": "Keyed", "components": [{"type": "Text", "text": "Settings"},
                                             {"type": "TextHelper", "Key": "SetDialog_BG_Top_Set"}]},
            {"name": "Unkeyed", "components": [{"type": "Text", "text": "as authored"},
                                               {"type": "TextHelper"}]},
            {"name": "Missing", "components": [{"type": "Text", "text": "x"},
                                               {"type": "TextHelper", "Key": "NoSuchKey"}]},
            {"name": "NoLabel", "components": [{"type": "TextHelper", "Key": "GAME_NAME"}]}]})");
        engine_ = testing::MakeEngine(assets_.Root());
        platform::RegisterWidgets(engine_->Components());
        text::RegisterTextComponents(engine_->Components());
        capture_.SetEcho(false);
        testing::ResetLocalization();
        Localization::Init(LanguageEnum::zh);
        // Comes after Init, with zh already the current language, and before any template is
        // instantiated, since labels take their text at creation.
        LString::Load_UIPrefabText();
    }
    void TearDown() override {
        foundation::UIMod<>::SetTemplateResolver(nullptr);
        testing::ResetLocalization();
    }

    // The node at the path must carry a Text, because only a missing node is handled. NoLabel is
    // therefore checked through its TextHelper instead.
    std::string TextOf(platform::Node* root, std::string_view path) {
        platform::Node* node = root->Find(path);
        return node ? node->GetComponent<platform::Text>()->GetText() : "<no node>";
    }

    // Declared before the engine, so it is destroyed after it and the folder outlives its user.
    testing::TempAssets assets_;
    std::unique_ptr<platform::Engine> engine_;
    platform::LogCapture capture_;
};

TEST_F(TextHelperTest, ALabelShowsItsKeysTextWhenItsObjectIsCreated) {
    platform::Node* root = engine_->Templates().Instantiate("UI/Labels", engine_->Root());
    ASSERT_NE(root, nullptr);
    engine_->RunFrame();
    EXPECT_EQ(TextOf(root, "Keyed"), "设置");
    EXPECT_EQ(TextOf(root, "Unkeyed"), "as authored");
    // An unknown key replaces the authored "x" with the key itself and logs it.
    EXPECT_EQ(TextOf(root, "Missing"), "NoSuchKey");
    EXPECT_TRUE(capture_.Contains("没有找到相应的本地化字符串:NoSuchKey"));
    EXPECT_EQ(root->Find("NoLabel")->GetComponent<TextHelper>()->Key, "GAME_NAME");
}

TEST_F(TextHelperTest, ScreensPreferTheCurrentLanguagesVariant) {
    assets_.Write("zh/UI/Labels.json", R"({"name": "ChineseLabels"})");
    LResources::InstallTemplateResolver();
    foundation::UITemplatePtr localized = foundation::UIMod<>().GetTemplate("UI/Labels");
    ASSERT_NE(localized, nullptr);
    // The template's name carries the language folder it was found in.
    EXPECT_EQ(localized->name, "zh/UI/Labels");
    EXPECT_EQ(localized->instantiate(engine_->Root())->Name(), "ChineseLabels");

    Localization::Init(LanguageEnum::en);  // en has no variant: the shared template
    EXPECT_EQ(foundation::UIMod<>().GetTemplate("UI/Labels")->name, "UI/Labels");
    // A path found in neither place throws instead of returning null.
    EXPECT_THROW(foundation::UIMod<>().GetTemplate("UI/Nowhere"), std::runtime_error);
}

}  // namespace
}  // namespace text
