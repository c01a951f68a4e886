#include "economy/CommonMod.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <optional>
#include <string>

#include "foundation/core/Log.h"
#include "foundation/motion/Motion.h"
#include "foundation/prefs/EncryptedPrefs.h"
#include "foundation/prefs/JsonRecords.h"
#include "foundation/timer/Timer.h"
#include "foundation/ui/UIMod.h"
#include "json/JsonException.h"
#include "platform/engine/Node.h"
#include "records/DateTime.h"
#include "records/PlayerRecords.h"
#include "text/LString.h"
#include "text/LocalizedUtil.h"
#include "widgets/CommonTip.h"

namespace economy {

namespace {

constexpr platform::Vec2 kScreenMiddle{540, 960};
constexpr std::int32_t kUnreadable = INT32_MIN;

// Why the stored record cannot be read as it stands, or none when it can. Utils::GetJson
// already turns text that is not JSON into an empty record; this also catches a record of the
// wrong shape and amounts that are not whole non-negative numbers.
std::optional<std::string> Damage(const std::optional<std::string>& stored) {
    if (!stored || stored->empty()) return std::nullopt;
    json::JToken token;
    try {
        token = json::JToken::Parse(*stored);
    } catch (const json::JsonException&) {
        return "it is not JSON";
    }
    if (!token.IsObject()) return "it is not a JSON object";
    for (ItemType type : kItemTypes) {
        const json::JToken member = token[ItemTypeName(type)];
        if (member.IsNone()) continue;  // a type the record predates starts at its default
        const std::string name = "\"" + std::string(ItemTypeName(type)) + "\"";
        const std::int32_t amount = member.OptInt(kUnreadable);
        if (amount == kUnreadable) return name + " is not a whole number";
        if (amount < 0) return name + " is negative";
    }
    return std::nullopt;
}

}  // namespace

void CommonMod::Load() {
    const std::optional<std::string> stored = foundation::EncryptedPrefs::GetString(kSaveKey);
    if (const std::optional<std::string> damage = Damage(stored)) {
        // The player's own amount may still be read out of the text by hand, so it is kept
        // beside the record before the next save writes the defaults over it.
        const std::string aside =
            records::PlayerRecords::BackupKey(kSaveKey, records::DateTime::Now());
        foundation::EncryptedPrefs::SetString(aside, *stored);
        foundation::Log(std::string("CommonMod: the saved ") + kSaveKey + " cannot be read (" +
                        *damage + "); unreadable amounts start at " + std::to_string(kStartAmount) +
                        " and the stored text is kept under " + aside);
    }
    const json::JObject record = foundation::Utils::GetJson(kSaveKey).OptObject();
    for (ItemType type : kItemTypes) {
        // A negative amount is never held: it reads as the start amount like any unreadable one.
        const std::int32_t amount = record[ItemTypeName(type)].OptInt(kStartAmount);
        _itemAmount[type] = amount < 0 ? kStartAmount : amount;
        // A counter shown before the module loaded keeps listening and shows the loaded amount.
        _itemChange.try_emplace(type);
        const std::vector<ItemChange> listeners = _itemChange[type];
        for (const ItemChange& listener : listeners) listener();
    }
}

void CommonMod::Save() {
    json::JObject record;
    for (ItemType type : kItemTypes)
        record.Add(std::string(ItemTypeName(type)), GetItemAmount(type));
    foundation::Utils::SaveJson(kSaveKey, record);
}

void CommonMod::AddItemChange(ItemType type, const ItemChange& callback) {
    _itemChange[type].push_back(callback);
}

void CommonMod::RemoveItemChange(ItemType type, const ItemChange& callback) {
    std::vector<ItemChange>& listeners = _itemChange[type];
    auto found = std::find(listeners.rbegin(), listeners.rend(), callback);
    if (found != listeners.rend()) listeners.erase(std::next(found).base());
}

int CommonMod::GetItemAmount(ItemType type) const {
    auto found = _itemAmount.find(type);
    return found != _itemAmount.end() ? found->second : 0;
}

void CommonMod::ChangeItemAmount(ItemType type, int amount) {
    const long long next = static_cast<long long>(GetItemAmount(type)) + amount;
    _itemAmount[type] = static_cast<int>(std::clamp<long long>(next, 0, INT32_MAX));
    // A listener may remove itself (its widget hidden by the change): call a snapshot.
    const std::vector<ItemChange> listeners = _itemChange[type];
    for (const ItemChange& listener : listeners) listener();
}

void CommonMod::GetCoin(int amount, const platform::Node* target, int flyCount) {
    ChangeItemAmount(ItemType::Coin, amount);
    widgets::CommonTip::Show(
        text::LocalizedUtil::T(text::LString::UI_Get_Coins, {std::to_string(amount)}));
    FlyCoins(kScreenMiddle, target, flyCount);
}

void CommonMod::FlyCoins(platform::Vec2 from, const platform::Node* target, int flyCount) {
    if (target == nullptr || flyCount <= 0) return;
    foundation::ModTip* layer = foundation::ModTip::Ins();
    if (layer == nullptr) {
        foundation::Log("CommonMod: no tip layer in the scene; the coins do not fly");
        return;
    }
    const platform::Vec2 to = target->Position();
    for (int i = 0; i < flyCount; ++i) {
        platform::Node* coin = nullptr;
        try {
            coin = layer->Spawn(kCoinTemplate);
        } catch (const std::exception& failure) {
            foundation::Log(std::string("CommonMod: no coin picture (") + failure.what() + ")");
            return;
        }
        coin->SetPosition(from);
        foundation::Timer::StartRoutineByThis(
            foundation::Utils::MoveToTarget(coin, to, kCoinFlightSpeed));
    }
}

void CommonMod::ConsumeCoin(int amount, const std::function<void(bool)>& callback) {
    if (GetItemAmount(ItemType::Coin) < amount) {
        widgets::CommonTip::Show(
            text::LocalizedUtil::T(text::LString::GAME_GAMESCRIPTS_UI_GAMEBOARD_ONHINTTOGGLECLICK));
        if (callback) callback(false);
        return;
    }
    ChangeItemAmount(ItemType::Coin, -amount);
    if (callback) callback(true);
}

}  // namespace economy
