/*
 * Redeems a typed gift code for coins through one web request. The button handler checks the
 * connection and the field, then starts a routine that posts the code, waits for the answer and
 * ends on one of three results: refused, failed or coins granted. Every step shows itself through
 * the same panel switch, which also locks the close button while the request is pending. The
 * player id it sends is the one the leaderboard stores.
 */
#include "online/GiftCodeManager.h"

#include <charconv>

#include "economy/CoinManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "online/GameWebService.h"
#include "online/LeaderBoard.h"
#include "platform/AppInfo.h"
#include "platform/Reachability.h"
#include "platform/WebService.h"
#include "shell/MessageManager.h"
#include "storage/SafePlayerPrefs.h"

namespace {

// A grant is a plain decimal number of coins; anything else (a sign, spaces, an error page) is not.
std::optional<int> CoinAmount(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts a minus sign, so that is ruled out separately; comparing the end pointer
    // rejects trailing text. "50" gives 50, while "50 ", "-5" and a number too large for int give
    // nullopt. "0" is a valid amount.
    if (text.empty() || text[0] == '-' || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

GiftCodeManager& GiftCodeManager::Instance() { return engine::InstanceOf<GiftCodeManager>(); }

void GiftCodeManager::Awake() { GetScene().RegisterInstance(this); }

void GiftCodeManager::ResetValues() {
    if (inputCode) inputCode->SetText("");
    if (coinTxt) coinTxt->SetText("");
    SetActivePanels(receiveButtonObjet);
}

void GiftCodeManager::ReceiveBtn() {
    if (!platform::Reachability::Check(GetEngine().GetServices())) {
        MessageManager::Instance().InternetMessage(true);
        return;
    }
    std::string code = inputCode ? inputCode->GetText() : "";
    // An empty field sends nothing and leaves the panels as they are, so the player can simply
    // type and press again.
    if (code.empty()) return;
    StartRoutine(GetGiftIE(std::move(code)));
}

engine::Routine GiftCodeManager::GetGiftIE(std::string code) {
    platform::WebService::Form form{{"code", code},
                                    {"id", SafePlayerPrefs::GetString(LeaderBoard::UserIdKey)},
                                    {"version", platform::AppInfo::Version()}};
    auto request = platform::WebService::Post(GetEngine(),
                                              GameWebService::Url(GetEngine(), GameWebService::GiftCodeEndpoint), form);
    // Showing the loading panel hides the redeem button, which keeps a second press from sending
    // the code again while this one waits.
    SetActivePanels(loadingPanel);
    // A named wait, not a temporary: the frame may be destroyed while it is suspended here.
    engine::WaitUntil answered{[r = request.get()] { return r->Done(); }};
    co_await answered;
    if (!request->Succeeded()) {
        GetEngine().GetLog().Line("gift code: the request failed: " + request->Error());
        SetActivePanels(failedPanel);
        co_return;
    }
    const std::string& answer = request->Text();
    // The literal text "null" is the service's refusal. It must be tested before the number is
    // parsed, or a refused code would be reported as a failed request.
    if (answer == "null") {
        SetActivePanels(nullPanel);
        co_return;
    }
    std::optional<int> amount = CoinAmount(answer);
    if (!amount) {
        GetEngine().GetLog().Line("gift code: the answer is neither a refusal nor a number of coins");
        SetActivePanels(failedPanel);
        co_return;
    }
    SetActivePanels(receivePanel);
    CoinManager::Instance().AddCoin(*amount, coinPos, true);
    if (coinTxt) coinTxt->SetText(answer);
}

// Hides all five objects before showing the chosen one, so callers need not know what was visible
// before. The close button comes back for everything except the loading panel.
void GiftCodeManager::SetActivePanels(engine::GameObject* activePanel) {
    if (closeBtn) closeBtn->interactable = false;
    for (engine::GameObject* panel : {receivePanel, loadingPanel, failedPanel, nullPanel, receiveButtonObjet}) {
        if (panel) panel->SetActive(false);
    }
    if (activePanel) activePanel->SetActive(true);
    // After a refusal the redeem button returns beside the message, so another code can be tried
    // without reopening the dialog.
    if (activePanel == nullPanel && receiveButtonObjet) receiveButtonObjet->SetActive(true);
    if (activePanel != loadingPanel && closeBtn) closeBtn->interactable = true;
}

std::string GiftCodeManager::ActivePanelName() const {
    if (loadingPanel && loadingPanel->ActiveSelf()) return "Loading";
    if (failedPanel && failedPanel->ActiveSelf()) return "Failed";
    // This has to be tested before the redeem button, because after a refusal both are active and
    // the answer should be "Null".
    if (nullPanel && nullPanel->ActiveSelf()) return "Null";
    if (receivePanel && receivePanel->ActiveSelf()) return "Receive";
    if (receiveButtonObjet && receiveButtonObjet->ActiveSelf()) return "Button";
    return "";
}
