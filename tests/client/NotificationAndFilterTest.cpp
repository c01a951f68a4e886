#include <gtest/gtest.h>

#include "../foundation/TestEngine.h"
#include "FakeShell.h"
#include "client/Client.h"
#include "client/services/NotificationModule.h"
#include "client/services/WordFilterModule.h"
#include "foundation/prefs/PrefsAccess.h"
#include "foundation/util/WallClock.h"
#include "platform/engine/Log.h"

namespace client {
namespace {

TEST(WordFilter, MaskingRules) {
    WordFilterModule filter;
    filter.filterWords = std::vector<std::string>{"", "abc", "a*b", "脏话", "ｂａｄ", "плохо"};
    struct Case {
        const char* input;
        bool found;
        const char* result;
    };
    const Case cases[] = {
        {"aXbXc", true, "*****"},
        {"aXXbc", false, "aXXbc"},
        {"ABC", true, "***"},
        {"xa ab", false, "xa ab"},  // the first a is taken; the later ab is not tried
        {"abab", true, "****"},     // searched again after each mask
        {"说脏X话了", true, "说***了"},
        {"", false, ""},
        {"ＢＡＤ!", true, "***!"},  // full-width letters have cases too
        {"ПЛОХО", true, "*****"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        std::string result;
        EXPECT_EQ(filter.Filter(c.input, result), c.found);
        EXPECT_EQ(result, c.result);
    }
}

TEST(WordFilter, CheckOnlyTrimAndUnloadedList) {
    WordFilterModule filter;
    std::string result;
    EXPECT_FALSE(filter.Filter("  abc ", result, 1, false, true));
    EXPECT_EQ(result, "abc");  // not loaded: the trimmed input

    filter.filterWords = std::vector<std::string>{"abc"};
    EXPECT_TRUE(filter.Filter(" abc ", result, 1, true, true));
    EXPECT_EQ(result, "abc");
    // A replacement sharing a letter with the word masks once instead of looping.
    EXPECT_TRUE(filter.Filter("abc", result, 1, false, false, "a"));
    EXPECT_EQ(result, "aaa");
    // The replacement is taken out of a word in one pass: "aabb" without "ab" is "ab".
    filter.filterWords = std::vector<std::string>{"aabb"};
    EXPECT_TRUE(filter.Filter("xaby", result, 1, false, false, "ab"));
    EXPECT_EQ(result, "xababy");
    // Surrogate pairs count as two units between letters.
    filter.filterWords = std::vector<std::string>{"ab"};
    EXPECT_FALSE(filter.Filter("a😀b", result));
    EXPECT_EQ(result, "a😀b");
}

TEST(WordFilter, WordListSplitsAtCarriageReturnLineFeedKeepingEmptyPieces) {
    foundation::PrefsAccess::Override(nullptr, [](std::string_view path) {
        return path == "WordFilter" ? std::optional<std::string>("abc\r\n\r\nx\ny\r\n")
                                    : std::optional<std::string>();
    });
    WordFilterModule filter;
    filter.LoadWords();
    foundation::PrefsAccess::Override(nullptr, nullptr);
    ASSERT_TRUE(filter.filterWords);
    EXPECT_EQ(*filter.filterWords, (std::vector<std::string>{"abc", "", "x\ny", ""}));
    std::string result;
    EXPECT_TRUE(filter.Filter("xabcx", result));
    EXPECT_EQ(result, "x***x");
}

class NotificationTimes : public ::testing::Test {
  protected:
    // 2026-03-10 21:15:30 in a zone 8 hours east of UTC.
    static constexpr int64_t kNowUtc = 1773177330 - 8 * 3600;
    NotificationTimes() {
        foundation::WallClock::SetSource([] { return kNowUtc; },
                                         [](int64_t) { return int64_t{8 * 3600}; });
    }
    ~NotificationTimes() override { foundation::WallClock::SetSource(nullptr, nullptr); }
};

TEST_F(NotificationTimes, DelayOrTodaysTimeEvenWhenPassed) {
    NotificationTime later;
    later.AddSecond = 3600;
    EXPECT_EQ(later.ToTimeMillis(), (kNowUtc + 3600) * 1000);

    NotificationTime evening;
    evening.Hour = 20;
    const int64_t local = evening.ToDateTime();
    EXPECT_EQ(local % 86400, 20 * 3600);
    EXPECT_EQ(evening.ToTimeMillis(), (local - 8 * 3600) * 1000);
    EXPECT_LT(evening.ToTimeMillis(), kNowUtc * 1000);  // already past: not moved on

    NotificationTime unset;
    unset.ToDateTime();
    EXPECT_EQ(unset.Hour, 21);  // the hour of first use is kept
    EXPECT_EQ(unset.Minute, 0);
    EXPECT_EQ(unset.Second, 0);
}

TEST(NotificationList, RegisterHandsEachListedRecordOnceAsARepeatingReminder) {
    auto engine = foundation::testing::MakeEngine();
    platform::LogCapture log;
    log.SetEcho(false);
    testing::FakeShell shell;
    Client* client = Client::Create(shell);
    client->Init([] {});
    engine->RunFrame();
    ASSERT_TRUE(Client::IsInited());
    NotificationModule& module = *client->Notification;

    module.Register();
    EXPECT_TRUE(shell.CallsOf("op36").empty());  // an empty list sends nothing

    auto daily = std::make_shared<NotificationInfo>();
    daily->Title = "daily";
    daily->Time.AddSecond = 60;
    auto weekly = std::make_shared<NotificationInfo>();
    weekly->Title = "weekly";
    weekly->Time.AddSecond = 120;
    module.AddRepeat(daily);
    module.AddRepeat(weekly);
    module.AddRepeat(daily);
    module.Register();
    const auto calls = shell.CallsOf("op36");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0][0].Text(), "daily");
    EXPECT_EQ(calls[1][0].Text(), "weekly");
    for (const auto& call : calls) EXPECT_TRUE(*call[3].As<bool>());

    module.Send(daily);  // a single reminder, not repeating
    EXPECT_FALSE(*shell.CallsOf("op36").back()[3].As<bool>());
    Client::Destroy();
}

}  // namespace
}  // namespace client
