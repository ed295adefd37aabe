/*
 * Gives the player a lasting id and default name, then runs the leaderboard as two requests in a
 * row. Opening it builds the form from stored progress and posts it; the answer fills the player's
 * own row, and success there starts the second request, whose answer becomes the table. Both
 * answers are "#"-separated text and pass through the same row parser. A failed request or an
 * unreadable answer at either stage ends on the failed panel, which can be closed.
 */
#include "online/LeaderBoard.h"

#include <charconv>

#include "economy/CoinManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Instance.h"
#include "online/GameWebService.h"
#include "economy/StoreTypes.h"
#include "online/UserRow.h"
#include "platform/AppInfo.h"
#include "platform/DeviceInfo.h"
#include "platform/Guid.h"
#include "platform/Reachability.h"
#include "puzzle/LevelManager.h"
#include "shell/MessageManager.h"
#include "storage/SafePlayerPrefs.h"

namespace {

// Keeps empty parts, so the result has one part more than there are separators and is never empty:
// "a;b;" gives "a", "b" and "".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A stored count that the game only reports: absent or unreadable text counts as 0.
int StoredCount(const char* key) {
    if (!SafePlayerPrefs::HasKey(key)) return 0;
    std::string text = SafePlayerPrefs::GetString(key);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int: "12" counts as 12, but "12x" counts as 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Accepts "1" and above; "0", "-2", "1st" and an empty text give nullopt.
std::optional<int> PositiveRank(const std::string& text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

} // namespace

LeaderBoard& LeaderBoard::Instance() { return engine::InstanceOf<LeaderBoard>(); }

void LeaderBoard::Awake() { GetScene().RegisterInstance(this); }

void LeaderBoard::Start() { CreateID(); }

// Runs at every start but writes just once: an id already stored is kept, and the name with it.
// The default name is the prefix plus the first six characters of the id. Other code that sends
// the id reads it from the same key, so this has to run before it.
void LeaderBoard::CreateID() {
    if (SafePlayerPrefs::HasKey(UserIdKey)) return;
    SafePlayerPrefs::SetString(UserIdKey, platform::Guid::NewV4());
    std::string id = SafePlayerPrefs::GetString(UserIdKey);
    SafePlayerPrefs::SetString(UserNameKey, DefaultNamePrefix + id.substr(0, 6));
}

void LeaderBoard::OpenLeaderboard() {
    if (!platform::Reachability::Check(GetEngine().GetServices())) {
        MessageManager::Instance().InternetMessage(true);
        return;
    }
    // The form is read before the dialog opens: a stored value that cannot be read abandons the opening
    // instead of leaving the dialog on a panel it cannot leave.
    auto form = SetUserForm(SafePlayerPrefs::GetString(UserIdKey), SafePlayerPrefs::GetString(UserNameKey));
    MessageManager::Instance().LeaderboardMessage(true);
    StartRoutine(SetUser(std::move(form)));
}

// The score sent is the sum over all levels plus the stored best time score: 40 and 12 are sent as
// "52". A missing time score adds 0, and a missing purchase history is sent as an empty field.
platform::WebService::Form LeaderBoard::SetUserForm(const std::string& id, const std::string& username) {
    LevelManager& levels = LevelManager::Instance();
    int stars = levels.GetSumAllLevels() + StoredCount("BestTimeScore");
    std::string purchases =
        SafePlayerPrefs::HasKey("PurchaseHistory") ? SafePlayerPrefs::GetString("PurchaseHistory") : "";
    return {{"id", id},
            {"username", username},
            {"stars", std::to_string(stars)},
            {"leveltypes", levels.GetLevelTypesString()},
            {"purchasehistory", purchases},
            {"otherinfo", GetOtherInfo()}};
}

std::string LeaderBoard::GetOtherInfo() {
    engine::Engine& engine = engine::Engine::Current();
    platform::DeviceInfo device = platform::DeviceInfo::Of(engine.GetServices());
    return platform::AppInfo::Version() + " + " + StoreTypes::Name(engine) +
           " + Ads: " + std::to_string(StoredCount("RewardBasedAd")) +
           " + Coins: " + std::to_string(CoinManager::Instance().GetCoinAmount()) + " + " + device.model + " + " +
           device.operatingSystem;
}

// First of the two requests. The form was built by the caller, so nothing is read from the store
// here.
engine::Routine LeaderBoard::SetUser(platform::WebService::Form form) {
    auto request = platform::WebService::Post(GetEngine(),
                                              GameWebService::Url(GetEngine(), GameWebService::SetUserEndpoint), form);
    SetActivePanels(LoadingPanel);
    // A named wait, not a temporary: the frame may be destroyed while it is suspended here.
    engine::WaitUntil answered{[r = request.get()] { return r->Done(); }};
    co_await answered;
    if (!request->Succeeded()) {
        GetEngine().GetLog().Line("leaderboard: sending the player's row failed: " + request->Error());
        SetActivePanels(FailedPanel);
        co_return;
    }
    // The answer has the shape "rank#name#stars". If it cannot be shown, the routine stops here
    // and the table is never requested.
    if (!MyUserRow || !SetUserRowValues(*MyUserRow, request->Text())) {
        GetEngine().GetLog().Line("leaderboard: the player's row came back in a form the game cannot read");
        SetActivePanels(FailedPanel);
        co_return;
    }
    // The table is fetched by a routine of its own, which puts the loading panel up again, so the
    // dialog stays locked across both requests.
    StartRoutine(GetUsers());
}

engine::Routine LeaderBoard::GetUsers() {
    auto request =
        platform::WebService::Get(GetEngine(), GameWebService::Url(GetEngine(), GameWebService::GetUsersEndpoint));
    SetActivePanels(LoadingPanel);
    // A named wait, not a temporary: the frame may be destroyed while it is suspended here.
    engine::WaitUntil answered{[r = request.get()] { return r->Done(); }};
    co_await answered;
    if (!request->Succeeded()) {
        GetEngine().GetLog().Line("leaderboard: fetching the table failed: " + request->Error());
        SetActivePanels(FailedPanel);
        co_return;
    }
    // On success there is nothing left to do here, as CreateUsers has already switched to the
    // users panel.
    if (!CreateUsers(request->Text())) {
        GetEngine().GetLog().Line("leaderboard: the table came back in a form the game cannot read");
        SetActivePanels(FailedPanel);
    }
}

// Works in two passes: every row is checked first, and the shown table is touched after all have
// passed, so one bad row cannot leave it half rebuilt.
bool LeaderBoard::CreateUsers(const std::string& value) {
    std::vector<std::string> pieces = Split(value, ';');
    // Safe even for an empty answer, since Split returns at least one part. "A#30;B#20;" splits
    // into three pieces and keeps two; an empty answer keeps none and shows an empty table.
    pieces.pop_back(); // what follows the last ";" is never a row
    std::vector<std::string> infos;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The service sends rows without a rank, so their position supplies it: the first piece
        // "A#30" becomes "1#A#30", the form SetUserRowValues reads. A piece without "#" yields two
        // fields and is rejected.
        std::string info = std::to_string(i + 1) + "#" + pieces[i];
        if (Split(info, '#').size() < 3) return false;
        infos.push_back(std::move(info));
    }
    if (UserRowPsition) {
        for (const auto& child : UserRowPsition->Children()) child->Destroy();
        for (const std::string& info : infos) {
            engine::GameObject& row = UserRowTemplate.Instantiate(*UserRowPsition);
            if (auto* userRow = row.GetComponent<UserRow>()) SetUserRowValues(*userRow, info);
        }
    }
    SetActivePanels(UsersPanel);
    return true;
}

bool LeaderBoard::SetUserRowValues(UserRow& userRow, const std::string& info) {
    std::vector<std::string> fields = Split(info, '#');
    if (fields.size() < 3) return false;
    std::optional<int> rank = PositiveRank(fields[0]);
    if (!rank) return false;
    std::optional<std::string> medal;
    // Rank 2 takes Medals[1]. Ranks past 3, or past the end of a shorter medal list, get no medal,
    // so the index stays in range.
    if (*rank <= 3 && static_cast<std::size_t>(*rank) <= Medals.size()) medal = Medals[*rank - 1];
    userRow.SetValues(fields[0], fields[1], fields[2], medal);
    return true;
}

void LeaderBoard::SetActivePanels(engine::GameObject* activePanel) {
    if (CloseBtn) CloseBtn->interactable = false;
    for (engine::GameObject* panel : {UsersPanel, LoadingPanel, FailedPanel}) {
        if (panel) panel->SetActive(false);
    }
    if (activePanel) activePanel->SetActive(true);
    // Unlocks closing for any panel but the loading one; each path out of a request must therefore
    // end on another panel.
    if (activePanel != LoadingPanel && CloseBtn) CloseBtn->interactable = true;
}

std::string LeaderBoard::ActivePanelName() const {
    if (LoadingPanel && LoadingPanel->ActiveSelf()) return "Loading";
    if (FailedPanel && FailedPanel->ActiveSelf()) return "Failed";
    if (UsersPanel && UsersPanel->ActiveSelf()) return "Users";
    return "";
}

std::vector<UserRow*> LeaderBoard::Rows() const {
    std::vector<UserRow*> rows;
    if (!UserRowPsition) return rows;
    for (const auto& child : UserRowPsition->Children()) {
        // Destroyed rows can still be listed among the children after a rebuild, so they are
        // skipped here.
        if (child->IsDestroyed()) continue;
        if (auto* row = child->GetComponent<UserRow>()) rows.push_back(row);
    }
    return rows;
}
