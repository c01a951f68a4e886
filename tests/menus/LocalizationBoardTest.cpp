// The developer's text screen: opened as a cover on a screen stack, it shows the current
// language's texts and its back button goes one step back.
#include <gtest/gtest.h>

#include "LocalizationTestSupport.h"
#include "foundation/FoundationComponents.h"
#include "foundation/ui/UIMod.h"
#include "menus/localization/LocalizationBoard.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "text/LResources.h"
#include "text/LString.h"
#include "text/TextHelper.h"

namespace menus {
namespace {

TEST(LocalizationBoardTest, ShowsTheCurrentLanguageAndGoesBackOneStep) {
    platform::LogCapture capture;
    capture.SetEcho(false);
    auto engine = text::testing::MakeEngine(NONOGRAM_TEST_ASSETS);
    platform::RegisterWidgets(engine->Components());
    foundation::RegisterFoundationComponents(engine->Components());
    text::RegisterTextComponents(engine->Components());
    engine->Components().Register<LocalizationBoard>("LocalizationBoard");
    text::testing::ResetLocalization();
    text::Localization::Init(text::LanguageEnum::zht);
    text::LString::LoadTables();

    auto* stack = engine->Root()->CreateChild("Stack")->AddComponent<foundation::UIMod<>>();
    engine->RunFrame();
    stack->Cover(std::vector<std::string>{"UI/LocalizationBoard"}, false);
    engine->RunFrames(2);
    platform::Node* title = engine->Root()->Find("Stack/LocalizationBoard/Header/Title");
    if (title == nullptr) {
        // Screens may sit in a group container below the stack.
        for (platform::Text* text : engine->Root()->GetComponentsInChildren<platform::Text>()) {
            if (text->GetNode()->Name() == "Title") title = text->GetNode();
        }
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<platform::Text>()->GetText(), "數織");
    ASSERT_EQ(stack->TopGroups().size(), 1u);

    title->Parent()->Find("Back")->GetComponent<platform::Button>()->Press();
    engine->RunFrames(2);
    EXPECT_TRUE(stack->TopGroups().empty());
    text::testing::ResetLocalization();
}

}  // namespace
}  // namespace menus
