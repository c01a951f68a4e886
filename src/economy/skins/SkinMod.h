// The skin module: the backgrounds the player can buy with coins and the one in use. The
// catalogue "SkinData" gives the skins, their prices and a new player's statuses; the player's
// statuses are kept under "SkinInfo". Every background carrying InitBGSkin follows the skin in
// use through OnUseSkinChanged. A process-wide instance (SkinMod::Ins()) loaded and saved by the
// scene's module controller.
//
//   if (economy::SkinMod::Ins()->UsingSkin(3)) { /* every InitBGSkin shows "Skin/3" now */ }
//
// A catalogue or saved value that breaks the one-skin-in-use rule, or a skin whose picture is
// not packaged, is mended at load (logged): a skin without a picture is left out, the first of
// several skins in use stays in use, and with none in use the first owned skin (else the first
// skin) is put in use. A background then never goes blank.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "economy/skins/SkinInfo.h"
#include "foundation/core/MulticastDelegate.h"
#include "foundation/modules/IMod.h"
#include "foundation/modules/Singleton.h"

namespace economy {

class SkinMod : public foundation::Singleton<SkinMod>, public foundation::IMod {
  public:
    static constexpr const char* kCatalogue = "SkinData";
    static constexpr const char* kSaveKey = "SkinInfo";
    static constexpr const char* kPictureFolder = "Skin/";
    static constexpr const char* kIconAtlas = "Atlas/Skin";
    static constexpr const char* kNamePrefix = "Skin_Name_";
    static constexpr int kNoSkin = -1;

    static std::string PicturePath(int skinId) { return kPictureFolder + std::to_string(skinId); }
    static std::string IconPath(int skinId) {
        return std::string(kIconAtlas) + "#" + std::to_string(skinId);
    }
    static std::string NameKey(int skinId) { return kNamePrefix + std::to_string(skinId); }

    // Removable by identity: a background removes exactly its own listener.
    foundation::MulticastDelegate<> OnUseSkinChanged;

    void Load() override;
    void Save() override;

    // kNoSkin only while nothing is loaded or no skin of the catalogue has a picture.
    int UsingSkinId() const { return _usingSkinId; }
    std::vector<SkinInfo> GetAllSkinInfo() const { return _skinDict; }
    // False, and nothing changes, for a skin that does not exist or is not owned.
    bool UsingSkin(int skinId);
    void UnLockSkin(int skinId);
    int GetCurUsingSkinId() const;

    // The skins of a catalogue text's JSON whose picture `hasPicture` finds, with a new player's
    // statuses; every entry left out or mended is logged.
    static std::vector<SkinInfo> CatalogueFromJson(const json::JToken& catalogue,
                                                   const std::function<bool(int)>& hasPicture);

  private:
    SkinInfo* Find(int skinId);
    // The packaged catalogue read by CatalogueFromJson against the packaged pictures.
    std::vector<SkinInfo> ReadCatalogue() const;
    void MendUsing();

    // In catalogue order (the dialog lists them so); looked up by Id.
    std::vector<SkinInfo> _skinDict;
    int _usingSkinId = kNoSkin;
};

}  // namespace economy
