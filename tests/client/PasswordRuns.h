// The account password through TRPassLogin over one data folder, as successive runs of the
// game on the real store: a password stored the old way is moved on its first read, the entry
// never holds it in a form the game's shipped key opens, and every later run reads it back.
// Shared by the run without a desktop secret store and the one with GNOME Keyring.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../platform/store/TempFolder.h"
#include "client/login/TRPassLogin.h"
#include "foundation/prefs/AESUtil.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "json/JToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/PlayerDatabase.h"

namespace client::testing {

class PasswordRuns {
  public:
    PasswordRuns() { log.SetEcho(false); }

    // One run of the game: a fresh engine over the data folder.
    std::unique_ptr<platform::Engine> Start() const {
        platform::EngineOptions options;
        options.assetsRoot = NONOGRAM_TEST_ASSETS;
        options.dataDir = data.Str();
        options.seed = 1;
        return platform::CreateHeadlessEngine(options);
    }
    // The password's entry as anyone holding the game's shipped key opens it.
    std::string Entry(platform::Engine& run) const {
        const std::string stored = run.Database().GetString(
            foundation::EncryptedPrefs::StorageKey(TRPassLogin::TRPASS_PASSWORD));
        return foundation::AESUtil::DefaultDecrypt(stored);
    }
    std::string VaultOf(platform::Engine& run) const {
        return json::JObject::OptParse(Entry(run))["vault"].OptString();
    }
    std::filesystem::path KeyFile() const { return data.Path() / "secret.key"; }
    unsigned KeyFileMode() const {
        struct stat info {};
        return stat(KeyFile().c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
    }

    // The whole story, expecting the password to end up in `vault`.
    void ExpectKeptIn(const std::string& vault) const {
        {
            auto run = Start();
            // As an earlier version left it: the password itself, under the shipped key.
            foundation::EncryptedPrefs::SetString(TRPassLogin::TRPASS_PASSWORD, "pw-old-secret");
            ASSERT_EQ(Entry(*run), "pw-old-secret");
            EXPECT_EQ(TRPassLogin::Password(), "pw-old-secret");
            EXPECT_EQ(Entry(*run).find("pw-old-secret"), std::string::npos);
            EXPECT_EQ(VaultOf(*run), vault) << Entry(*run);
        }
        {
            auto run = Start();
            EXPECT_EQ(TRPassLogin::Password(), "pw-old-secret") << "the moved password lasts";
            TRPassLogin::SetPassword("pw-secret");
            EXPECT_EQ(Entry(*run).find("pw-secret"), std::string::npos);
            EXPECT_EQ(VaultOf(*run), vault) << Entry(*run);
        }
        {
            auto run = Start();
            EXPECT_EQ(TRPassLogin::Password(), "pw-secret");
        }
        for (const std::string& line : log.Lines()) {
            EXPECT_EQ(line.find("pw-"), std::string::npos) << line;
        }
    }

    platform::testing::TempFolder data;
    platform::LogCapture log;
};

}  // namespace client::testing
