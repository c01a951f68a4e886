// The password in the desktop's Secret Service. Runs only under with-secret-service.sh (ctest:
// client_secret_service_run), which gives it a private D-Bus session with GNOME Keyring.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../platform/store/TempFolder.h"
#include "PasswordRuns.h"
#include "platform/secrets/SecretVault.h"

namespace client {
namespace {

class SecretServiceRun : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("NONOGRAM_SECRET_SERVICE_RUN") == nullptr) {
            GTEST_SKIP() << "needs the private keyring session of tests/client/"
                            "with-secret-service.sh (ctest: client_secret_service_run)";
        }
    }
};

TEST_F(SecretServiceRun, ThePasswordLivesInTheSecretService) {
    testing::PasswordRuns runs;
    runs.ExpectKeptIn("secret-service");
    EXPECT_FALSE(std::filesystem::exists(runs.KeyFile())) << "no key was needed";
}

TEST_F(SecretServiceRun, ARunWithoutTheSessionKeepsItAndTheNextMovesItIn) {
    testing::PasswordRuns runs;
    const std::string bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    // A run of the game started from outside the desktop session, and one from inside it.
    auto session = [&](bool on) {
        if (on) {
            setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
            setenv("XDG_RUNTIME_DIR", runs.data.Str().c_str(), 1);  // no bus socket there
        }
        return runs.Start();
    };
    {
        auto run = session(false);
        TRPassLogin::SetPassword("pw-secret");
        EXPECT_EQ(runs.VaultOf(*run), "installation-key");
    }
    {
        auto run = session(true);
        EXPECT_EQ(TRPassLogin::Password(), "pw-secret");
        EXPECT_EQ(runs.VaultOf(*run), "secret-service");
    }
    // Back outside: the password is in the service, out of this run's reach, and the entry
    // is kept for the next one, even when a login writes back the empty text it read.
    {
        auto run = session(false);
        EXPECT_EQ(TRPassLogin::Password(), "");
        TRPassLogin::SetPassword("");
        EXPECT_EQ(runs.VaultOf(*run), "secret-service");
    }
    auto run = session(true);
    EXPECT_EQ(TRPassLogin::Password(), "pw-secret");
}

// Items are told apart by data folder: two installations never read each other's secrets.
TEST_F(SecretServiceRun, EachDataFolderHasItsOwnItems) {
    platform::testing::TempFolder first, second;
    auto a = platform::OpenInstallationVaults("nonogram-test", first.Str());
    auto b = platform::OpenInstallationVaults("nonogram-test", second.Str());
    ASSERT_EQ(a->Preferred().Kind(), "secret-service");
    ASSERT_EQ(b->Preferred().Kind(), "secret-service");
    EXPECT_EQ(a->Preferred().Seal("TRPass_Password", "pw-a"), "");
    EXPECT_EQ(b->Preferred().Unseal("TRPass_Password", ""), std::nullopt);
    EXPECT_EQ(a->Preferred().Unseal("TRPass_Password", ""), "pw-a");
    a->Preferred().Forget("TRPass_Password");
    EXPECT_EQ(a->Preferred().Unseal("TRPass_Password", ""), std::nullopt);
}

}  // namespace
}  // namespace client
