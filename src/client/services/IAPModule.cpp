/*
 * Loads the product catalogue and carries purchases through the native store. FillProducts turns
 * each JSON order into an IAPProduct that keeps its order in PayOrder, and Consumable later uses
 * that to choose the offline or the online path. An online purchase goes to the centre, then to
 * the store, and then back to the centre for the pay results unless the caller settles it. Failure
 * travels as an absent array, which is different from an empty one. Store prices arrive by event,
 * are merged into the config and are read back by LocalPrice.
 */
#include "client/services/IAPModule.h"

#include <algorithm>
#include <sstream>

#include "client/ClientConfig.h"
#include "client/ClientContext.h"
#include "client/Defines.h"
#include "client/VelGameCenter.h"
#include "client/native/NativeModule.h"
#include "foundation/prefs/PrefsAccess.h"
#include "platform/engine/Log.h"
#include "text/Localization.h"

namespace client {

namespace {

std::string GeneralText(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

VelGamePayOrder VelGamePayOrder::FromJson(const json::JToken& order, bool offline) {
    VelGamePayOrder o;
    o.ID = order["id"].AsInt();
    o.Name = order["name"].AsString();
    o.Payload = order["payload"].AsArray();
    o.Info = order["info"].AsObject();
    o.UsPrice = order["usPrice"].AsFloat();
    o.CnPrice = order["cnPrice"].AsFloat();
    // Read with OptString, unlike the other members, so an order without a store id does not stop
    // the catalogue load.
    o.StoreID = order["googlePlayID"].OptString();
    o.OrderIndex = order["order"].AsInt();
    o.isOffine = offline;
    return o;
}

IAPProduct IAPProduct::From(const VelGamePayOrder& order, const std::string& typeName) {
    IAPProduct p;
    p.ID = order.ID;
    // The display fields come from the order's info object and are optional; a missing type counts
    // as Consumable.
    p.Name = order.Info["name"].OptString();
    p.Desc = order.Info["desc"].OptString();
    p.ImgName = order.Info["img"].OptString();
    p.Type = order.Info["type"].OptEnum(IAPProductType::Consumable);
    p.Goods = order.Payload;
    p.CNPrice = order.CnPrice;
    p.USPrice = order.UsPrice;
    p.OrderIndex = order.OrderIndex;
    p.StoreID = order.StoreID;
    // The product carries its own copy of the order, so it can still be bought after Products has
    // been cleared and refilled.
    p.PayOrder = order;
    // Goes to the centre with an online order; an offline purchase takes its desc and productType
    // back out of it.
    p.OtherInfo = json::JObject{
        {"productType", static_cast<int32_t>(p.Type)}, {"desc", p.Desc}, {"payType", typeName}};
    return p;
}

std::string IAPProduct::LocalPrice() const {
    // This price from the catalogue is the fallback: CNPrice when the language is "zh", otherwise
    // USPrice, where 0.99 reads "$0.99".
    std::string price = text::Localization::CurrentLanguageName() == "zh"
                            ? "\xef\xbf\xa5" + GeneralText(CNPrice)
                            : "$" + GeneralText(USPrice);
    // A product is a value the game keeps and copies; it asks the live client, if any.
    if (ClientContext* client = ClientContext::Live()) {
        const json::JToken prices = client->GetConfig()["IAPPrice"];
        // A price stored in the config under this product's StoreID replaces the fallback.
        // OptString is given the fallback again for an entry that holds no text.
        if (prices.IsObject() && prices[StoreID].IsValid()) {
            price = prices[StoreID].OptString(price);
        }
    }
    return price;
}

namespace {

// The centre logs its own failures and refusals.
bool Failed(const std::string& netErr, const std::string& err) {
    return !netErr.empty() || !err.empty();
}

// The store's answer to an online order: nothing is a failed purchase; a purchase the caller
// settles itself gets an empty list; otherwise the centre says what was paid for.
void SettleOnlineOrder(const json::JObject& storeAnswer, const PurchaseCallback& callback,
                       bool isOnline) {
    if (storeAnswer.IsAbsent()) {
        callback(json::JArray(nullptr));
        return;
    }
    // The empty list says the store accepted the purchase, and the centre is not asked for its
    // results here.
    if (isOnline) {
        callback(json::JArray());
        return;
    }
    ClientContext* client = ClientContext::Live();
    VelGameCenter* center = client ? client->Center() : nullptr;
    if (center == nullptr) {
        callback(json::JArray(nullptr));
        return;
    }
    // The centre goes with the client, so its answer finds the client still there.
    center->RequestAPI("Order.GetPayResult", center->IdentityParams(),
                       [callback, client](const std::string& netErr, const std::string& err,
                                          const json::JToken& ret) {
                           // Unanswered results stay pending at the centre and are asked for again
                           // at the next start or result event.
                           if (Failed(netErr, err) || !ret.IsArray()) {
                               callback(json::JArray(nullptr));
                               return;
                           }
                           const json::JArray results = ret.AsArray();
                           IAPModule* iap = client->GetIAP();
                           // The catalogue is reloaded before the caller hears what was paid for,
                           // so it can look the goods up in fresh Products. An empty result is
                           // passed on without a reload.
                           if (results.Count() == 0 || iap == nullptr) {
                               callback(results);
                               return;
                           }
                           // A catalogue that fails to reload must not swallow the answer of a paid
                           // order.
                           iap->LoadCatalogue([callback, results](bool) { callback(results); });
                       });
}

}  // namespace

void IAPProduct::Consumable(PurchaseCallback callback, bool isOnline) const {
    // With a do-nothing function in place of an empty callback, the paths below can call it
    // without checking.
    if (!callback) callback = [](const json::JArray&) {};
    ClientContext* client = ClientContext::Live();
    // PayOrder is filled by From, so a product built any other way may have none and cannot be
    // bought.
    if (!PayOrder || client == nullptr || client->GetNative() == nullptr) {
        callback(json::JArray(nullptr));
        return;
    }
    const VelGamePayOrder order = *PayOrder;
    VelGameCenter* center = client->Center();
    if (!order.isOffine) {
        if (center == nullptr) {
            callback(json::JArray(nullptr));
            return;
        }
        // The centre registers the order first; the store is asked with what it answered.
        json::JObject params = center->IdentityParams();
        params.Set("id", order.ID);
        params.Set("storeID", StoreID);
        params.Set("count", 1);
        params.Set("otherInfo", OtherInfo);
        center->RequestAPI(
            "Order.Create", params,
            [callback, isOnline, client](const std::string& netErr, const std::string& err,
                                         const json::JToken& ret) {
                // Fetched again because the centre's answer may come later, when the native module
                // checked above could be gone.
                NativeModule* native = client->GetNative();
                if (Failed(netErr, err) || !ret.IsObject() || native == nullptr) {
                    // Logged just for an answer that arrived without an error but is unusable,
                    // since the centre has already logged the others.
                    if (netErr.empty() && err.empty())
                        platform::Log("IAPModule: Order.Create answered no order");
                    callback(json::JArray(nullptr));
                    return;
                }
                // The centre's answer is itself the store request, so it is handed over unchanged.
                native->Order(ret.AsObject(), [callback, isOnline](const json::JObject& answer) {
                    SettleOnlineOrder(answer, callback, isOnline);
                });
            });
        return;
    }
    // An offline order is not registered with the centre, so the request is built from the
    // catalogue alone and isOnline plays no part. Without a centre the uid is empty.
    const json::JObject request{{"id", order.ID},
                                {"name", Name},
                                {"storeID", StoreID},
                                {"uid", center ? center->UserID() : std::string()},
                                {"usPrice", order.UsPrice},
                                {"cnPrice", order.CnPrice},
                                {"count", 1},
                                {"desc", OtherInfo["desc"].OptString()},
                                {"type", OtherInfo["productType"].OptInt(0)}};
    // The goods given come from the order's payload, not from the store's answer, which just tells
    // success from failure. The payload is captured by value because the answer may outlive this
    // product.
    client->GetNative()->Order(request,
                               [callback, payload = order.Payload](const json::JObject& answer) {
                                   callback(answer.IsAbsent() ? json::JArray(nullptr) : payload);
                               });
}

IAPModule::~IAPModule() {
    Destroy();
}

void IAPModule::Init(std::function<void()> cb) {
    if (NativeModule* native = client_.GetNative()) {
        native->RegisterEvent(std::string(Defines::IAPUpdateEvent),
                              NativeEventListener(this, &IAPModule::OnPriceUpdate));
        native->RegisterEvent(std::string(Defines::IAPResultEvent),
                              NativeEventListener(this, &IAPModule::OnResult));
        // Remembers that the listeners were registered, so Destroy removes them once and a second
        // call, from the destructor, does nothing.
        listening_ = true;
    }
    cb();
}

void IAPModule::Ready() {
    QueryResults([](const json::JArray&) {});
    // The price request is built from Products, so it waits for a loaded catalogue. It maps each
    // StoreID to its type number, such as 2 for a subscription.
    UpdateProducts([this] {
        NativeModule* native = client_.GetNative();
        if (native == nullptr) return;
        json::JObject request;
        for (const auto& [id, product] : Products) {
            request.Set(product.StoreID, static_cast<int32_t>(product.Type));
        }
        native->UpdatePrice(request);
    });
}

void IAPModule::Destroy() {
    NativeModule* native = client_.GetNative();
    if (listening_ && native != nullptr) {
        // Removal names the same object and method as the registration in Init, so the two lists
        // must be kept in step.
        native->RemoveEvent(std::string(Defines::IAPUpdateEvent),
                            NativeEventListener(this, &IAPModule::OnPriceUpdate));
        native->RemoveEvent(std::string(Defines::IAPResultEvent),
                            NativeEventListener(this, &IAPModule::OnResult));
    }
    listening_ = false;
}

bool IAPModule::FillProducts(const json::JArray& orders, bool offline) {
    const std::string typeName = client_.GetConfig().TypeName;
    // The old catalogue goes first, and a failed load does not bring it back: ids 1, 2, 2 leave
    // products 1 and 2 and return false.
    Products.clear();
    try {
        for (const json::JToken& element : orders) {
            const VelGamePayOrder order = VelGamePayOrder::FromJson(element, offline);
            // emplace does not overwrite, so a repeated id shows up as a failed insertion and the
            // first entry stays.
            if (!Products.emplace(order.ID, IAPProduct::From(order, typeName)).second) {
                platform::Log("IAPModule: product list holds id " + std::to_string(order.ID) +
                              " twice; catalogue load stopped");
                return false;
            }
        }
    } catch (const std::exception& error) {
        platform::Log(std::string("IAPModule: product list malformed: ") + error.what());
        return false;
    }
    return true;
}

void IAPModule::UpdateProducts(std::function<void()> cb) {
    LoadCatalogue([cb = std::move(cb)](bool loaded) {
        if (loaded && cb) cb();
    });
}

void IAPModule::LoadCatalogue(std::function<void(bool loaded)> done) {
    const std::string offline =
        foundation::PrefsAccess::ReadTextAsset("OfflineIAP").value_or(std::string());
    // A packaged list with text wins outright: the centre is not asked even if that list fails to
    // load. On this path done runs before LoadCatalogue returns.
    if (!offline.empty()) {
        done(FillProducts(json::JArray::OptParse(offline), true));
        return;
    }
    VelGameCenter* center = client_.Center();
    if (center == nullptr) {
        done(false);
        return;
    }
    // The centre dies before the modules, so its answer never reaches a module that is gone.
    center->RequestAPI(
        "Order.GetList", center->IdentityParams(),
        [this, done = std::move(done)](const std::string& netErr, const std::string& err,
                                       const json::JToken& ret) {
            if (Failed(netErr, err)) {
                done(false);
                return;
            }
            // An answer that is not an array counts as an empty list, so done gets true with no
            // products.
            done(FillProducts(ret.IsArray() ? ret.AsArray() : json::JArray(), false));
        });
}

std::vector<IAPProduct> IAPModule::GetProductList() const {
    std::vector<IAPProduct> list;
    for (const auto& [id, product] : Products) list.push_back(product);
    // The map yields products by ascending id and the stable sort keeps that order among equal
    // OrderIndex values: ids 3, 5, 7 with indexes 1, 0, 1 come out as 5, 3, 7.
    std::stable_sort(list.begin(), list.end(), [](const IAPProduct& a, const IAPProduct& b) {
        return a.OrderIndex < b.OrderIndex;
    });
    return list;
}

void IAPModule::QueryResults(std::function<void(const json::JArray&)> callback) {
    VelGameCenter* center = client_.Center();
    // Without a centre, as after an error, the callback is not called, so no caller may wait on
    // it.
    if (center == nullptr) return;
    center->RequestAPI(
        "Order.GetPayResult", center->IdentityParams(),
        [callback](const std::string& netErr, const std::string& err, const json::JToken& ret) {
            if (!netErr.empty() || !err.empty() || !callback) return;
            callback(ret.IsArray() ? ret.AsArray() : json::JArray());
        });
}

void IAPModule::OnPriceUpdate(const json::JObject& data) {
    if (data.IsAbsent()) return;
    ClientConfig& config = client_.GetConfig();
    const json::JToken current = config["IAPPrice"];
    // Starts from the prices already held, so an update naming a few products leaves the other
    // prices in place.
    json::JObject prices = current.IsObject() ? current.AsObject() : json::JObject();
    prices.Merge(data);
    config.UpdateNativeConfig(json::JObject{{"IAPPrice", prices}});
}

// The event's own data is ignored; it just prompts a new query to the centre.
void IAPModule::OnResult(const json::JObject&) {
    QueryResults([](const json::JArray&) {});
}

}  // namespace client
