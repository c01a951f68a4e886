// The economy's stored records (coins "CommonInfo", the strength values, the skins "SkinInfo",
// the saving pot) and its packaged catalogues ("SkinData", "MiscConfig") are read from outside
// the code. The input is cut at 0x1F into those texts. Whatever they hold, loading must not
// crash, must leave every amount in its range, and what is saved after a load must load and
// save again unchanged: a record that drifts at each save would lose the player's coins.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzEngine.h"
#include "economy/CommonMod.h"
#include "economy/MiscConfig.h"
#include "economy/StrengthMod.h"
#include "economy/pot/SavingPotMod.h"
#include "economy/skins/SkinMod.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "json/JToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"

namespace {

using foundation::EncryptedPrefs;

void Check(bool condition) {
    if (!condition) std::abort();
}

// One headless engine for the whole run, its store in memory, the modules on nodes of its scene.
struct Scene : fuzzing::FuzzEngine {
    economy::CommonMod* coins = nullptr;
    economy::StrengthMod* strength = nullptr;
    economy::SkinMod* skins = nullptr;
    economy::SavingPotMod* pot = nullptr;

    Scene() {
        platform::Node* mods = engine->Root()->CreateChild("Mods");
        coins = mods->CreateChild("Coins")->AddComponent<economy::CommonMod>();
        strength = mods->CreateChild("Strength")->AddComponent<economy::StrengthMod>();
        skins = mods->CreateChild("Skins")->AddComponent<economy::SkinMod>();
        pot = mods->CreateChild("Pot")->AddComponent<economy::SavingPotMod>();
    }
};

const char* const kStoredKeys[] = {
    economy::CommonMod::kSaveKey,
    economy::StrengthMod::CurrentStrength,
    economy::StrengthMod::LastRecoverTime,
    economy::StrengthMod::FreeStrengthTime,
    economy::SkinMod::kSaveKey,
    economy::SavingPotMod::kSaveKey,
};

// The records whose saved form must not change between two loads. The strength is left out:
// its refill counts wall-clock time, so a second load may rightly add a point.
std::vector<std::string> SavedRecords() {
    std::vector<std::string> texts;
    for (const char* key : {economy::CommonMod::kSaveKey, economy::SkinMod::kSaveKey,
                            economy::SavingPotMod::kSaveKey}) {
        texts.push_back(EncryptedPrefs::GetString(key, ""));
    }
    return texts;
}

void LoadAndSave(Scene& scene) {
    scene.coins->Load();
    scene.strength->Load();
    scene.skins->Load();
    scene.pot->Load();
    Check(scene.coins->GetItemAmount(economy::ItemType::Coin) >= 0);
    Check(scene.strength->Strength() >= 0 &&
          scene.strength->Strength() <= economy::StrengthMod::MaxStrength);
    Check(scene.pot->SavedMoney >= 0 && scene.pot->AdCount >= 0);
    int inUse = 0;
    for (const economy::SkinInfo& skin : scene.skins->GetAllSkinInfo()) {
        inUse += skin.Status == economy::SkinStatus::Using;
    }
    Check(scene.skins->GetAllSkinInfo().empty() || inUse == 1);
    scene.coins->Save();
    scene.strength->Save();
    scene.skins->Save();
    scene.pot->Save();
}

void ReadSkinCatalogue(std::string_view text) {
    const json::JToken catalogue = json::JToken::OptParse(text, json::JToken());
    // Every third skin has no picture, so the reader's leaving out is reached too.
    const std::vector<economy::SkinInfo> skins =
        economy::SkinMod::CatalogueFromJson(catalogue, [](int skinId) { return skinId % 3 != 0; });
    std::set<int> ids;
    for (const economy::SkinInfo& skin : skins) {
        Check(ids.insert(skin.Id).second && skin.Id % 3 != 0 && skin.Cost >= 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    scene.log.Clear();
    std::vector<std::string_view> parts;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (size_t cut; (cut = rest.find('\x1f')) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, cut));
        rest.remove_prefix(cut + 1);
    }
    parts.push_back(rest);
    for (size_t i = 0; i < std::size(kStoredKeys); ++i) {
        EncryptedPrefs::SetString(kStoredKeys[i], i < parts.size() ? parts[i] : "");
    }
    const size_t catalogues = std::size(kStoredKeys);
    ReadSkinCatalogue(parts.size() > catalogues ? parts[catalogues] : "");
    if (parts.size() > catalogues + 1) economy::MiscConfig::LoadFromText(parts[catalogues + 1]);

    LoadAndSave(scene);
    const std::vector<std::string> saved = SavedRecords();
    const int points = scene.strength->Strength();
    LoadAndSave(scene);
    Check(SavedRecords() == saved);
    // Points are never taken away, whatever the stored times say.
    Check(scene.strength->Strength() >= points);
    return 0;
}
