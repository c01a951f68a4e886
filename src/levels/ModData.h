// The level-data module: the one place that knows where puzzles come from. A process-wide
// instance (ModData::Ins()) registered with the module controller; its load and save steps
// are empty because every catalogue is read on first use and practice progress is written
// the moment it changes. The catalogue logic lives in model::LevelCatalogue; this component hands
// it the engine's asset loader and save store, and adds the picture atlases.
//
//   auto game = ModData::Ins()->BuildSequenceGame(model::GameType::Easy);
//   if (game) { /* open the play screen with *game */ }
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"
#include "levels/EngineCatalogueServices.h"
#include "model/data/LevelCatalogue.h"
#include "platform/engine/Assets.h"
#include "platform/render/DrawList.h"

namespace levels {

class ModData : public foundation::Singleton<ModData>, public foundation::IMod {
  public:
    // Asset path of the numbered levels' preview pictures, named by model::LevelData's sprites.
    static constexpr const char* kLevelPreviewAtlas = "Atlas/LevelPreview";

    // Settings of the module, set by the scene's layout (serialized fields of the same
    // names); the values here only stand in until a layout sets them.
    platform::Color color_grey;         // background of a finished clue line
    platform::Color color_mainGreen;    // base colour of the finish flash
    platform::Color color_fontGrey;     // clue text of a finished line when a game is shown
    platform::Color color_selected;     // cell highlight while dragging
    platform::Color color_transparent;  // cell highlight at rest

    ModData();
    void DeclareFields(platform::FieldVisitor& fields) override;
    void Load() override {}
    void Save() override {}

    // ---- catalogue access (see model::LevelCatalogue) ----
    const model::LevelAsset* GetLevelAsset(model::GameType gameType);
    // "Atlas/Begin" .. "Atlas/Expert", kept once loaded; null, with "gameType有误:{0}", for
    // other values, and null when the atlas cannot be loaded.
    std::shared_ptr<const platform::Atlas> GetLevelAtlas(model::GameType gameType);
    std::optional<model::LevelInfo> GetLevelInfo(int levelno);
    // The level's preview picture; null when there is none.
    std::shared_ptr<const platform::Sprite> GetLevelSprite(int levelno);
    std::string GetLevelName(int levelno);
    std::optional<model::LevelInfo> GetLevelById(model::GameType type, int id);
    std::optional<model::LevelInfo> GetSequenceLevel(model::GameType gameType);
    std::optional<model::LevelInfo> GetDailyLevel(const model::CalendarDate& date);

    std::map<int, int> LevelProDict();
    void SetLevelProDict(int key, int value);
    int HintNum();
    void SetHintNum(int value);
    void DeleteSaveKey(const std::string& key);

    // ---- game builders ----
    std::optional<model::GameData> BuildSequenceGame(const model::LevelInfo& levelinfo);
    std::optional<model::GameData> BuildSequenceGame(model::GameType gameType);
    std::optional<model::GameData> BuildFixedGame(model::GameType type, int id);
    std::optional<model::GameData> BuildDailyGame(const model::CalendarDate& date);

    // ---- wiring of services owned elsewhere ----
    // The localized text of a key (the localization module); until set, GetLevelName gives the
    // key itself.
    void SetTextLookup(std::function<std::string(const std::string& key)> lookup);
    // Where HintNum is kept: the encrypted preferences unless a test hands in its own.
    void SetPreferences(model::IntPreferences* preferences);

  private:
    model::LevelCatalogue& Catalogue();

    std::unique_ptr<AssetCatalogueSource> source_;
    std::unique_ptr<SaveStoreRecords> saves_;
    std::unique_ptr<model::LevelCatalogue> catalogue_;
    std::function<std::string(const std::string&)> textLookup_;
    EncryptedIntPreferences encryptedPreferences_;
    model::IntPreferences* preferences_ = &encryptedPreferences_;
    // atlasBegin .. atlasExpert
    std::map<model::GameType, std::shared_ptr<const platform::Atlas>> atlases_;
    std::shared_ptr<const platform::Atlas> previewAtlas_;
};

}  // namespace levels
