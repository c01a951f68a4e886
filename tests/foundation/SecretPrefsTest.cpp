/*
 * Checks that a secret is kept in a vault while the encrypted preference entry only names the
 * vault and holds its ticket. The fixture replaces the player database, the asset reader and the
 * list of vaults, and fake vaults stand in for real ones. Calling Reach again plays a new run of
 * the game: the list is rebuilt, but what the vaults and the database hold stays. The tests then
 * follow a secret as vaults refuse it, disappear, return or lose it.
 */
#include "foundation/prefs/SecretPrefs.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "ShippedAssets.h"
#include "foundation/prefs/AESUtil.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"
#include "platform/secrets/SecretVault.h"
#include "platform/store/PlayerDatabase.h"

namespace foundation {
namespace {

using testing::ReadShippedAsset;

// A vault that keeps secrets in a map of its own (as the desktop's store does), and can be told
// to refuse them.
class FakeVault final : public platform::SecretVault {
  public:
    explicit FakeVault(std::string kind) : kind_(std::move(kind)) {}
    std::string_view Kind() const override { return kind_; }
    std::optional<std::string> Seal(const std::string& name, const std::string& secret) override {
        if (refuses) return std::nullopt;
        held[name] = secret;
        // The ticket carries only the vault's kind, so an entry that contained the secret would
        // stand out at once.
        return "ticket-" + kind_;
    }
    std::optional<std::string> Unseal(const std::string& name, const std::string& sealed) override {
        // Needs both this vault's own ticket and a secret held under the name. A test can
        // therefore make unsealing fail by emptying held.
        if (sealed != "ticket-" + kind_ || !held.count(name)) return std::nullopt;
        return held[name];
    }
    void Forget(const std::string& name) override { held.erase(name); }

    // Affects Seal only; secrets already held can still be unsealed and forgotten.
    bool refuses = false;
    std::map<std::string, std::string> held;

  private:
    std::string kind_;
};

class SecretPrefsTest : public ::testing::Test {
  protected:
    SecretPrefsTest() {
        log.SetEcho(false);
        PrefsAccess::Override(db.get(), ReadShippedAsset);
        Reach({"desktop", "local"});
    }
    ~SecretPrefsTest() override {
        // The overrides are taken back in the destructor body, before the members they point at
        // are destroyed.
        PrefsAccess::OverrideSecrets(nullptr);
        PrefsAccess::Override(nullptr, nullptr);
    }

    // The vaults this "run" reaches, preferred first; what they hold lasts across runs.
    void Reach(std::initializer_list<const char*> kinds) {
        // SecretVaults takes ownership of the vaults it is given and is replaced at each call, so
        // it receives forwarders while the real fakes stay in all.
        std::vector<std::unique_ptr<platform::SecretVault>> reached;
        for (const char* kind : kinds) reached.push_back(std::make_unique<Forwarder>(Vault(kind)));
        vaults = std::make_unique<platform::SecretVaults>(std::move(reached));
        PrefsAccess::OverrideSecrets(vaults.get());
    }
    FakeVault& Vault(const std::string& kind) {
        // Creates the vault on first mention, so a test may ask for one before any run has reached
        // it.
        auto& vault = all[kind];
        if (!vault) vault = std::make_unique<FakeVault>(kind);
        return *vault;
    }
    // The entry as anyone holding the game's own key reads it.
    std::string Entry() {
        // Reads the database directly, because SecretPrefs::GetString may move the secret and so
        // change the entry being checked.
        return AESUtil::DefaultDecrypt(db->GetString(EncryptedPrefs::StorageKey(kKey)));
    }

    static constexpr const char* kKey = "TRPass_Password";

    // Hands every call to a vault that outlives the run.
    class Forwarder final : public platform::SecretVault {
      public:
        explicit Forwarder(FakeVault& to) : to_(to) {}
        std::string_view Kind() const override { return to_.Kind(); }
        std::optional<std::string> Seal(const std::string& n, const std::string& s) override {
            return to_.Seal(n, s);
        }
        std::optional<std::string> Unseal(const std::string& n, const std::string& s) override {
            return to_.Unseal(n, s);
        }
        void Forget(const std::string& n) override { to_.Forget(n); }

      private:
        // Stays valid while vaults are added to the map, since the map holds pointers and the
        // vault itself does not move.
        FakeVault& to_;
    };

