/*
 * Checks encrypted preferences from two sides: through the typed getters, and through the text
 * that really lies in the store. The fixture points PrefsAccess at an in-memory database and the
 * shipped assets, so the static EncryptedPrefs calls, the saved value objects and the JSON records
 * all meet in one store. A captured log is the third witness, since a value refused on reading or
 * writing is logged and does not raise. Some tests replace the override halfway to take away the
 * key or the store. The last test sets no override and goes through a live engine.
 */
#include "foundation/prefs/EncryptedPrefs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ShippedAssets.h"
#include "TestEngine.h"
#include "foundation/prefs/AESKey.h"
#include "foundation/prefs/AESUtil.h"
#include "foundation/prefs/ESData.h"
#include "foundation/prefs/JsonRecords.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/PlayerDatabase.h"

namespace foundation {
namespace {

using testing::ReadShippedAsset;

// The override is shared by the whole process, so each test installs its own pair on construction
// and takes it away on destruction. A test may call Override again in its body, because the
// destructor resets whatever is set by then.
class EncryptedPrefsTest : public ::testing::Test {
  protected:
    EncryptedPrefsTest() {
        log.SetEcho(false);
        PrefsAccess::Override(db.get(), ReadShippedAsset);
    }
    // The destructor body runs before the members are destroyed, so the override is gone before
    // the database it points to.
    ~EncryptedPrefsTest() override { PrefsAccess::Override(nullptr, nullptr); }

    // Reads the stored text under the digest of the key without deciphering it, so a test can
    // compare exact stored forms or see that an entry was left alone.
    std::string Raw(std::string_view key) { return db->GetString(EncryptedPrefs::StorageKey(key)); }

