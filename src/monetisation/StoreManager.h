#pragma once
#include <vector>

#include "engine/Component.h"
#include "economy/StoreType.h"

namespace engine {
class GameObject;
}
class BaseStore;
class StoreItem;

// The coin store: hands each pack its purchase, starts a purchase when the network allows, and once a pack is
// paid and consumed grants its coins, records it and reports it; a failed purchase shows its dialog. A grant
// an earlier run began and did not finish is completed at start.
class StoreManager : public engine::Component {
public:
    static constexpr const char* ResumeCall = "ResumeGrants";
    static constexpr int PackCount = 6;

    std::vector<StoreItem*> storeItems;
    BaseStore* baseStore = nullptr;
    engine::GameObject* coinMessagePosition = nullptr;

    // Set at the start step, not at creation.
    static StoreManager& Instance();
    void Awake() override;
    void Start() override;

    StoreType storeType() const;
    void PurchaseCoin(int number);
    void RewardCoin(int number);
    void UnsuccessfulPurchase();

private:
    void ResumeGrants();
    void Report(int number);
};