    std::unique_ptr<platform::PlayerDatabase> db = platform::PlayerDatabase::OpenInMemory();
    std::map<std::string, std::unique_ptr<FakeVault>> all;
    // Declared after all, so the forwarders are destroyed before the vaults they refer to.
    std::unique_ptr<platform::SecretVaults> vaults;
    platform::LogCapture log;
};

TEST_F(SecretPrefsTest, TheEntryPointsAtTheVaultAndNeverHoldsTheSecret) {
    SecretPrefs::SetString(kKey, "pw-secret");
    EXPECT_EQ(Entry(), R"({"vault":"desktop","sealed":"ticket-desktop"})");
    EXPECT_EQ(Vault("desktop").held[kKey], "pw-secret");
    EXPECT_EQ(SecretPrefs::GetString(kKey, "none"), "pw-secret");

    // The preferred vault refusing it: the next one takes it.
    Vault("desktop").refuses = true;
    SecretPrefs::SetString(kKey, "pw-second");
    EXPECT_EQ(Entry(), R"({"vault":"local","sealed":"ticket-local"})");
    EXPECT_EQ(Vault("desktop").held.count(kKey), 0u) << "no stale copy left behind";

    // None taking it: the earlier entry stays, and says so.
    Vault("local").refuses = true;
    SecretPrefs::SetString(kKey, "pw-third");
    EXPECT_EQ(Entry(), R"({"vault":"local","sealed":"ticket-local"})");
    EXPECT_TRUE(log.Contains("no vault took the secret of " + EncryptedPrefs::StorageKey(kKey)));
    // Each secret in this test starts with "pw-", so one search shows that none of them reached
    // the log.
    for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("pw-"), std::string::npos);
}

TEST_F(SecretPrefsTest, ASecretStoredTheOldWayIsMovedOnItsFirstRead) {
    // The second and third values resemble vault entries, yet they have to be taken as old secrets
    // and come back character for character.
    for (const std::string old :
         {"pw-old", R"({"vault":"local"})", R"({"vault":"x","sealed":""} )"}) {
        SCOPED_TRACE(old);
        // Writes past SecretPrefs, as an old entry would be, and replaces the vault entry left by
        // the previous round.
        EncryptedPrefs::SetString(kKey, old);
        EXPECT_EQ(SecretPrefs::GetString(kKey, ""), old);
        EXPECT_EQ(Entry(), R"({"vault":"desktop","sealed":"ticket-desktop"})");
        EXPECT_EQ(Vault("desktop").held[kKey], old);
        // The first read came from the old entry and moved it; this one has to come from the
        // vault.
        EXPECT_EQ(SecretPrefs::GetString(kKey, ""), old) << "and reads the same afterwards";
    }
    EXPECT_TRUE(log.Contains("now lives in desktop"));
}

TEST_F(SecretPrefsTest, AnUnreachableVaultKeepsItsSecretForALaterRun) {
    SecretPrefs::SetString(kKey, "pw-secret");
    const std::string entry = Entry();

    Reach({"local"});  // a run without the desktop's store
    EXPECT_EQ(SecretPrefs::GetString(kKey, "none"), "none");
    EXPECT_TRUE(log.Contains("lives in desktop, which this run cannot reach"));
    // A login answer that does not echo the password writes back what was read: the empty text.
    SecretPrefs::SetString(kKey, "");
    // While the vault is out of reach, the empty text must not clear the entry: without it, the
    // later run below could not find its secret.
    EXPECT_EQ(Entry(), entry);

    Reach({"desktop", "local"});
    EXPECT_EQ(SecretPrefs::GetString(kKey, "none"), "pw-secret");
}

TEST_F(SecretPrefsTest, ASecretFoundOutsideThePreferredVaultMovesThere) {
    Reach({"local"});
    SecretPrefs::SetString(kKey, "pw-secret");
    Reach({"desktop", "local"});
    // Reading is enough to move the secret: it is sealed in the preferred vault, the entry is
    // rewritten and the local copy is forgotten.
    EXPECT_EQ(SecretPrefs::GetString(kKey, ""), "pw-secret");
    EXPECT_EQ(Entry(), R"({"vault":"desktop","sealed":"ticket-desktop"})");
    EXPECT_EQ(Vault("local").held.count(kKey), 0u);

    // A vault that cannot give its secret back: the default, the entry kept.
    Vault("desktop").held.clear();
    EXPECT_EQ(SecretPrefs::GetString(kKey, "none"), "none");
    EXPECT_EQ(Entry(), R"({"vault":"desktop","sealed":"ticket-desktop"})");
}

TEST_F(SecretPrefsTest, TheEmptyTextClearsTheSecretEverywhere) {
    EXPECT_EQ(SecretPrefs::GetString(kKey, "none"), "none");
    SecretPrefs::SetString(kKey, "pw-secret");
    SecretPrefs::SetString(kKey, "");
    // The caller's default comes back, not an empty text, so a cleared secret reads like one that
    // was never set.
    EXPECT_EQ(SecretPrefs::GetString(kKey, "none"), "none");
    EXPECT_TRUE(Vault("desktop").held.empty());
    EXPECT_EQ(db->GetString(EncryptedPrefs::StorageKey(kKey)), "");
}

}  // namespace
}  // namespace foundation
