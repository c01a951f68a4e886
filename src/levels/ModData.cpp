#include "levels/ModData.h"

#include "model/StaticData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/store/PlayerDatabase.h"
#include "platform/ui/Palette.h"

namespace levels {

ModData::ModData()
    : color_grey(platform::palette::kSurfaceSunken),
      color_mainGreen(platform::palette::kSuccess),
      color_fontGrey(platform::palette::kInkMuted),
      color_selected(platform::palette::kAccentSoft),
      color_transparent(platform::Color{1, 1, 1, 0}) {}

void ModData::DeclareFields(platform::FieldVisitor& fields) {
    fields.Field("color_grey", color_grey);
    fields.Field("color_mainGreen", color_mainGreen);
    fields.Field("color_fontGrey", color_fontGrey);
    fields.Field("color_selected", color_selected);
    fields.Field("color_transparent", color_transparent);
}

model::LevelCatalogue& ModData::Catalogue() {
    if (!catalogue_) {
        platform::Engine& engine = GetEngine();
        source_ = std::make_unique<AssetCatalogueSource>(engine.GetAssets());
        saves_ = std::make_unique<SaveStoreRecords>(engine.Database());
        model::CatalogueServices services;
        services.source = source_.get();
        services.saves = saves_.get();
        services.preferences = preferences_;
        services.localizedText = [this](const std::string& key) {
            return textLookup_ ? textLookup_(key) : key;
        };
        services.log = [](const std::string& line) { platform::Log(line); };
        catalogue_ = std::make_unique<model::LevelCatalogue>(services);
    }
    return *catalogue_;
}

void ModData::SetTextLookup(std::function<std::string(const std::string& key)> lookup) {
    textLookup_ = std::move(lookup);
}

void ModData::SetPreferences(model::IntPreferences* preferences) {
    preferences_ = preferences ? preferences : &encryptedPreferences_;
    catalogue_.reset();  // rebuilt with the new service; its caches refill on demand
}

const model::LevelAsset* ModData::GetLevelAsset(model::GameType gameType) {
    return Catalogue().GetLevelAsset(gameType);
}

std::shared_ptr<const platform::Atlas> ModData::GetLevelAtlas(model::GameType gameType) {
    const auto path = LevelAtlasPath(gameType);
    if (!path) {
        platform::Log(BadGameTypeMessage(gameType));
        return nullptr;
    }
    auto& atlas = atlases_[gameType];
    if (!atlas) atlas = GetEngine().GetAssets().LoadAtlas(*path);
    return atlas;
}

std::optional<model::LevelInfo> ModData::GetLevelInfo(int levelno) {
    return Catalogue().GetLevelInfo(levelno);
}

std::shared_ptr<const platform::Sprite> ModData::GetLevelSprite(int levelno) {
    const std::string name = Catalogue().GetLevelSprite(levelno);
    if (name.empty()) return nullptr;
    if (!previewAtlas_) previewAtlas_ = GetEngine().GetAssets().LoadAtlas(kLevelPreviewAtlas);
    return previewAtlas_ ? previewAtlas_->GetSprite(name) : nullptr;
}

std::string ModData::GetLevelName(int levelno) {
    return Catalogue().GetLevelName(levelno);
}

std::optional<model::LevelInfo> ModData::GetLevelById(model::GameType type, int id) {
    return Catalogue().GetLevelById(type, id);
}

std::optional<model::LevelInfo> ModData::GetSequenceLevel(model::GameType gameType) {
    return Catalogue().GetSequenceLevel(gameType);
}

std::optional<model::LevelInfo> ModData::GetDailyLevel(const model::CalendarDate& date) {
    return Catalogue().GetDailyLevel(date);
}

std::map<int, int> ModData::LevelProDict() {
    return Catalogue().LevelProDict();
}

void ModData::SetLevelProDict(int key, int value) {
    Catalogue().SetLevelProDict(key, value);
}

int ModData::HintNum() {
    return Catalogue().HintNum();
}

void ModData::SetHintNum(int value) {
    Catalogue().SetHintNum(value);
}

void ModData::DeleteSaveKey(const std::string& key) {
    Catalogue().DeleteSaveKey(key);
}

std::optional<model::GameData> ModData::BuildSequenceGame(const model::LevelInfo& levelinfo) {
    return Catalogue().BuildSequenceGame(levelinfo);
}

std::optional<model::GameData> ModData::BuildSequenceGame(model::GameType gameType) {
    return Catalogue().BuildSequenceGame(gameType);
}

std::optional<model::GameData> ModData::BuildFixedGame(model::GameType type, int id) {
    return Catalogue().BuildFixedGame(type, id);
}

std::optional<model::GameData> ModData::BuildDailyGame(const model::CalendarDate& date) {
    return Catalogue().BuildDailyGame(date);
}

}  // namespace levels
