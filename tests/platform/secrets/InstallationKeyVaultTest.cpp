/*
 * Seals and opens secrets with an installation key and checks what happens to the key file in the
 * data folder. Run() builds a new vault over the same folder at each call, so a value sealed in
 * one call and opened in another shows that the key came back from disk. The vaults write to one
 * list of log lines per test, which is not cleared between steps, so Logged() tells that a line
 * appeared at some point, not which step caused it.
 */
#include "platform/secrets/InstallationKeyVault.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../store/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing::ReadWholeFile;
using testing::TempFolder;
using testing::WriteWholeFile;

// Keeps the permission bits and drops the file type. A missing file gives 0, so a comparison with
// 0600 fails for it too.
unsigned Mode(const fs::path& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

class InstallationKeyVaultTest : public ::testing::Test {
  protected:
    // Each vault is one run of the game over the same data folder.
    InstallationKeyVault Run() { return InstallationKeyVault(folder.Str(), sink); }
    fs::path KeyFile() const { return folder.Path() / InstallationKeyVault::kFileName; }
    bool Logged(const std::string& fragment) const {
        for (const std::string& line : lines) {
            if (line.find(fragment) != std::string::npos) return true;
        }
        return false;
    }

    TempFolder folder;
    std::vector<std::string> lines;
    // Captures this fixture, so a vault given the sink must not log after the fixture is gone.
    LogSink sink = [this](const std::string& line) { lines.push_back(line); };
};

TEST_F(InstallationKeyVaultTest, TheKeyIsMadeOnFirstNeedForThePlayerAloneAndLasts) {
    // A wide umask must not widen the key file.
    const mode_t before = umask(0);
    EXPECT_EQ(Run().Unseal("TRPass_Password", "anything"), std::nullopt);
    EXPECT_TRUE(Logged("there is no installation key"));
    EXPECT_FALSE(fs::exists(KeyFile())) << "reading makes no key";

    const auto sealed = Run().Seal("TRPass_Password", "pw-secret");
    // Put back before the ASSERT, which returns from the test on failure and would leave the open
    // umask to later tests in this process.
    umask(before);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->find("pw-secret"), std::string::npos);
    EXPECT_EQ(Mode(KeyFile()), 0600u);
    // 32 bytes are ten groups of three (40 characters) and two bytes over (4 with padding): 44,
    // and 45 with the line break.
    EXPECT_EQ(ReadWholeFile(KeyFile()).size(), 45u) << "Base64 of 32 bytes and a line break";
    EXPECT_EQ(fs::directory_iterator(folder.Path())->path(), KeyFile()) << "no temporary left";

    EXPECT_EQ(Run().Unseal("TRPass_Password", *sealed), "pw-secret");
    EXPECT_NE(Run().Seal("TRPass_Password", "pw-secret"), sealed) << "a fresh nonce each time";
    EXPECT_EQ(Mode(KeyFile()), 0600u);
    for (const std::string& line : lines) EXPECT_EQ(line.find("pw-secret"), std::string::npos);
}

TEST_F(InstallationKeyVaultTest, AWidenedKeyFileIsNarrowedAgain) {
    const auto sealed = Run().Seal("name", "pw-secret");
    // Adds reading for group and others. Only an Unseal follows before the mode is checked, so
    // opening a secret is enough to narrow the file.
    fs::permissions(KeyFile(), fs::perms(0644));
    EXPECT_EQ(Run().Unseal("name", *sealed), "pw-secret");
    EXPECT_EQ(Mode(KeyFile()), 0600u);
    EXPECT_TRUE(Logged("was readable by others"));
}

TEST_F(InstallationKeyVaultTest, WhatDoesNotOpenIsRefusedAndADamagedKeyIsKeptAside) {
    const auto sealed = Run().Seal("name", "pw-secret");
    ASSERT_TRUE(sealed);

    TempFolder otherInstallation;
    InstallationKeyVault other(otherInstallation.Str(), sink);
    // Gives the other vault a key of its own. Without one, Unseal would stop at the missing key
    // and never try the foreign value.
    ASSERT_TRUE(other.Seal("name", "theirs"));
    EXPECT_EQ(other.Unseal("name", *sealed), std::nullopt);
    EXPECT_TRUE(Logged("does not open with this installation's key"));
    EXPECT_EQ(Run().Unseal("name", "not base64!"), std::nullopt);

    WriteWholeFile(KeyFile(), "damaged\n");
    EXPECT_EQ(Run().Unseal("name", *sealed), std::nullopt);
    EXPECT_TRUE(Logged("is damaged"));
    EXPECT_EQ(ReadWholeFile(KeyFile()), "damaged\n") << "reading replaces nothing";

    // Sealing needs a working key, so here the damaged file is moved aside with its content intact
    // and a new key is made.
    const auto resealed = Run().Seal("name", "pw-new");
    ASSERT_TRUE(resealed);
    EXPECT_EQ(ReadWholeFile(folder.Path() / "secret.key.damaged"), "damaged\n");
    EXPECT_EQ(Mode(KeyFile()), 0600u);
    EXPECT_EQ(Run().Unseal("name", *resealed), "pw-new");
}

TEST_F(InstallationKeyVaultTest, WithoutAFolderTheKeyLivesAsLongAsTheVault) {
    InstallationKeyVault memory("", sink);
    EXPECT_EQ(memory.Unseal("name", "x"), std::nullopt);
    const auto sealed = memory.Seal("name", "pw-secret");
    ASSERT_TRUE(sealed);
    EXPECT_EQ(memory.Unseal("name", *sealed), "pw-secret");
    // A second vault without a folder cannot open the value, so the key is not shared between
    // vaults in one process.
    EXPECT_EQ(InstallationKeyVault("", sink).Unseal("name", *sealed), std::nullopt);
}

}  // namespace
}  // namespace platform
