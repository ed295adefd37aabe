/*
 * Builds the shop, analytics and notification parts of the state JSON from the active scene and
 * the engine's services. Write adds a key only when the manager or service behind it is present,
 * so a missing key means "not there", while a null list means that reading it threw. The stored
 * lists are read in separate try blocks, so one damaged value does not cost the rest of the
 * report.
 */
#include "app/CommerceStateReport.h"

#include <exception>

#include "engine/Engine.h"
#include "engine/Text.h"
#include "monetisation/BaseStore.h"
#include "monetisation/BillingSandboxSheet.h"
#include "monetisation/PendingPurchases.h"
#include "monetisation/PurchaseHistory.h"
#include "monetisation/Store.h"
#include "monetisation/StoreItem.h"
#include "monetisation/StoreManager.h"
#include "platform/DesktopNotifications.h"
#include "platform/EventLog.h"
#include "platform/SandboxBilling.h"

namespace {

nlohmann::json StoreState(engine::Engine& engine, engine::Scene& scene, StoreManager& manager) {
    nlohmann::json items = nlohmann::json::array();
    for (std::size_t i = 0; i < manager.storeItems.size(); ++i) {
        // The position in storeItems picks the product id, so reordering the items would pair them
        // with other products in the report.
        const StoreItem& item = *manager.storeItems[i];
        items.push_back({{"product", BaseStore::ProductId(static_cast<int>(i))},
                         {"coins", item.coinCount},
                         {"price", item.price},
                         {"coinText", item.coinCountText ? item.coinCountText->GetText() : ""},
                         {"priceText", item.priceText ? item.priceText->GetText() : ""}});
    }
    nlohmann::json store = {{"items", items},
                            {"storeType", manager.storeType() == StoreType::Bazaar ? "Bazaar" : "Myket"}};
    // Read directly and never written: a damaged stored value shows as null.
    try {
        store["history"] = PurchaseHistory::Packs();
    } catch (const std::exception&) {
        store["history"] = nullptr;
    }
    try {
        // Filled as a local array and stored only once complete: if reading throws part way, the
        // report holds null and not half a list.
        nlohmann::json pending = nlohmann::json::array();
        for (const auto& r : PendingPurchases::All()) {
            nlohmann::json p{
                {"orderId", r.orderId}, {"productId", r.productId}, {"state", r.granting ? "granting" : "paid"}};
            pending.push_back(p);
        }
        store["pending"] = pending;
    } catch (const std::exception&) {
        store["pending"] = nullptr;
    }
    // The cast gives null when there is no store object or it is of another class; inFlight is
    // then false.
    auto* client = dynamic_cast<::Store*>(manager.baseStore);
    store["inFlight"] = client && client->InFlight();
    if (auto* sandbox = engine.GetServices().Find<platform::SandboxBilling>()) {
        // Filled in place, so the handler below has to overwrite a partly built list with null.
        nlohmann::json orders = nlohmann::json::array();
        try {
            for (const auto& o : sandbox->Orders())
                orders.push_back({{"orderId", o.orderId}, {"productId", o.productId}, {"consumed", o.consumed}});
        } catch (const std::exception&) {
            orders = nullptr;
        }
        // With no sheet in the scene, or nothing waiting for an answer, confirming is null and not
        // an empty string.
        auto* sheet = scene.GetInstance<BillingSandboxSheet>();
        store["sandbox"] = {{"orders", orders},
                            {"confirming", sheet && !sheet->Confirming().empty() ? nlohmann::json(sheet->Confirming())
                                                                                 : nlohmann::json(nullptr)}};
    }
    return store;
}

nlohmann::json NotificationList(const std::vector<platform::DesktopNotifications::Pending>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& p : list) {
        out.push_back({{"title", p.title},
                       {"text", p.text},
                       {"due", p.due.ToString()},
                       {"smallIcon", p.smallIcon},
                       {"largeIcon", p.largeIcon}});
    }
    return out;
}

} // namespace

void CommerceStateReport::Write(engine::Engine& engine, nlohmann::json& state) {
    engine::Scene* scene = engine.ActiveScene();
    if (!scene) return;
    if (auto* manager = scene->GetInstance<StoreManager>()) state["store"] = StoreState(engine, *scene, *manager);
    if (auto* events = engine.GetServices().Find<platform::EventLog>())
        state["analytics"] = {{"queued", events->Queued()}, {"sent", events->Sent()}, {"sending", events->Sending()}};
    if (auto* notifications = engine.GetServices().Find<platform::DesktopNotifications>()) {
        // The pending list is read on its own first, so that the notifications already shown are
        // still reported when it cannot be read.
        nlohmann::json pending;
        try {
            pending = NotificationList(notifications->PendingNow());
        } catch (const std::exception&) {
            pending = nullptr;
        }
        state["notifications"] = {{"pending", pending}, {"shown", NotificationList(notifications->Shown())}};
    }
}
