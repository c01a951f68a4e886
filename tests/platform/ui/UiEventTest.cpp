/*
 * Checks how an event keeps and calls its listeners: they run in the order they were added, can be
 * removed by object and member function or by the id that AddListener returns, and may be changed
 * from inside a running Invoke. The listeners write to a shared log, so one comparison covers both
 * who was called and in what order.
 */
#include "platform/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnValue(bool on) { log->push_back(name + (on ? "+" : "-")); }
    void OnOther(bool) { log->push_back(name + "?"); }
};

TEST(UiEvent, MemberListenersAreRemovedByObjectAndFunction) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    UiEvent<bool> changed;
    changed.AddListener(&a, &Listener::OnValue);
    changed.AddListener(&b, &Listener::OnValue);
    changed.AddListener(&a, &Listener::OnOther);
    changed.AddListener([&log](bool) { log.push_back("lambda"); });
    changed.Invoke(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "b+", "a?", "lambda"}));

    // Exactly the named one goes: same object with another function stays, and so does the
    // same function on another object.
    EXPECT_TRUE(changed.RemoveListener(&a, &Listener::OnValue));
    EXPECT_FALSE(changed.RemoveListener(&a, &Listener::OnValue));
    log.clear();
    changed.Invoke(false);
    EXPECT_EQ(log, (std::vector<std::string>{"b-", "a?", "lambda"}));
    EXPECT_EQ(changed.ListenerCount(), 3);
}

TEST(UiEvent, ListenersAddedOrRemovedDuringInvokeFollowTheSnapshot) {
    std::vector<std::string> log;
    UiEvent<> clicked;
    int second = 0;
    clicked.AddListener([&] {
        log.push_back("first");
        // `second` is captured by reference because its id exists only after this listener is
        // added. A listener removed before its turn is skipped, and one added mid-call does not
        // run in the same Invoke.
        clicked.RemoveListener(second);
        clicked.AddListener([&] { log.push_back("late"); });
    });
    second = clicked.AddListener([&] { log.push_back("second"); });
    clicked.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    clicked.RemoveAllListeners();
    clicked.Invoke();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace platform
