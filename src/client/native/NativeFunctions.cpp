/*
 * Holds the name-to-id pairs in one constant map, built when first asked for and then shared by
 * every caller.
 */
#include "client/native/NativeFunctions.h"

namespace client {

// The map is const, so a lookup needs find or at; a name that is not listed gives end() or
// std::out_of_range and never adds an entry.
const std::map<std::string, int32_t, std::less<>>& funcIdMap() {
    // Ids are written out, not counted from position: 7 to 9, 14 and 40 are skipped, so "order" is
    // 13 and "openUserCenter" 15. Closing a gap would make later names resolve to other shell
    // operations.
    static const std::map<std::string, int32_t, std::less<>> table = {
        {"ins", 0},
        {"setCallback", 1},
        {"reportEvent", 2},
        {"getChannelName", 3},
        {"getPkgType", 4},
        {"getDeviceID", 5},
        {"getDeviceInfo", 6},
        {"init", 10},
        {"login", 11},
        {"logout", 12},
        {"order", 13},
        {"openUserCenter", 15},
        {"quit", 16},
        {"openWebView", 17},
        {"review", 18},
        {"moreGame", 19},
        {"initAds", 20},
        {"isVideoAdsReady", 21},
        {"showVideoAds", 22},
        {"showInterAds", 23},
        {"showBannerAds", 24},
        {"hideBannerAds", 25},
        {"showNativeAds", 26},
        {"hideNativeAds", 27},
        {"showFloatAds", 28},
        {"hideFloatAds", 29},
        {"initLeaderboard", 30},
        {"showLeaderboard", 31},
        {"reportLeaderboard", 32},
        {"share", 33},
        {"vibrator", 34},
        {"connectSNS", 35},
        {"localNotification", 36},
        {"cleanNotification", 37},
        {"updatePrice", 38},
        {"home", 39},
        {"showBoxAds", 41},
        {"hideBoxAds", 42},
        {"cameraScan", 43},
        {"savePhoto", 44},
        {"checkCloudArchive", 45},
        {"uploadCloudArchive", 46},
        {"downloadCloudArchive", 47},
        {"updateAdsConfig", 48},
        {"queryAuthInfo", 49},
        {"fetchAppLinkData", 50},
    };
    return table;
}

}  // namespace client
