/*
 * Checks how the configuration is filled: once from an enciphered text asset, and again from JSON
 * layers whose values are looked up by name and copied into typed fields. Asset cases swap file
 * reads for a map as long as a ConfigAssets object lives, so that object has to exist before Load
 * or the platform centre's Init runs. Layer cases hand parsed JSON to the update calls and check
 * which layer wins, what null does and when change listeners are told.
 */
#include "client/ClientConfig.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "../foundation/TestEngine.h"
#include "client/ConfigCipher.h"
#include "client/VelGameCenter.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"

namespace client {
namespace {

// A path that cannot be opened yields an empty string, not an error, so a wrong folder shows up
// later as a failed parse or comparison.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Text assets served from a map, so each case says what the installation ships.
class ConfigAssets {
  public:
    ConfigAssets() {
        // The map is read at the moment of each request, so cases may add files after
        // construction. A name that is not in the map is answered with no value, which stands for
        // a missing asset. The lambda keeps this, so the object must not move.
        foundation::PrefsAccess::Override(nullptr, [this](std::string_view path) {
            auto found = files.find(std::string(path));
            return found == files.end() ? std::optional<std::string>() : found->second;
        });
    }
    // Runs before the map is destroyed, so no later request can reach it.
    ~ConfigAssets() { foundation::PrefsAccess::Override(nullptr, nullptr); }
    std::map<std::string, std::string> files;
};

TEST(ClientConfigAsset, PackagedAssetIsTheToolsOutputOfItsSource) {
    const std::string assets = NONOGRAM_TEST_ASSETS;
    const json::JObject keyFile = json::JObject::Parse(ReadFile(assets + "/DESKey.json"));
    const std::string key = keyFile["key"].AsString();
    const std::string iv = keyFile["iv"].AsString();
    const std::string source =
        ReadFile(std::string(NONOGRAM_SOURCE_DIR) + "/tools/clientconfig/ClientConfig.json");
    // Newlines at the end are stripped because the comparison with the enciphered text is exact.
    std::string packaged = ReadFile(assets + "/ClientConfig.txt");
    while (!packaged.empty() && packaged.back() == '\n') packaged.pop_back();

    // Parsing the source and writing it out again removes its layout, so reformatting
    // ClientConfig.json does not make the packaged text differ, while a changed value does.
    EXPECT_EQ(ConfigCipher::Encipher(json::JObject::Parse(source).ToString(), key, iv), packaged);
    const auto plain = ConfigCipher::Decipher(packaged, key, iv);
    ASSERT_TRUE(plain);
    EXPECT_EQ(json::JObject::Parse(*plain).ToString(), json::JObject::Parse(source).ToString());
}

TEST(ClientConfigAsset, LoadAppliesOnlyTheAssetKeys) {
    ConfigAssets assets;
    assets.files["DESKey"] = R"({"key":"abcdefgh","iv":"12345678"})";
    assets.files["ClientConfig"] = *ConfigCipher::Encipher(
        R"({"Version":"2.1","VersionCode":"7","TVMode":true,"Log":true,"ShowFPS":false,)"
        R"("VelGameAppID":"app-9","SupportIAP":true})",
        "abcdefgh", "12345678");
    ClientConfig config;
    config.Load();
    EXPECT_EQ(config.Version, "2.1");
    // The asset holds the text "7", which Load turns into a number.
    EXPECT_EQ(config.VersionCode, 7);
    EXPECT_TRUE(config.TVMode);
    EXPECT_TRUE(config.Log);
    EXPECT_EQ(config.VelGameAppID, "app-9");
    EXPECT_FALSE(config.SupportIAP);  // a layer key, not read from the asset
}

TEST(ClientConfigAsset, BadAssetsLeaveStartValuesAndSaySo) {
    const std::string goodKey = R"({"key":"abcdefgh","iv":"12345678"})";
    const std::string good = *ConfigCipher::Encipher(R"({"TVMode":true})", "abcdefgh", "12345678");
    struct Case {
        const char* name;
        std::optional<std::string> key;
        std::optional<std::string> asset;
        const char* logged;
    };
    // An entry without a value is left out of the map. The wrong key row enciphers with one key
    // and offers another, so it fails in deciphering, whereas the last row deciphers well and
    // fails only because its JSON is an array.
    const Case cases[] = {
        {"missing asset", goodKey, std::nullopt, "is missing"},
        {"not base64", goodKey, std::string("@@@"), "does not decipher"},
        {"wrong key", std::string(R"({"key":"zzzzzzzz","iv":"12345678"})"), good,
         "does not decipher"},
        {"missing key", std::nullopt, good, "key resource DESKey is missing"},
        {"key not text", std::string(R"({"key":5,"iv":"12345678"})"), good, "lacks the text"},
        {"not an object", goodKey, *ConfigCipher::Encipher("[1,2]", "abcdefgh", "12345678"),
         "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigAssets assets;
        if (c.key) assets.files["DESKey"] = *c.key;
        if (c.asset) assets.files["ClientConfig"] = *c.asset;
        platform::LogCapture log;
        log.SetEcho(false);
        ClientConfig config;
        config.Load();
        EXPECT_FALSE(config.TVMode);
        EXPECT_FALSE(config.Version);
        EXPECT_TRUE(log.Contains(c.logged));
        // The message must say what failed without revealing the key.
        EXPECT_FALSE(log.Contains("abcdefgh"));
    }
}

TEST(ClientConfigLayers, LookupFallsThroughNullAndMissingMembers) {
    ClientConfig config;
    config.NativeConfig = json::JObject::Parse(R"({"TypeName":"native","Quick":true})");
    config.ServerConfig = json::JObject::Parse(R"({"TypeName":"server","Quick":null})");
    config.ThirdConfig = json::JObject::Parse(R"({"TypeName":null})");
    // The order is third, server, native. TypeName is null in the third layer, so the server's
    // text wins; Quick is missing from the third and null in the server, so it comes from the
    // native layer.
    EXPECT_EQ(config["TypeName"].AsString(), "server");
    EXPECT_TRUE(config["Quick"].AsBool());
    EXPECT_TRUE(config["Nothing"].IsNone());
    config.ThirdConfig.Add("TypeName", "third");
    EXPECT_EQ(config["TypeName"].AsString(), "third");
}

TEST(ClientConfigLayers, UpdatesReadTypedValuesAndKeepUnsetFields) {
    ClientConfig config;
    int changes = 0;
    config.OnChange += foundation::Delegate<>::FromCallable([&] { ++changes; });
    // The text "60" is accepted for a float field, and the member share_url fills ShareURL.
    config.UpdateNativeConfig(json::JObject::Parse(
        R"({"cd_Time":"60","finADInterval":3,"UseTarn":true,"AdHideTime":[1,2],"share_url":"u"})"));
    EXPECT_FLOAT_EQ(config.cd_Time, 60);
    EXPECT_EQ(config.finADInterval, 3);
    EXPECT_TRUE(config.UseTarn);
    EXPECT_EQ(config.ShareURL, "u");
    ASSERT_FALSE(config.AdHideTime.IsAbsent());
    EXPECT_EQ(config.AdHideTime.Count(), 2);
    EXPECT_FLOAT_EQ(config.cd_Time2, 300);  // no layer has it: start value stays
    EXPECT_EQ(config.TypeName, "test");

    // Lookup stops at the first value that is not null, so the text "x" hides the native array
    // [1,2] even though it cannot fill the field.
    config.UpdateThirdConfig(json::JObject::Parse(R"({"AdHideTime":"x","cd_Time":null})"));
    EXPECT_TRUE(config.AdHideTime.IsAbsent());  // no layer holds an array any more on top
    EXPECT_FLOAT_EQ(config.cd_Time, 60);        // null falls through to the native "60"

    const std::string before = config.ThirdConfig.ToString();
    config.UpdateThirdConfig(json::JObject(nullptr));
    EXPECT_EQ(config.ThirdConfig.ToString(), before);
    // One native and two third-layer updates make three changes: the null object leaves the stored
    // layer alone but still notifies.
    EXPECT_EQ(changes, 3);
}

TEST(ClientConfigLayers, ServerConfigurationArrivesThroughThePlatformCentre) {
    // The configuration finds the live engine's centre.
    const auto engine = foundation::testing::MakeEngine();
    ConfigAssets assets;
    assets.files["ServerConfig"] =
        R"({"SupportMoreGame":true,"CheckUpdateURL":"https://example.test/update"})";
    VelGameCenter center;
    ClientConfig config;
    config.Set(json::JObject());
    center.Init(json::JObject{{"AppID", "a"}});
    EXPECT_TRUE(config.SupportMoreGame);
    EXPECT_EQ(config.CheckUpdateURL, "https://example.test/update");
    // ToJson covers the asset's fields only. The values just received from the server are absent,
    // and so are Version and VersionCode, which were never set.
    EXPECT_EQ(config.ToJson().ToString(),
              R"({"TVMode":false,"Log":false,"ShowFPS":false,"VelGameAppID":""})");
}

}  // namespace
}  // namespace client
