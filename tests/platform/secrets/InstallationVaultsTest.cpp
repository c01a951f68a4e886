// Which vaults a run reaches. Each case runs in a fresh process (the binary is started again
// for it), so its environment and whether libsecret is loaded are its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "../LibraryLoaded.h"
#include "../store/TempFolder.h"
#include "platform/secrets/InstallationKeyVault.h"
#include "platform/secrets/SecretVault.h"

namespace platform {
namespace {

struct Opened {
    std::vector<std::string> kinds;
    std::string log;
    bool libsecretLoaded = false;
};

// Opens the vaults with the given session bus address (none: unset) and no bus socket in the
// runtime folder; 0 when `expect` holds for what was opened.
template <typename Expect>
int OpenAndCheck(const char* busAddress, bool withFolder, Expect expect) {
    testing::TempFolder folder;
    testing::TempFolder runtime;
    if (busAddress == nullptr) {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    } else {
        setenv("DBUS_SESSION_BUS_ADDRESS", busAddress, 1);
    }
    setenv("XDG_RUNTIME_DIR", runtime.Str().c_str(), 1);
    Opened opened;
    auto vaults =
        OpenInstallationVaults("nonogram-test", withFolder ? folder.Str() : std::string(),
                               [&](const std::string& line) { opened.log += line + "\n"; });
    for (const auto& vault : vaults->All()) opened.kinds.emplace_back(vault->Kind());
    opened.libsecretLoaded = testing::LibraryLoaded("libsecret-1.so.0");
    const bool ok = expect(opened) && &vaults->Preferred() == vaults->Find(opened.kinds.front()) &&
                    vaults->Find("no such vault") == nullptr;
    if (!ok) std::fprintf(stderr, "log:\n%s", opened.log.c_str());
    return ok ? 0 : 1;
}

// In a child process: the environment and the loaded libraries are its own.
template <typename Expect>
void ExpectInChild(const char* busAddress, bool withFolder, Expect expect) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(OpenAndCheck(busAddress, withFolder, expect)),
                ::testing::ExitedWithCode(0), "");
}

const std::vector<std::string> kKeyOnly = {std::string(InstallationKeyVault::kKind)};

TEST(InstallationVaults, WithoutASessionBusTheKeyFileAndNoLibsecret) {
    ExpectInChild(nullptr, true, [](const Opened& opened) {
        return opened.kinds == kKeyOnly && !opened.libsecretLoaded &&
               opened.log.find("no D-Bus session") != std::string::npos;
    });
}

TEST(InstallationVaults, ASessionWithoutASecretServiceFallsBackToTheKeyFile) {
    ExpectInChild("unix:path=/nonexistent/nonogram-no-bus", true, [](const Opened& opened) {
        return opened.kinds == kKeyOnly && opened.libsecretLoaded &&
               opened.log.find("Secret Service does not answer") != std::string::npos;
    });
}

// Stores kept in memory are a test's: the player's keyring is never asked.
TEST(InstallationVaults, WithoutADataFolderOnlyAKeyInMemory) {
    ExpectInChild("unix:path=/nonexistent/bus", false, [](const Opened& opened) {
        return opened.kinds == kKeyOnly && !opened.libsecretLoaded && opened.log.empty();
    });
}

}  // namespace
}  // namespace platform
