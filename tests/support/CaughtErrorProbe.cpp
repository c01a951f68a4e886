// Tests that let the engine catch an exception, some on purpose and some declared; the test
// main's check is what decides whether each passes (TestMainTest.cpp runs them one by one).
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/errors/CaughtErrors.h"

namespace {

struct ThrowsInUpdate : platform::Component {
    void Update() override { throw std::runtime_error("probe broke in Update"); }
};

struct ThrowsWhenDestroyed : platform::Component {
    void OnDestroy() override { throw std::runtime_error("probe broke in OnDestroy"); }
};

std::unique_ptr<platform::Engine> Engine() {
    platform::EngineOptions options;
    options.inMemoryStore = true;
    return platform::CreateHeadlessEngine(options);
}

TEST(Probe, ThrowNobodyExpected) {
    auto engine = Engine();
    engine->Root()->CreateChild("Thrower")->AddComponent<ThrowsInUpdate>();
    engine->RunFrame();
    SUCCEED();  // nothing here fails: only the check after the test can
}

TEST(Probe, ThrowWhileTheEngineIsTornDown) {
    auto engine = Engine();
    engine->Root()->CreateChild("Leaver")->AddComponent<ThrowsWhenDestroyed>();
    engine->RunFrame();
    engine.reset();
}

TEST(Probe, ThrowTheTestDeclared) {
    platform::LogCapture log;
    log.SetEcho(false);
    platform::ExpectCaughtErrors expected;
    auto engine = Engine();
    engine->Root()->CreateChild("Thrower")->AddComponent<ThrowsInUpdate>();
    engine->RunFrame();
    engine->RunFrame();
    EXPECT_EQ(expected.Count(), 2u);
    EXPECT_TRUE(expected.Contains("Update of component on Thrower: probe broke in Update"));
    EXPECT_TRUE(log.Contains("probe broke in Update"));
}

}  // namespace
