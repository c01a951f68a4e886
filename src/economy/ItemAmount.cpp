/*
 * Applies a reward or price to the player's holdings through CommonMod, and converts it to and
 * from JSON.
 */
#include "economy/ItemAmount.h"

#include "economy/CommonMod.h"

namespace economy {

void ItemAmount::GetThis() const {
    if (CommonMod* items = CommonMod::Ins()) items->ChangeItemAmount(Type, Amount);
}

void ItemAmount::ConsumeThis() const {
    // CommonMod stops at zero: consuming 50 with 30 held leaves 0 and reports no shortage, so a
    // caller that must refuse checks NowAmount first.
    if (CommonMod* items = CommonMod::Ins()) items->ChangeItemAmount(Type, -Amount);
}

int ItemAmount::NowAmount() const {
    CommonMod* items = CommonMod::Ins();
    return items != nullptr ? items->GetItemAmount(Type) : 0;
}

json::JObject ItemAmount::ToJson() const {
    return json::JObject{{"ItemId", static_cast<std::int32_t>(Type)}, {"Amount", Amount}};
}

ItemAmount ItemAmount::FromJson(const json::JToken& token) {
    const json::JObject object = token.OptObject();
    ItemAmount amount;
    amount.Type = object["ItemId"].OptEnum(amount.Type);
    amount.Amount = object["Amount"].OptInt(amount.Amount);
    return amount;
}

}  // namespace economy
