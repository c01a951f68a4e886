// The in-app product catalogue and purchases through the shell's store. The catalogue comes
// from the packaged list "OfflineIAP" when it has text, else from the platform centre.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/BaseModule.h"
#include "client/ClientContext.h"
#include "json/JToken.h"

namespace client {

enum class IAPProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct VelGamePayOrder {
    int32_t ID = 0;
    std::string Name;
    json::JArray Payload;
    json::JObject Info;
    float UsPrice = 0;
    float CnPrice = 0;
    std::string StoreID;
    int32_t OrderIndex = 0;
    bool isOffine = false;

    // Raises the JSON library's errors for a missing or mistyped member.
    static VelGamePayOrder FromJson(const json::JToken& order, bool offline);
};

// The answer of a purchase: goods (or the pay results), absent when it failed.
using PurchaseCallback = std::function<void(const json::JArray&)>;

struct IAPProduct {
    int32_t ID = 0;
    std::string Name;
    std::string Desc;
    std::string ImgName;
    IAPProductType Type = IAPProductType::Consumable;
    json::JArray Goods;
    float CNPrice = 0;
    float USPrice = 0;
    int32_t OrderIndex = 0;
    std::string StoreID;
    bool IsAvailable = false;
    std::optional<VelGamePayOrder> PayOrder;
    json::JObject OtherInfo;

    static IAPProduct From(const VelGamePayOrder& order, const std::string& typeName);
    std::string LocalPrice() const;
    // Answers `callback` exactly once: the goods of an offline order; for an online order
    // (registered with the platform centre first) an empty list when `isOnline`, else the
    // centre's pay results; nothing when the order or the purchase failed.
    void Consumable(PurchaseCallback callback, bool isOnline) const;
};

class IAPModule : public BaseModule {
  public:
    explicit IAPModule(ClientContext& client) : client_(client) {}
    ~IAPModule() override;
    void Init(std::function<void()> cb) override;
    void Ready() override;
    void Destroy() override;

    std::map<int32_t, IAPProduct> Products;

    // `cb` runs only when the catalogue loaded.
    void UpdateProducts(std::function<void()> cb);
    // The same load, telling whether it succeeded (a purchase must hear back either way).
    void LoadCatalogue(std::function<void(bool loaded)> done);
    std::vector<IAPProduct> GetProductList() const;
    void QueryResults(std::function<void(const json::JArray&)> callback);
    void UpdateResults(const json::JArray&, bool) {}

  private:
    void OnPriceUpdate(const json::JObject& data);
    void OnResult(const json::JObject& data);
    bool FillProducts(const json::JArray& orders, bool offline);
    ClientContext& client_;
    bool listening_ = false;
};

}  // namespace client
