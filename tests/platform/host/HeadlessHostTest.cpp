/*
 * Runs the headless host with no window: events pushed by a test come back from PollEvent in the
 * same order, and an empty queue makes it return false. A resize reaches the renderer when its
 * event is polled, not when it is pushed. A SIGINT raised in the process arrives as a Quit event
 * through that same call.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "platform/host/Host.h"

using namespace platform;

TEST(HeadlessHost, ScriptedEventsComeOutInOrderAndResizeTheSurface) {
    auto host = CreateHeadlessHost(540, 960);
    EXPECT_TRUE(host->IsHeadless());
    HostEvent event;
    EXPECT_FALSE(host->PollEvent(event));
    HostEvent down;
    down.type = HostEventType::PointerDown;
    down.pixel = {10, 20};
    HostEvent key;
    key.type = HostEventType::KeyDown;
    key.key = "Escape";
    HostEvent resize;
    resize.type = HostEventType::Resized;
    resize.width = 1080;
    resize.height = 1920;
    host->PushEvent(down);
    host->PushEvent(key);
    host->PushEvent(resize);
    ASSERT_TRUE(host->PollEvent(event));
    EXPECT_EQ(event.type, HostEventType::PointerDown);
    EXPECT_EQ(event.pixel, (Vec2{10, 20}));
    ASSERT_TRUE(host->PollEvent(event));
    EXPECT_EQ(event.key, "Escape");
    // The resize is queued by now but not yet polled, so the surface keeps its first width.
    EXPECT_EQ(host->GetRenderer().PixelWidth(), 540);
    ASSERT_TRUE(host->PollEvent(event));
    EXPECT_EQ(event.type, HostEventType::Resized);
    EXPECT_EQ(host->GetRenderer().PixelWidth(), 1080);
    EXPECT_FLOAT_EQ(host->GetRenderer().CanvasScale(), 1.0f);
    EXPECT_FALSE(host->PollEvent(event));
}

TEST(HeadlessHost, InterruptFromTheTerminalBecomesOneQuit) {
    auto host = CreateHeadlessHost(108, 192);
    // Default handling of this signal would end the test process, so the host has to catch it from
    // its creation on.
    std::raise(SIGINT);
    HostEvent event;
    ASSERT_TRUE(host->PollEvent(event));
    EXPECT_EQ(event.type, HostEventType::Quit);
    EXPECT_FALSE(host->PollEvent(event));
    host->WaitForEvent(10);  // returns at once: the virtual clock drives headless runs
    double t = host->NowSeconds();
    EXPECT_GE(t, 0);
    EXPECT_LE(t, host->NowSeconds());
}
