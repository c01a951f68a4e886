// Names and numbers shared by the client's modules and the economy: preference keys, the
// shell's event names and the strength and coin rules.
#pragma once

#include <cstdint>
#include <string_view>

namespace client {

// Gathers compile-time constants only, so there is nothing to create or set up, and the string
// views refer to literals that live as long as the program. The texts are matched by exact
// spelling: altering a preference key leaves values saved under the old one unread, and altering
// an event name stops it matching what the shell sends.
struct Defines {
    static constexpr std::string_view SettingUDID = "UDID";
    static constexpr std::string_view LogoutEvent = "User.Logout";
    static constexpr std::string_view IAPUpdateEvent = "IAP.Update";
    static constexpr std::string_view IAPResultEvent = "IAP.Result";
    static constexpr std::string_view ConfigUpdateEvent = "Config.Update";
    static constexpr std::string_view ShareAssetsImage = "AssetImage";
    static constexpr std::string_view ShareMarketUrl = "MarketURL";
    static constexpr std::string_view CommonInfo = "CommonInfo";
    static constexpr std::string_view CurrentStrength = "CurrentStrength";
    static constexpr std::string_view LastRecoverTime = "LastRecoverTime";
    static constexpr std::string_view FreeStrengthTime = "FreeStrengthTime";
    static constexpr int32_t MaxStrength = 30;
    static constexpr int32_t StrengthInterval = 180;
    static constexpr int32_t FullStrengthCost = 100;
    // MaxStrength is an exact multiple of this, 30 / 5 = 6; changing either can leave a remainder.
    static constexpr int32_t LevelStrengthCost = 5;
    static constexpr std::string_view SkinInfo = "SkinInfo";
    static constexpr int32_t DailyCoinAward = 30;
    static constexpr int32_t TipsCoinCost = 50;
    static constexpr std::string_view SavingPotInfo = "SavingPotInfo";
};

}  // namespace client
