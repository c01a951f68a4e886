// The test main fails a test whose engine caught an exception it did not declare, names the
// exception and where it happened, and leaves declared ones alone.
#include <gtest/gtest.h>

#include <string>

#include "CommandRun.h"
#include "platform/errors/CaughtErrors.h"

namespace {

// Runs single tests of the probe program as separate processes and judges them by exit code and
// printed text, because a probe meant to fail would fail this program too. The filter picks one
// probe per run, so the exit code speaks for that test alone.
testsupport::CommandRun RunProbe(const std::string& test) {
    return testsupport::RunCommand(std::string(CAUGHT_ERROR_PROBE) + " --gtest_filter=Probe." +
                                   test);
}

TEST(TestMain, AnUndeclaredCaughtExceptionFailsTheTestNamingIt) {
    if (!platform::StrictErrors()) GTEST_SKIP() << "built with NONOGRAM_STRICT_ERRORS=OFF";
    struct Case {
        const char* test;
        const char* named;
    } cases[] = {
        {"ThrowNobodyExpected",
         "exception in Update of component on Thrower: probe broke in Update"},
        {"ThrowWhileTheEngineIsTornDown",
         "exception in OnDestroy of component on Leaver: probe broke in OnDestroy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.test);
        const testsupport::CommandRun run = RunProbe(c.test);
        // RUN_ALL_TESTS returns 1 when a test failed; a probe that crashed or could not start
        // gives another value, so this asks for exactly 1.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("[  FAILED  ] Probe." + std::string(c.test)), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("did not expect"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    }
}

TEST(TestMain, ADeclaredCaughtExceptionPasses) {
    const testsupport::CommandRun run = RunProbe("ThrowTheTestDeclared");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // A filter that matches no test can also end with 0, so the OK line shows that the probe
    // really ran.
    EXPECT_NE(run.output.find("[       OK ] Probe.ThrowTheTestDeclared"), std::string::npos)
        << run.output;
}

}  // namespace
