#include <gtest/gtest.h>

#include "client/services/NotificationModule.h"
#include "client/services/WordFilterModule.h"
#include "foundation/prefs/PrefsAccess.h"
#include "foundation/util/WallClock.h"

namespace client {
namespace {

TEST(WordFilter, MaskingRules) {
    WordFilterModule filter;
    filter.filterWords = std::vector<std::string>{"", "abc", "a*b", "脏话"};
    struct Case {
        const char* input;
        bool found;
        const char* result;
    };
    const Case cases[] = {
        {"aXbXc", true, "*****"},       {"aXXbc", false, "aXXbc"}, {"ABC", true, "***"},
        {"xa ab", false, "xa ab"},  // the first a is taken; the later ab is not tried
        {"abab", true, "****"},     // searched again after each mask
        {"说脏X话了", true, "说***了"}, {"", false, ""},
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

TEST(NotificationList, SameRecordListedOnce) {
    NotificationModule module;
    auto info = std::make_shared<NotificationInfo>();
    module.AddRepeat(info);
    module.AddRepeat(info);
    module.AddRepeat(std::make_shared<NotificationInfo>());
    EXPECT_EQ(module.RepeatDayMessage.size(), 2u);
    module.Register();  // no client: nothing to reach, nothing raised
}

}  // namespace
}  // namespace client
