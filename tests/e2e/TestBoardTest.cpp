// The developer's test panel against the desktop shell: each button reaches its host service
// and every callback is logged in the panel's form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuRunFixture.h"
#include "menus/localization/LocalizationBoard.h"
#include "menus/testboard/MainBoard.h"
#include "platform/engine/Node.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kPanel = "Menu/Group/TestBoard/";

class TestBoardRun : public e2e::MenuRun {
  protected:
    bool Tap(const std::string& button) {
        return Script("tap " + std::string(kPanel) + button + "\nframes 3\n");
    }
    std::string LastLine() {
        return engine_->Root()
            ->Find(std::string(kPanel) + "Log/Line")
            ->GetComponent<platform::Text>()
            ->GetText();
    }
};

TEST_F(TestBoardRun, EveryButtonCallsItsServiceAndLogsTheCallbacks) {
    frameSeconds_ = 0.1;  // the rewarded advert's countdown runs five seconds
    Run(/*testBoard=*/true);
    ASSERT_TRUE(Script(std::string("expect-node ") + kPanel + "Services/Login\n"));
    EXPECT_EQ(engine_->Root()->Find("Menu/Group/MainBoard"), nullptr);

    ASSERT_TRUE(Tap("Services/Login"));
    EXPECT_TRUE(capture_.Contains("======>>>>>> [Login] <<<<<<====== Callback : {\"Status\":true"));
    EXPECT_EQ(LastLine().rfind("======>>>>>> [Login] <<<<<<====== Callback : ", 0), 0u);
    // The shell's answer names the player: the line says only that it did.
    EXPECT_NE(LastLine().find("\"UserID\":\"<hidden>\""), std::string::npos) << LastLine();
    for (const std::string& line : capture_.Lines()) {
        EXPECT_EQ(line.find("visitor-"), std::string::npos) << line;
    }

    // A purchase confirmed in the shell's store gives the first product's goods; a cancelled
    // one is reported as failed.
    const std::string order = menus::MainBoard::kOrderLog;
    ASSERT_TRUE(Tap("Services/Purchase"));
    ASSERT_TRUE(Script("tap ShellStore/Card/Confirm\nframes 3\n"));
    EXPECT_TRUE(capture_.Contains(order + "[{\"type\":101,\"count\":500}]"));
    ASSERT_TRUE(Tap("Services/Purchase"));
    ASSERT_TRUE(Script("tap ShellStore/Card/Cancel\nframes 3\n"));
    EXPECT_TRUE(capture_.Contains(order + "Order Failed"));
    EXPECT_EQ(LastLine(), order + "Order Failed");

    // Adverts: each placement by its name, each callback logged.
    const struct {
        const char* button;
        const char* then;  // what closes the shell's advert, if it shows one
        std::vector<std::string> lines;
    } adverts[] = {
        {"Adverts/Banner", "", {"[Banner] <<<<<<====== Start : {\"Status\":true}"}},
        {"Adverts/HideBanner", "", {"[Banner] <<<<<<====== Hide"}},
        {"Adverts/Inter",
         "tap ShellAdvert/Card/Close\nframes 3\n",
         {"[Inter] <<<<<<====== Start : {\"Status\":true}",
          "[Inter] <<<<<<====== Finish : {\"Status\":true}"}},
        {"Adverts/Video",
         "wait 5.5\ntap ShellAdvert/Card/Close\nframes 3\n",
         {"[Video] <<<<<<====== Start : {\"Status\":true}",
          "[Video] <<<<<<====== Finish : {\"Status\":true}"}},
        {"Adverts/Native", "", {"showNativeAds", "[Native] <<<<<<====== Show"}},
        {"Adverts/Float", "", {"showFloatAds", "[Float] <<<<<<====== Show"}},
        {"Adverts/HideLayout", "", {"hideNativeAds", "hideFloatAds"}},
    };
    for (const auto& advert : adverts) {
        SCOPED_TRACE(advert.button);
        capture_.Clear();
        ASSERT_TRUE(Tap(advert.button));
        if (*advert.then) {
            ASSERT_TRUE(Script(advert.then));
        }
        for (const std::string& line : advert.lines) EXPECT_TRUE(capture_.Contains(line)) << line;
    }

    // The localization screen covers the panel; its back button comes back to it.
    ASSERT_TRUE(Tap("Services/Localization"));
    auto boards = engine_->Root()->GetComponentsInChildren<menus::LocalizationBoard>();
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_FALSE(engine_->Root()->Find(std::string(kPanel) + "Services")->ActiveInHierarchy());
    platform::Node* back = boards[0]->GetNode()->Find("Header/Back");
    ASSERT_NE(back, nullptr);
    platform::Automation(*engine_).TapAt(back->CanvasCenter());
    engine_->RunFrames(3);
    EXPECT_TRUE(engine_->Root()->Find(std::string(kPanel) + "Services")->ActiveInHierarchy());
    EXPECT_TRUE(engine_->Root()->GetComponentsInChildren<menus::LocalizationBoard>().empty() ||
                !boards[0]->GetNode()->ActiveInHierarchy());
}

}  // namespace