    std::unique_ptr<platform::PlayerDatabase> db = platform::PlayerDatabase::OpenInMemory();
    platform::LogCapture log;
};

// Computed once with the command-line tool from the shipped assets/AESKey.json:
//   K=$(printf <key> | xxd -p); IV=$(printf <iv> | xxd -p)
//   printf 'True\0\0\0\0\0\0\0\0\0\0\0\0' | openssl enc -aes-128-cbc -K $K -iv $IV -nopad -base64
//   printf lang | openssl md5
// and the stored texts below decrypt back with `openssl enc -d ... -nopad -base64`.
TEST_F(EncryptedPrefsTest, StorageFormMatchesTheOpensslVector) {
    EXPECT_EQ(EncryptedPrefs::StorageKey("lang"), "7572559ca86e781ba8fe8073a0b725c6");
    EXPECT_EQ(EncryptedPrefs::StorageKey("CommonInfo"), "8be628c3cb75a958d5613ad7b4f492f1");

    EncryptedPrefs::SetBool("SNS_STATE", true);
    EXPECT_EQ(Raw("SNS_STATE"), "yHjq94pUB7DDo7+js8uFEg==");
    EncryptedPrefs::SetInt("HintNum", -5);
    EXPECT_EQ(Raw("HintNum"), "BXNzkOtO2+6b4feZE2tqxw==");
    // The two characters are six bytes in UTF-8, which still fill to a single block.
    EncryptedPrefs::SetString("lang", "中文");
    EXPECT_EQ(Raw("lang"), "HIK1+rh2lC+92VLo+PuQ9A==");
    // 16 bytes make exactly one block, 17 make two; the same IV gives equal texts for equal
    // values under different keys.
    EncryptedPrefs::SetString("a", "0123456789abcdef");
    EncryptedPrefs::SetString("b", "0123456789abcdefg");
    EncryptedPrefs::SetString("c", "0123456789abcdef");
    // Sixteen bytes are stored as one block, 24 Base64 characters, so a full block gets no extra
    // block of fill.
    EXPECT_EQ(Raw("a"), "+K3FjIuR/NQ5r6VG96959A==");
    // Seventeen bytes fill to 32, which is 44 Base64 characters. The first 21 equal those of "a",
    // because the first block has the same text, key and IV.
    EXPECT_EQ(Raw("b"), "+K3FjIuR/NQ5r6VG96959PWXh5IWp51xPfgeu7t89p8=");
    EXPECT_EQ(Raw("c"), Raw("a"));
    EXPECT_EQ(EncryptedPrefs::GetString("lang", "x"), "中文");
}

TEST_F(EncryptedPrefsTest, MissingAndEmptyEntriesReadAsTheDefault) {
    // Without a default the result is an optional, so the caller can tell that nothing was found.
    EXPECT_EQ(EncryptedPrefs::GetString("never"), std::nullopt);
    EXPECT_EQ(EncryptedPrefs::GetString("never", "d"), "d");
    EXPECT_EQ(EncryptedPrefs::GetInt("never", 3), 3);
    EXPECT_EQ(EncryptedPrefs::GetLong("never", 4), 4);
    EXPECT_EQ(EncryptedPrefs::GetFloat("never", 1.5f), 1.5f);
    EXPECT_EQ(EncryptedPrefs::GetDouble("never", 2.5), 2.5);
    EXPECT_EQ(EncryptedPrefs::GetBool("never", true), true);
    EXPECT_FALSE(EncryptedPrefs::hasKey("never"));

    EncryptedPrefs::SetString("empty", "");
    // `hasKey` tells a present but empty entry from a missing one; a getter with a default does
    // not.
    EXPECT_TRUE(EncryptedPrefs::hasKey("empty"));
    EXPECT_EQ(Raw("empty"), "");
    EXPECT_EQ(EncryptedPrefs::GetString("empty", "x"), "x");
}

TEST_F(EncryptedPrefsTest, TypedFormsAndTheirParsing) {
    EncryptedPrefs::SetInt("k", -5);
    // Numbers are stored as text, so an entry written as an int can be read as a long.
    EXPECT_EQ(EncryptedPrefs::GetLong("k", 9), -5);
    EncryptedPrefs::SetString("k", "abc");
    // Text that is no number gives the default and does not raise.
    EXPECT_EQ(EncryptedPrefs::GetInt("k", 7), 7);
    EncryptedPrefs::SetLong("t", 1798014600123LL);
    EXPECT_EQ(EncryptedPrefs::GetLong("t", 0), 1798014600123LL);
    // 1798014600123 is above 2147483647, and the int getter then gives its default instead of a
    // truncated number.
    EXPECT_EQ(EncryptedPrefs::GetInt("t", 1), 1) << "out of 32-bit range";
    // The reading of a bool ignores letter case, although the form written is "True".
    EncryptedPrefs::SetString("b", "tRUE");
    EXPECT_TRUE(EncryptedPrefs::GetBool("b", false));
    EncryptedPrefs::SetDouble("d", 0.1 + 0.2);
    // The sum is 0.30000000000000004 as a double, but the stored text has fewer digits, so what
    // comes back is 0.3 and not the exact value that was set.
    EXPECT_EQ(EncryptedPrefs::GetString("d"), "0.3");
    EXPECT_EQ(EncryptedPrefs::GetDouble("d", 0), 0.3);
    EncryptedPrefs::SetFloat("f", 0.1f);
    // The text is the short form of the float, not the digits of its widened double
    // (0.10000000149...), and it parses back to the same float.
    EXPECT_EQ(EncryptedPrefs::GetString("f"), "0.1");
    EXPECT_EQ(EncryptedPrefs::GetFloat("f", 0), 0.1f);
    // Keys differ by letter case, as their digests do: writing "a" leaves "A" untouched.
    EncryptedPrefs::SetString("A", "upper");
    EncryptedPrefs::SetString("a", "lower");
    EXPECT_EQ(EncryptedPrefs::GetString("A"), "upper");
    // Trailing zero bytes are the fill: a text ending in U+0000 loses them.
    EncryptedPrefs::SetString("z", std::string("ab\0\0", 4));
    EXPECT_EQ(EncryptedPrefs::GetString("z"), "ab");
}

TEST_F(EncryptedPrefsTest, AnUndecipherableEntryIsLoggedDefaultedAndKept) {
    const std::string digest = EncryptedPrefs::StorageKey("CurrentStrength");
    struct Case {
        const char* stored;
        const char* why;
    } cases[] = {
        {"not base64 at all!", "Base64"}, {"QUJD", "blocks"},  // "ABC": valid Base64 of three bytes
    };
    for (const auto& c : cases) {
        log.Clear();
        // Written straight to the database, because the setters would encrypt the text. The first
        // case fails in Base64 decoding; the second decodes to three bytes, which is not a whole
        // number of 16-byte blocks.
        db->SetString(digest, c.stored);
        EXPECT_EQ(EncryptedPrefs::GetInt("CurrentStrength", 30), 30);
        EXPECT_EQ(db->GetString(digest), c.stored) << "the entry is left as it is";
        EXPECT_TRUE(log.Contains(digest));
        EXPECT_TRUE(log.Contains(c.why));
    }
}

// What the store holds is outside data: a value that deciphers to something other than text
// (made under another key, or damaged) or that is larger than any record of the game is
// refused on reading, and the entry stays for whoever can tell what it was.
TEST_F(EncryptedPrefsTest, StoredValuesAreCheckedBeforeUse) {
    const KeyPair shipped = AESKey::Load("AESKey");
    // The length is legal, so decryption runs to its end and the failure shows up only in the
    // check of the resulting text.
    const std::string otherKey = "another key 0123";  // 16 bytes, not the shipped one
    // The stored texts below are made with AESUtil directly, since EncryptedPrefs::SetString
    // refuses values over the bound or not in UTF-8 and so could not produce the bad entries.
    const std::string atBound(EncryptedPrefs::kMaxValueBytes, 'a');
    const std::string record = R"({"coin":120,"skins":[1,2,3]})";
    struct Case {
        const char* what;
        std::string stored;
        const char* reason;  // none: the value is kept and read
        std::string value;
    } cases[] = {
        {"made under another key", AESUtil::Encrypt(record, otherKey, shipped.iv),
         "not UTF-8 text after decryption", ""},
        {"bytes that are no text", AESUtil::Encrypt("\xff\xfe{}", shipped.key, shipped.iv),
         "not UTF-8 text after decryption", ""},
        {"one byte over the bound", AESUtil::Encrypt(atBound + "a", shipped.key, shipped.iv),
         "more than a value within the bound", ""},
        // Refused on its length alone: this is not even Base64 of whole blocks.
        {"far over the bound", std::string(8 << 20, 'A'), "more than a value within the bound", ""},
        {"a whole record", AESUtil::Encrypt(record, shipped.key, shipped.iv), nullptr, record},
        {"exactly at the bound", AESUtil::Encrypt(atBound, shipped.key, shipped.iv), nullptr,
         atBound},
    };
    const std::string digest = EncryptedPrefs::StorageKey("SkinInfo");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the log for each case makes its first line the one written by the first read
        // below, whatever earlier cases logged.
        log.Clear();
        db->SetString(digest, c.stored);
        if (c.reason == nullptr) {
            EXPECT_EQ(EncryptedPrefs::GetString("SkinInfo", "{}"), c.value);
            // A value that is accepted, the one exactly at the bound included, leaves no line in
            // the log.
            EXPECT_TRUE(log.Lines().empty());
        } else {
            EXPECT_EQ(EncryptedPrefs::GetString("SkinInfo", "{}"), "{}");
            // A refused entry looks like a missing one to the JSON helper too: the caller gets an
            // empty object and can go on.
            EXPECT_TRUE(Utils::GetJson("SkinInfo").IsObject());
            EXPECT_EQ(Utils::GetJson("SkinInfo").Count(), 0);
            // An assertion that ends the test is needed here, because the next lines index the
            // first log line.
            ASSERT_FALSE(log.Lines().empty());
            EXPECT_NE(log.Lines()[0].find(digest), std::string::npos) << log.Lines()[0];
            EXPECT_NE(log.Lines()[0].find(c.reason), std::string::npos) << log.Lines()[0];
        }
        EXPECT_EQ(db->GetString(digest), c.stored) << "the entry is left as it is";
    }
}

TEST_F(EncryptedPrefsTest, AValueThatCouldNotBeReadBackIsNotWrittenOverAGoodOne) {
    EncryptedPrefs::SetString("SkinInfo", "{}");
    const std::string good = Raw("SkinInfo");
    const struct {
        std::string value;
        const char* reason;
    } refused[] = {
        {std::string(EncryptedPrefs::kMaxValueBytes + 1, 'a'), "over the bound"},
        {"\xc3(", "not UTF-8 text"},
    };
    // Both values are refused before the store is touched. In the second, 0xC3 opens a two-byte
    // UTF-8 sequence, but "(" is not a continuation byte. The setter returns normally, so the log
    // is the only sign that nothing was saved.
    for (const auto& c : refused) {
        log.Clear();
        EncryptedPrefs::SetString("SkinInfo", c.value);
        EXPECT_EQ(Raw("SkinInfo"), good);
        EXPECT_TRUE(log.Contains(c.reason));
        EXPECT_TRUE(log.Contains(EncryptedPrefs::StorageKey("SkinInfo")));
    }
    EXPECT_EQ(EncryptedPrefs::GetString("SkinInfo", "x"), "{}");
}

TEST_F(EncryptedPrefsTest, KeyMaterialComesFromTheResource) {
    KeyPair pair = AESKey::Load("AESKey");
    EXPECT_EQ(pair.key.size(), 16u);
    EXPECT_EQ(pair.iv.size(), 16u);
    EXPECT_EQ(AESUtil::DefaultDecrypt(AESUtil::DefaultEncrypt("round trip")), "round trip");
    EXPECT_EQ(AESUtil::Encrypt("", pair.key, pair.iv), "");

    // Any key of a legal length works; illegal lengths raise on every use.
    const std::string key24(24, 'k'), iv(16, 'i');
    // 24 bytes is a legal AES key length besides the 16 of the shipped key; the IV stays at 16,
    // the size of a block.
    EXPECT_EQ(AESUtil::Decrypt(AESUtil::Encrypt("x", key24, iv), key24, iv), "x");
    EXPECT_THROW(AESUtil::Encrypt("x", "short", iv), AesError);
    // Lengths are checked even when there is nothing to decrypt, so a bad key or IV shows at the
    // first use and not at the first non-empty value.
    EXPECT_THROW(AESUtil::Decrypt("", key24, "short"), AesError);
    auto bytes = AESUtil::Encrypt(ByteBuffer{'h', 'i'}, key24, iv);
    EXPECT_EQ(AESUtil::Decrypt(bytes, key24, iv), (ByteBuffer{'h', 'i'}));
    EXPECT_EQ(MD5Util::GetMD5(ByteBuffer{'l', 'a', 'n', 'g'}), MD5Util::GetMD5("lang"));

    // Without the resource nothing is read or written, and the reason is logged.
    PrefsAccess::Override(db.get(), [](std::string_view) { return std::nullopt; });
    // The setter only logs the missing key resource; it does not raise and stores nothing, so
    // `hasKey` stays false.
    EncryptedPrefs::SetString("lang", "en");
    EXPECT_FALSE(EncryptedPrefs::hasKey("lang"));
    EXPECT_TRUE(log.Contains("key resource \"AESKey\" is missing"));
    // Here the resource exists but its "key" is a number and there is no "iv". AESKey::Load itself
    // raises, unlike the setter above.
    PrefsAccess::Override(db.get(), [](std::string_view) { return std::string("{\"key\":1}"); });
    EXPECT_THROW(AESKey::Load("AESKey"), AesError);
}

// A store that refuses every write, as a full disk does.
class RefusingStore : public platform::SettingsStore {
  public:
    // The false returned here is what the setter turns into an exception. A value refused for its
    // content is only logged, but a store that fails to write must reach the caller.
    bool SetString(const std::string&, const std::string&) override { return false; }
    std::string GetString(const std::string&) const override { return {}; }
    bool HasKey(const std::string&) const override { return false; }
    bool DeleteKey(const std::string&) override { return false; }
};

TEST_F(EncryptedPrefsTest, ARefusedWriteIsReportedToTheCaller) {
    RefusingStore refusing;
    PrefsAccess::Override(&refusing, ReadShippedAsset);
    try {
        EncryptedPrefs::SetInt("HintNum", 3);
        FAIL() << "a refused write must raise";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Could not store preference value");
    }
}

TEST_F(EncryptedPrefsTest, SavedValuesLoadOnceAndSaveOnAssignment) {
    // The stored 0 differs from the default 5 used next, so the check can tell loading from
    // falling back, and a zero is not taken for a missing entry.
    EncryptedPrefs::SetInt("k", 0);
    ESInt existing("k", 5, true);
    EXPECT_EQ(existing.Value(), 0) << "an existing entry is loaded, not overwritten";
    EXPECT_EQ(EncryptedPrefs::GetInt("k", -1), 0);

    // With `true` as the last argument the object writes its default when the entry is missing and
    // saves on assignment; with `false` it writes only on `Save`.
    ESInt fresh("new", 5, true);
    EXPECT_EQ(EncryptedPrefs::GetInt("new", -1), 5) << "the default is written at once";
    ESInt quiet("quiet", 5, false);
    EXPECT_EQ(quiet.Value(), 5);
    EXPECT_FALSE(EncryptedPrefs::hasKey("quiet"));

    std::vector<std::string> seen;
    fresh.OnValueChange +=
        EventData<int>::ChangeCallback::Part::FromCallable([&](const int& old, const int& now) {
            // The listener reads the store while it is being called, which shows that the new
            // value has not been saved yet.
            seen.push_back(std::to_string(old) + ">" + std::to_string(now) + " stored " +
                           std::to_string(EncryptedPrefs::GetInt("new", -1)));
        });
    fresh.SetValue(5);
    fresh.SetValue(8);
    // Listeners run before saving, also for an unchanged value.
    EXPECT_THAT(seen, ::testing::ElementsAre("5>5 stored 5", "5>8 stored 5"));
    EXPECT_EQ(EncryptedPrefs::GetInt("new", -1), 8);

    // The 9 lives only in the object until `Save` writes it; `Load` then reads it back from the
    // store.
    quiet.SetValue(9);
    EXPECT_FALSE(EncryptedPrefs::hasKey("quiet"));
    quiet.Save();
    EXPECT_EQ(quiet.Load(), 9);

    ESBool flag("flag", true, true);
    ESDouble ratio("ratio", 0.25, true);
    ESLong stamp("stamp", 7, true);
    ESFloat volume("volume", 0.5f, true);
    EXPECT_EQ(EncryptedPrefs::GetString("flag"), "True");
    // These second objects have other defaults and do not save, so the expected values can only
    // come from what the first ones wrote.
    EXPECT_EQ(ESDouble("ratio", 0, false).Value(), 0.25);
    EXPECT_EQ(ESLong("stamp", 0, false).Value(), 7);
    EXPECT_EQ(ESFloat("volume", 0, false).Value(), 0.5f);
}

TEST_F(EncryptedPrefsTest, JsonRecordsUnderOneKey) {
    // A missing record comes back as an empty object, so a caller can add fields and save it
    // without checking first.
    json::JToken missing = Utils::GetJson("CommonInfo");
    EXPECT_TRUE(missing.IsObject());
    EXPECT_EQ(missing.Count(), 0);
    Utils::SaveJson("CommonInfo", missing);
    EXPECT_EQ(EncryptedPrefs::GetString("CommonInfo"), "{}");

    json::JToken record = Utils::GetJson("CommonInfo");
    record["coin"] = 120;
    Utils::SaveJson("CommonInfo", record);
    EXPECT_EQ(Utils::GetJson("CommonInfo")["coin"].AsInt(), 120);

    // This text encrypts and decrypts well and is broken only as JSON, so the fallback and the log
    // line come from the JSON step.
    EncryptedPrefs::SetString("SkinInfo", "{broken");
    EXPECT_TRUE(Utils::GetJson("SkinInfo").IsObject());
    EXPECT_TRUE(log.Contains(EncryptedPrefs::StorageKey("SkinInfo")));

    EXPECT_EQ(Utils::GetLocalJson("AESKey")["key"].AsString().size(), 16u);
    // A missing resource is reported as absent, while a missing record above becomes an empty
    // object; callers must not treat the two alike.
    EXPECT_TRUE(Utils::GetLocalJson("NoSuchConfig").IsAbsent());
}

}  // namespace
}  // namespace foundation

namespace foundation {
namespace {

// Without overrides the preferences use the live engine: its settings store and the shipped
// "AESKey" resource through its asset loader.
TEST(EncryptedPrefsEngineTest, UsesTheEnginesStoreAndKeyResource) {
    // The engine has to stay alive during the calls, as it owns the store they write to. The text
    // expected below is the one from the first test, so both ways lead to the same key material.
    auto engine = testing::MakeEngine();
    EncryptedPrefs::SetBool("SNS_STATE", true);
    EXPECT_EQ(engine->Database().GetString(EncryptedPrefs::StorageKey("SNS_STATE")),
              "yHjq94pUB7DDo7+js8uFEg==");
    EXPECT_TRUE(EncryptedPrefs::GetBool("SNS_STATE", false));
}

}  // namespace
}  // namespace foundation
