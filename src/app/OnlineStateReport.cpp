/*
 * Writes the network's reachability, the pending web requests and the opened addresses from the
 * engine's services, then gathers the online dialogs under state["online"]. The services are asked
 * first and need no scene objects, so those three keys are always written. The leaderboard decides
 * whether there is an online part at all; the gift code, backup, version and banner managers each
 * add their keys only when an instance is found. In that part a missing key therefore means no
 * manager, while false or an empty text means its widget is missing, off or empty.
 */
#include "app/OnlineStateReport.h"

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Instance.h"
#include "engine/Text.h"
#include "online/BackupManager.h"
#include "online/GiftCodeManager.h"
#include "online/LeaderBoard.h"
#include "online/MarzelBannerManager.h"
#include "online/NewVersionManager.h"
#include "online/UserRow.h"
#include "platform/Reachability.h"
#include "platform/RecordingUrlOpener.h"
#include "platform/WebService.h"
#include "storage/SafePlayerPrefs.h"
#include "app/StoredValue.h"

namespace {

// Gives one leaderboard line as it reads on screen, from the labels and not from the data behind
// them; a missing label reads as an empty text.
nlohmann::json Row(const UserRow& row) {
    auto text = [](const engine::Text* t) { return t ? t->GetText() : std::string(); };
    nlohmann::json medal = nullptr;
    // The medal stays null unless its object is switched on and carries an image, so a sprite left
    // on a hidden medal is not reported.
    if (row.Medal && row.Medal->ActiveSelf()) {
        if (auto* image = row.Medal->GetComponent<engine::Image>()) medal = image->sprite;
    }
    return {{"rank", text(row.RankTxt)}, {"name", text(row.NameTxt)}, {"stars", text(row.StarsTxt)}, {"medal", medal}};
}

} // namespace

void OnlineStateReport::Write(engine::Engine& engine, nlohmann::json& state) {
    const engine::Services& services = engine.GetServices();
    state["network"] = platform::Reachability::Check(services);
    nlohmann::json pending = nlohmann::json::array();
    // Without a web service the list stays an empty array and not null, so a script can always
    // loop over it.
    if (auto* web = services.Find<platform::WebService>()) {
        for (const auto& r : web->Pending()) {
            pending.push_back({{"method", platform::WebRequest::MethodName(r->GetMethod())}, {"url", r->Url()}});
        }
    }
    state["pendingRequests"] = pending;
    nlohmann::json opened = nlohmann::json::array();
    // Only the recording opener remembers its addresses; with any other opener the list is empty,
    // even if addresses were opened.
    if (auto* opener = dynamic_cast<platform::RecordingUrlOpener*>(services.Find<platform::UrlOpener>())) {
        for (const auto& url : opener->Opened()) opened.push_back(url);
    }
    state["opened"] = opened;

    auto* board = engine::FindInstanceOf<LeaderBoard>();
    // Leaves here without an "online" key, but with the three service keys above already in the
    // state.
    if (!board) return;
    nlohmann::json online;
    online["userId"] = StoredValue::Json(LeaderBoard::UserIdKey);
    online["userName"] = StoredValue::Json(LeaderBoard::UserNameKey);
    nlohmann::json rows = nlohmann::json::array();
    for (UserRow* row : board->Rows()) rows.push_back(Row(*row));
    // The player's own row is kept apart from the listed rows and is null when the board has none,
    // whereas rows is then still an array.
    online["leaderboard"] = {{"panel", board->ActivePanelName()},
                             {"closeInteractable", board->CloseBtn && board->CloseBtn->interactable},
                             {"myRow", board->MyUserRow ? Row(*board->MyUserRow) : nlohmann::json(nullptr)},
                             {"rows", rows}};
    if (auto* gifts = engine::FindInstanceOf<GiftCodeManager>()) {
        online["giftCode"] = {{"panel", gifts->ActivePanelName()},
                              {"closeInteractable", gifts->closeBtn && gifts->closeBtn->interactable},
                              {"code", gifts->inputCode ? gifts->inputCode->GetText() : ""},
                              {"coinText", gifts->coinTxt ? gifts->coinTxt->GetText() : ""}};
    }
    // The stored code and the code on the dialog's label are separate entries, since the label can
    // be empty while a code is stored.
    if (auto* backup = engine::FindInstanceOf<BackupManager>()) {
        // The device's secret is reported only as there or not, never its text.
        online["backup"] = {{"open", backup->IsOpen()},
                            {"status", backup->Status()},
                            {"code", backup->codeTxt ? backup->codeTxt->GetText() : ""},
                            {"statusText", backup->statusTxt ? backup->statusTxt->GetText() : ""},
                            {"field", backup->inputCode ? backup->inputCode->GetText() : ""},
                            {"confirm", backup->confirmPanel && backup->confirmPanel->ActiveSelf()},
                            {"confirmText", backup->confirmTxt ? backup->confirmTxt->GetText() : ""},
                            {"fetched", backup->FetchedSummary()},
                            {"closeInteractable", backup->closeBtn && backup->closeBtn->interactable},
                            {"storedCode", StoredValue::Json(BackupManager::CodeKey)},
                            {"hasSecret", SafePlayerPrefs::HasKey(BackupManager::SecretKey)}};
    }
    if (auto* version = engine::FindInstanceOf<NewVersionManager>()) {
        // ActiveSelf looks at the object's own switch, so the button counts as on even when a
        // parent is hidden.
        online["updateButton"] = version->newVersionButtonObject && version->newVersionButtonObject->ActiveSelf();
        online["versionChecked"] = version->newVersionChecked;
    }
    if (auto* banner = engine::FindInstanceOf<MarzelBannerManager>()) {
        online["banner"] = banner->bannerPanelObject && banner->bannerPanelObject->ActiveSelf();
    }
    // Assigned last because online is a local object; keys added to it after this line would not
    // reach the state.
    state["online"] = online;
}
