// The menu module's update rules on a running game: a resume checks for updates only once a
// check has passed and three hours have gone by since, and the update listener's reports
// move the patch state and restart the game when a patch is in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MenuRunFixture.h"
#include "foundation/util/WallClock.h"
#include "menus/mainmenu/MenuStart.h"

namespace {

using menus::MenuStart;

constexpr const char* kCheckLine = "asking for updates";
constexpr const char* kClientStart = "客户端开始初始化";

class UpdateRules : public e2e::MenuRun {
  protected:
    // The update state belongs to the run's engine, so each Run starts with none.
    UpdateRules() {
        foundation::WallClock::SetSource([this] { return now_; }, [](int64_t) { return 0; });
    }
    ~UpdateRules() override { foundation::WallClock::SetSource(nullptr, nullptr); }

    // The application comes back from the background; true when that asked for updates.
    bool ResumeChecks() {
        capture_.Clear();
        engine_->SimulateApplicationEvent(platform::ApplicationEvent::Paused);
        engine_->RunFrame();
        const bool checkedOnPause = capture_.Contains(kCheckLine);
        EXPECT_FALSE(checkedOnPause) << "a pause asked for updates";
        engine_->SimulateApplicationEvent(platform::ApplicationEvent::Resumed);
        engine_->RunFrame();
        return capture_.Contains(kCheckLine);
    }

    int64_t now_ = 1'800'000'000;
};

TEST_F(UpdateRules, ResumeChecksOnlyAfterAPassedCheckAndThreeHours) {
    Run();
    // The start itself asks once, and that check passes nothing in this build.
    EXPECT_TRUE(capture_.Contains(kCheckLine));
    EXPECT_EQ(MenuStart::passUpdateTime(), 0);
    EXPECT_FALSE(ResumeChecks());

    MenuStart::OnPassUpdate();
    EXPECT_EQ(MenuStart::passUpdateTime(), now_);
    const int64_t passed = now_;
    // Seconds after the passed check, and whether a resume then checks again.
    const struct {
        int64_t after;
        bool checks;
    } resumes[] = {{0, false}, {3600, false}, {10800, false}, {10801, true}, {86400, true}};
    for (const auto& resume : resumes) {
        SCOPED_TRACE(resume.after);
        now_ = passed + resume.after;
        EXPECT_EQ(ResumeChecks(), resume.checks);
    }
}

TEST_F(UpdateRules, ListenerReportsMoveThePatchStateAndRestartWhenAPatchIsIn) {
    Run();
    capture_.Clear();
    MenuStart::OnFindPatchUpdate("patch-7", 2.5f);
    EXPECT_TRUE(capture_.Contains("Find patch: patch-7, 2.5"));
    EXPECT_EQ(MenuStart::hasPatch(), 1);

    // The check passing with a patch in: 1 -> 2 -> restart -> 0.
    capture_.Clear();
    MenuStart::OnPassUpdate();
    engine_->RunFrames(4);
    EXPECT_EQ(MenuStart::hasPatch(), 0);
    EXPECT_EQ(MenuStart::passUpdateTime(), now_);
    EXPECT_TRUE(capture_.Contains(kClientStart)) << "the game did not restart";
    ASSERT_TRUE(Script("expect-node Menu/Group/MainBoard\n"));

    // Passing again with nothing pending restarts nothing.
    capture_.Clear();
    MenuStart::OnPassUpdate();
    engine_->RunFrames(2);
    EXPECT_EQ(MenuStart::hasPatch(), 0);
    EXPECT_FALSE(capture_.Contains(kClientStart));

    // A full package or a patch found goes to the manager's update path.
    capture_.Clear();
    MenuStart::OnFindMainUpdate("v13");
    EXPECT_TRUE(
        capture_.Contains("UpdateManager: full-package updates are not part of this build"));
    MenuStart::OnFindPatchUpdate("patch-8", 1.0f);
    EXPECT_TRUE(capture_.Contains("UpdateManager: patch updates are not part of this build"));
    MenuStart::hasPatch() = 0;

    MenuStart::OnError("connection reset");
    EXPECT_TRUE(capture_.Contains("热更新出错: connection reset"));
    EXPECT_EQ(MenuStart::hasPatch(), 0);
}

}  // namespace
