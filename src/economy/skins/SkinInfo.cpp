/*
 * Guards the step to being in use and writes the status alone; Id and Cost are not in the saved
 * record.
 */
#include "economy/skins/SkinInfo.h"

#include "json/JObject.h"

namespace economy {

bool SkinInfo::UsingSkin() {
    if (Status == SkinStatus::Lock) return false;
    Status = SkinStatus::Using;
    return true;
}

json::JToken SkinInfo::ToJson() const {
    json::JObject record;
    record.Add("Status", static_cast<std::int32_t>(Status));
    return record;
}

}  // namespace economy
