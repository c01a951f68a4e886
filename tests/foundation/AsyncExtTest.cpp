/*
 * Checks a walk over a list in which an item is handed out only after the previous one calls its
 * `next`, by journalling the order of the calls.
 */
#include "foundation/modules/AsyncExt.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace foundation {
namespace {

TEST(AsyncExtTest, EmptyListCallsTheEndAtOnce) {
    bool done = false;
    AsyncExt::ForEachAsync<int>(
        {}, [](const int&, std::function<void()>) { FAIL(); }, [&] { done = true; });
    EXPECT_TRUE(done);
}

TEST(AsyncExtTest, EachItemWaitsForThePreviousToCallNext) {
    std::vector<std::string> journal;
    std::vector<std::function<void()>> pending;
    AsyncExt::ForEachAsync<std::string>(
        {"Native", "Event", "Ads"},
        [&](const std::string& item, std::function<void()> next) {
            journal.push_back(item);
            pending.push_back(next);
        },
        [&] { journal.push_back("done"); });
    EXPECT_THAT(journal, ::testing::ElementsAre("Native"));
    pending.back()();
    pending.front()();  // a second call of an old `next` does not skip an item
    EXPECT_THAT(journal, ::testing::ElementsAre("Native", "Event"));
    // The newest callback is now the one handed out with "Event", so this call reaches "Ads"; the
    // one after it, handed out with "Ads", finds the list used up and runs the end.
    pending.back()();
    pending.back()();
    EXPECT_THAT(journal, ::testing::ElementsAre("Native", "Event", "Ads", "done"));
}

TEST(AsyncExtTest, SynchronousNextNestsTheWalk) {
    std::vector<int> depthAtItem;
    int depth = 0;
    AsyncExt::ForEachAsync<int>(
        {1, 2, 3},
        [&](const int&, std::function<void()> next) {
            // `next` hands out the following item before it returns, so the three items see depths
            // 0, 1 and 2.
            depthAtItem.push_back(depth);
            ++depth;
            next();
            --depth;
        },
        [] {});
    EXPECT_THAT(depthAtItem, ::testing::ElementsAre(0, 1, 2));
}

}  // namespace
}  // namespace foundation
