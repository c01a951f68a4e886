// The level-data module: the one place that knows where puzzles come from. A process-wide
// instance (ModData::Ins()) registered with the module controller; its load and save steps
// are empty because every catalogue is read on first use and practice progress is written
// the moment it changes. It is model::LevelCatalogue on the engine: the catalogue's interface
// (catalogue access, practice progress, hints, game builders) is its own, read through the
// engine's asset loader and save store, with picture names in the current language; this
// component adds the picture atlases and the colours of the play board.
//
//   auto game = ModData::Ins()->BuildSequenceGame(model::GameType::Easy);
//   if (game) { /* open the play screen with *game */ }
#pragma once

#include <map>
#include <memory>

#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"
#include "levels/BoardLook.h"
#include "levels/EngineCatalogueServices.h"
#include "model/data/LevelCatalogue.h"
#include "platform/engine/Assets.h"

namespace levels {

class ModData : public foundation::Singleton<ModData>,
                public foundation::IMod,
                public model::LevelCatalogue {
  public:
    // Asset path of the numbered levels' preview pictures, named by model::LevelData's sprites.
    static constexpr const char* kLevelPreviewAtlas = "Atlas/LevelPreview";

    // The board's colours; the scene's layout may set them (serialized fields color_grey,
    // color_mainGreen, color_fontGrey, color_selected, color_transparent).
    BoardLook look;

    ModData();
    void DeclareFields(platform::FieldVisitor& fields) override;
    void Load() override {}
    void Save() override {}

    // ---- the pictures, beside the catalogue ----
    // "Atlas/Begin" .. "Atlas/Expert", kept once loaded; null, with "gameType有误:{0}", for
    // other values, and null when the atlas cannot be loaded.
    std::shared_ptr<const platform::Atlas> GetLevelAtlas(model::GameType gameType);
    // The level's preview picture; null when there is none.
    std::shared_ptr<const platform::Sprite> GetLevelSprite(int levelno);

    // Where HintNum is kept: the encrypted preferences unless a test hands in its own (null
    // goes back to them).
    void SetPreferences(model::IntPreferences* preferences);

  private:
    static model::CatalogueServices EngineServices(AssetCatalogueSource* source,
                                                   SaveStoreRecords* saves,
                                                   EncryptedIntPreferences* preferences);

    AssetCatalogueSource source_;
    SaveStoreRecords saves_;
    EncryptedIntPreferences preferences_;
    // atlasBegin .. atlasExpert
    std::map<model::GameType, std::shared_ptr<const platform::Atlas>> atlases_;
    std::shared_ptr<const platform::Atlas> previewAtlas_;
};

}  // namespace levels
