/*
 * Ties each economy component type to the name by which layouts attach it. Modules, dialogs and
 * small widgets are registered alike, including those for skins and the saving pot.
 */
#include "economy/EconomyComponents.h"

#include "economy/CommonMod.h"
#include "economy/CurrentCoin.h"
#include "economy/GetCoinDialog.h"
#include "economy/ModAd.h"
#include "economy/RedeemChoose.h"
#include "economy/StrengthDialog.h"
#include "economy/StrengthItem.h"
#include "economy/StrengthMod.h"
#include "economy/pot/SavingPotBtn.h"
#include "economy/pot/SavingPotDialog.h"
#include "economy/pot/SavingPotMod.h"
#include "economy/skins/InitBGSkin.h"
#include "economy/skins/SkinDialog.h"
#include "economy/skins/SkinItem.h"
#include "economy/skins/SkinMod.h"
#include "platform/engine/ComponentRegistry.h"

namespace economy {

// The strings are the link to the layouts: renaming a class leaves them working, but changing a
// string breaks every layout that still uses the old name. A new component needs both its include
// above and a line here.
void RegisterEconomyComponents(platform::ComponentRegistry& registry) {
    registry.Register<CommonMod>("CommonMod");
    registry.Register<ModAd>("ModAd");
    registry.Register<CurrentCoin>("CurrentCoin");
    registry.Register<GetCoinDialog>("GetCoinDialog");
    registry.Register<StrengthMod>("StrengthMod");
    registry.Register<StrengthItem>("StrengthItem");
    registry.Register<StrengthDialog>("StrengthDialog");
    registry.Register<RedeemChoose>("RedeemChoose");
    registry.Register<SkinMod>("SkinMod");
    registry.Register<InitBGSkin>("InitBGSkin");
    registry.Register<SkinDialog>("SkinDialog");
    registry.Register<SkinItem>("SkinItem");
    registry.Register<SavingPotMod>("SavingPotMod");
    registry.Register<SavingPotBtn>("SavingPotBtn");
    registry.Register<SavingPotDialog>("SavingPotDialog");
}

}  // namespace economy
