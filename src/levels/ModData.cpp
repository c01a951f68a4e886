/*
 * Connects the level catalogue to the engine by handing it pointers to this object's own services
 * and two callbacks, then adds pictures that are loaded on first request. Level atlases are cached
 * by game type, and one preview atlas serves all numbered levels.
 */
#include "levels/ModData.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "text/LocalizedUtil.h"

namespace levels {

// The catalogue keeps pointers to the services, members built after it; it uses them only
// when first asked, once this component is on the engine's tree.
ModData::ModData()
    : model::LevelCatalogue(EngineServices(&source_, &saves_, &preferences_)),
      source_(*this),
      saves_(*this) {}

// Static because it runs while the base class is being initialised: it may store the members'
// addresses but must not call through them yet.
model::CatalogueServices ModData::EngineServices(AssetCatalogueSource* source,
                                                 SaveStoreRecords* saves,
                                                 EncryptedIntPreferences* preferences) {
    model::CatalogueServices services;
    services.source = source;
    services.saves = saves;
    services.preferences = preferences;
    services.localizedText = [](const std::string& key) { return text::LocalizedUtil::T(key); };
    services.log = [](const std::string& line) { platform::Log(line); };
    return services;
}

void ModData::DeclareFields(platform::FieldVisitor& fields) {
    look.DeclareFields(fields);
}

void ModData::SetPreferences(model::IntPreferences* preferences) {
    // The catalogue's pointer to preferences_ stays the same; only the store behind it changes.
    preferences_.UseInstead(preferences);
}

std::shared_ptr<const platform::Atlas> ModData::GetLevelAtlas(model::GameType gameType) {
    const auto path = model::LevelAtlasPath(gameType);
    if (!path) {
        platform::Log(model::BadGameTypeMessage(gameType));
        return nullptr;
    }
    // The lookup adds a null entry on first use and the reference lets the load fill it in place.
    // A failed load leaves it null, so the next call tries again.
    auto& atlas = atlases_[gameType];
    if (!atlas) atlas = GetEngine().GetAssets().LoadAtlas(*path);
    return atlas;
}

std::shared_ptr<const platform::Sprite> ModData::GetLevelSprite(int levelno) {
    const std::string name = GetLevelSpriteName(levelno);
    if (name.empty()) return nullptr;
    if (!previewAtlas_) previewAtlas_ = GetEngine().GetAssets().LoadAtlas(kLevelPreviewAtlas);
    return previewAtlas_ ? previewAtlas_->GetSprite(name) : nullptr;
}

}  // namespace levels
