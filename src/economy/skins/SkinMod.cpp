/*
 * Builds the skin list and moves the in-use mark between its entries. Load reads the packaged
 * catalogue, lays the saved statuses over it, mends the mark and only then caches the marked
 * skin's id in _usingSkinId. After that UsingSkin changes the mark and the cached id together and
 * tells the listeners, while UnLockSkin touches a single status. Save writes the list back as a
 * record keyed by skin id.
 */
#include "economy/skins/SkinMod.h"

#include <algorithm>
#include <set>

#include "foundation/core/Log.h"
#include "foundation/prefs/JsonRecords.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"

namespace economy {

namespace {

void LogMend(const std::string& what) {
    foundation::Log("SkinMod: " + what);
}

// Relies on Lock being the lowest enumerator and Using the highest; a status added outside that
// range would be refused here.
bool KnownStatus(std::int32_t status) {
    return status >= static_cast<std::int32_t>(SkinStatus::Lock) &&
           status <= static_cast<std::int32_t>(SkinStatus::Using);
}

// The status a member {"Status": n} gives, or none when it holds no known status.
std::optional<SkinStatus> StatusOf(const json::JToken& member) {
    if (!member.IsObject()) return std::nullopt;
    const json::JToken status = member["Status"];
    if (!status.IsNumber() || !KnownStatus(status.OptInt(INT32_MIN))) return std::nullopt;
    return status.AsEnum<SkinStatus>();
}

}  // namespace

std::vector<SkinInfo> SkinMod::ReadCatalogue() const {
    const platform::Assets& assets = GetEngine().GetAssets();
    // The predicate may hold the assets by reference because it is called only while
    // CatalogueFromJson runs.
    return CatalogueFromJson(foundation::Utils::GetLocalJson(kCatalogue), [&assets](int skinId) {
        return !assets.FindFile(PicturePath(skinId), {".png"}).empty();
    });
}

std::vector<SkinInfo> SkinMod::CatalogueFromJson(const json::JToken& catalogue,
                                                 const std::function<bool(int)>& hasPicture) {
    std::vector<SkinInfo> skins;
    if (!catalogue.IsArray()) {
        LogMend(std::string("the catalogue ") + kCatalogue + " is not a list of skins");
        return skins;
    }
    std::set<int> seen;
    for (int i = 0; i < catalogue.Count(); ++i) {
        const json::JToken element = catalogue[i];
        const json::JToken id = element["Id"];
        if (!element.IsObject() || !id.IsNumber()) {
            LogMend("catalogue entry " + std::to_string(i) + " has no Id; it is left out");
            continue;
        }
        SkinInfo skin;
        skin.Id = id.AsInt();
        // A negative price is raised to zero: -5 becomes 0.
        skin.Cost = std::max(0, element["Cost"].OptInt(0));
        // Ids must be unique, since Find returns the first match and Save uses the id as the
        // record's key.
        if (!seen.insert(skin.Id).second) {
            LogMend("skin " + std::to_string(skin.Id) + " is listed twice; the first stays");
            continue;
        }
        if (!hasPicture(skin.Id)) {
            LogMend("skin " + std::to_string(skin.Id) + " has no picture " + PicturePath(skin.Id) +
                    "; it is left out");
            continue;
        }
        if (std::optional<SkinStatus> status = StatusOf(element)) {
            skin.Status = *status;
        } else {
            LogMend("skin " + std::to_string(skin.Id) + " has no known Status; it starts locked");
        }
        skins.push_back(skin);
    }
    return skins;
}

void SkinMod::Load() {
    _skinDict = ReadCatalogue();
    const json::JObject saved = foundation::Utils::GetJson(kSaveKey).OptObject();
    for (SkinInfo& skin : _skinDict) {
        const json::JToken member = saved[std::to_string(skin.Id)];
        if (member.IsNone()) continue;  // a skin newer than the save keeps the catalogue's status
        if (std::optional<SkinStatus> status = StatusOf(member)) {
            skin.Status = *status;
        } else {
            LogMend("the saved status of skin " + std::to_string(skin.Id) +
                    " cannot be read; it keeps the catalogue's");
        }
    }
    // Must follow the overlay, which can itself break the rule: if the save marks skin 3 and a
    // newer skin 1 comes marked from the catalogue, two are in use.
    MendUsing();
    _usingSkinId = GetCurUsingSkinId();
    // Backgrounds shown before the module loaded show the loaded skin.
    OnUseSkinChanged();
}

void SkinMod::MendUsing() {
    auto inUse = [](const SkinInfo& skin) { return skin.Status == SkinStatus::Using; };
    const auto count = std::count_if(_skinDict.begin(), _skinDict.end(), inUse);
    // The empty list has to leave here, because front() below needs at least one skin.
    if (count == 1 || _skinDict.empty()) return;
    if (count > 1) {
        auto first = std::find_if(_skinDict.begin(), _skinDict.end(), inUse);
        LogMend(std::to_string(count) + " skins are marked in use; skin " +
                std::to_string(first->Id) + " stays in use, the others are owned");
        for (auto it = std::next(first); it != _skinDict.end(); ++it) {
            if (inUse(*it)) it->Unlock();
        }
        return;
    }
    auto owned = std::find_if(_skinDict.begin(), _skinDict.end(), [](const SkinInfo& skin) {
        return skin.Status == SkinStatus::Unlock;
    });
    // Locked, owned, owned picks the second skin; when all are locked the first is taken.
    SkinInfo& chosen = owned != _skinDict.end() ? *owned : _skinDict.front();
    LogMend("no skin is marked in use; skin " + std::to_string(chosen.Id) + " is put in use");
    // Set directly because the chosen skin may still be locked, which UsingSkin could refuse.
    chosen.Status = SkinStatus::Using;
}

// The record is built from the current list alone, so a saved skin that has left the catalogue is
// not carried over.
void SkinMod::Save() {
    json::JObject record;
    for (const SkinInfo& skin : _skinDict) record.Add(std::to_string(skin.Id), skin.ToJson());
    foundation::Utils::SaveJson(kSaveKey, record);
}

// The pointer leads into _skinDict and is invalid once Load replaces the list.
SkinInfo* SkinMod::Find(int skinId) {
    auto found = std::find_if(_skinDict.begin(), _skinDict.end(),
                              [skinId](const SkinInfo& skin) { return skin.Id == skinId; });
    return found != _skinDict.end() ? &*found : nullptr;
}

int SkinMod::GetCurUsingSkinId() const {
    for (const SkinInfo& skin : _skinDict) {
        if (skin.Status == SkinStatus::Using) return skin.Id;
    }
    return kNoSkin;
}

bool SkinMod::UsingSkin(int skinId) {
    SkinInfo* skin = Find(skinId);
    if (skin == nullptr) return false;
    // Choosing the current skin again succeeds without calling the listeners.
    if (skinId == _usingSkinId) return true;
    // The new skin is marked first, so a refusal leaves the previous one in use. The previous skin
    // is then found through the old _usingSkinId, which must not be overwritten before that.
    // Listeners come last and so already read the new id.
    if (!skin->UsingSkin()) return false;
    if (SkinInfo* previous = Find(_usingSkinId)) previous->Unlock();
    _usingSkinId = skinId;
    OnUseSkinChanged();
    return true;
}

void SkinMod::UnLockSkin(int skinId) {
    // Owning a skin never takes it out of use.
    if (SkinInfo* skin = Find(skinId); skin != nullptr && skin->Status == SkinStatus::Lock) {
        skin->Unlock();
    }
}

}  // namespace economy
