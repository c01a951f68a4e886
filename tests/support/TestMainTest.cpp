// The test main fails a test whose engine caught an exception it did not declare, names the
// exception and where it happened, and leaves declared ones alone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/engine/CaughtErrors.h"

namespace {

struct ProbeRun {
    int exitCode = -1;
    std::string output;
};

ProbeRun RunProbe(const std::string& test) {
    const std::string command =
        std::string(CAUGHT_ERROR_PROBE) + " --gtest_filter=Probe." + test + " 2>&1";
    ProbeRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer;
    size_t read;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), read);
    }
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
        const ProbeRun run = RunProbe(c.test);
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_NE(run.output.find("[  FAILED  ] Probe." + std::string(c.test)), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("did not expect"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
    }
}

TEST(TestMain, ADeclaredCaughtExceptionPasses) {
    const ProbeRun run = RunProbe("ThrowTheTestDeclared");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[       OK ] Probe.ThrowTheTestDeclared"), std::string::npos)
        << run.output;
}

}  // namespace
