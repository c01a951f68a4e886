// The password on a machine without a desktop secret store: sealed under this installation's
// own key. The case runs in a process of its own (one per case), so its environment is its own.
#include <gtest/gtest.h>

#include <cstdlib>

#include "PasswordRuns.h"

namespace client {
namespace {

TEST(PasswordStorage, WithoutADesktopSecretStoreTheInstallationKeyKeepsIt) {
    platform::testing::TempFolder runtime;  // no bus socket there
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    testing::PasswordRuns runs;
    runs.ExpectKeptIn("installation-key");
    EXPECT_EQ(runs.KeyFileMode(), 0600u);
    EXPECT_TRUE(runs.log.Contains("no D-Bus session"));

    // Without its key the sealed password opens for nobody, the game included: the next run
    // has no password (and says why), and the entry waits in case the key comes back.
    std::filesystem::rename(runs.KeyFile(), runs.data.Path() / "kept-elsewhere");
    {
        auto run = runs.Start();
        const std::string entry = runs.Entry(*run);
        EXPECT_EQ(TRPassLogin::Password(), "");
        EXPECT_TRUE(runs.log.Contains("there is no installation key"));
        EXPECT_EQ(runs.Entry(*run), entry);
    }
    std::filesystem::rename(runs.data.Path() / "kept-elsewhere", runs.KeyFile());
    auto run = runs.Start();
    EXPECT_EQ(TRPassLogin::Password(), "pw-secret");
}

}  // namespace
}  // namespace client
