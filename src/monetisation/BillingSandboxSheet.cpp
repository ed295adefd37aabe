/*
 * Puts the sandbox store's purchase question to the player and hands the reply back through a
 * callback. Awake registers with the sandbox service, Show keeps the callback and fills in the
 * panel, and Confirm or Cancel ends in Answer, which closes the panel and replies.
 */
#include "monetisation/BillingSandboxSheet.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "monetisation/BaseStore.h"
#include "monetisation/StoreItem.h"
#include "monetisation/StoreManager.h"
#include "platform/SandboxBilling.h"
#include "feedback/SoundManager.h"
#include "storage/PersianNumbers.h"

void BillingSandboxSheet::Awake() {
    GetScene().RegisterInstance(this);
    if (auto* sandbox = GetEngine().GetServices().Find<platform::SandboxBilling>()) {
        // Asked only while the sheet is alive; a sheet gone answers "cancelled", and its removal never calls
        // the service, which may be gone first.
        auto alive = alive_;
        sandbox->SetConfirmation([this, alive](const std::string& productId, std::function<void(bool)> answer) {
            if (!*alive) return answer(false);
            Show(productId, std::move(answer));
        });
    }
}

void BillingSandboxSheet::OnDestroy() { *alive_ = false; }

void BillingSandboxSheet::Show(const std::string& productId, std::function<void(bool)> answer) {
    // A sheet still up for an earlier product counts as cancelled: one answer per question.
    if (answer_) Answer(false);
    productId_ = productId;
    answer_ = std::move(answer);
    if (PackTxt) {
        std::string text = productId;
        int number = BaseStore::PackOf(productId);
        auto* store = engine::FindInstanceOf<StoreManager>();
        // The text stays the bare product id when the id is not a known pack, no store manager
        // exists, or its item list is too short.
        if (store && number >= 0 && static_cast<std::size_t>(number) < store->storeItems.size()) {
            const StoreItem& item = *store->storeItems[static_cast<std::size_t>(number)];
            text = PersianNumbers::ToPersianNumber(std::to_string(item.coinCount)) + " سکه به قیمت " +
                   PersianNumbers::ToPersianNumber(StoreItem::GroupThousands(item.price)) + " تومان";
        }
        PackTxt->SetText(text);
    }
    if (Panel) Panel->SetActive(true);
}

void BillingSandboxSheet::Confirm() { Answer(true); }

void BillingSandboxSheet::Cancel() { Answer(false); }

void BillingSandboxSheet::Answer(bool confirmed) {
    if (auto* sound = engine::FindInstanceOf<SoundManager>()) sound->PlayButton();
    if (Panel) Panel->SetActive(false);
    productId_.clear();
    // The callback is taken out of the member before it runs, so a second press finds nothing to
    // answer. It also lets the callback open the sheet for another product without that new
    // question being cleared afterwards.
    auto answer = std::exchange(answer_, nullptr);
    if (answer) answer(confirmed);
}
