// The main of every test program: GoogleTest's, plus a check after each test that the engine's
// frame boundary caught no exception the test did not declare (CaughtErrors.h). Without it a
// screen's programming error is only a log line, and the test around it passes.
#include <gtest/gtest.h>

#include "platform/errors/CaughtErrors.h"

namespace {

class FailOnCaughtErrors : public ::testing::EmptyTestEventListener {
    // Test-end events reach the listeners appended last first, so the failure is part of the
    // test's result before the printer reports it.
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const platform::CaughtError& error : platform::TakeCaughtErrors()) {
            ADD_FAILURE() << "the engine caught an exception this test did not expect "
                             "(declare expected ones with platform::ExpectCaughtErrors): "
                          << error.Text();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FailOnCaughtErrors);
    return RUN_ALL_TESTS();
}
