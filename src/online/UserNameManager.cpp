/*
 * Fills the input field with the saved leaderboard name and, on a change, charges coins, saves the
 * new name, opens the leaderboard and closes with a call to the message manager.
 */
#include "online/UserNameManager.h"

#include "economy/CoinManager.h"
#include "engine/InputField.h"
#include "online/LeaderBoard.h"
#include "shell/MessageManager.h"
#include "storage/SafePlayerPrefs.h"

void UserNameManager::Start() {
    if (InputName) InputName->SetText(SafePlayerPrefs::GetString(LeaderBoard::UserNameKey));
}

void UserNameManager::ChangeUserName() {
    if (!InputName) return;
    std::string typed = InputName->GetText();
    // These exits come before any coin is taken, so confirming the unchanged name costs nothing.
    if (typed.empty() || typed == SafePlayerPrefs::GetString(LeaderBoard::UserNameKey)) return;
    CoinManager& coins = CoinManager::Instance();
    if (!coins.CheckAmountCoin(ChangeNamePrice)) return;
    coins.RemoveCoin(ChangeNamePrice);
    SafePlayerPrefs::SetString(LeaderBoard::UserNameKey, typed);
    LeaderBoard::Instance().OpenLeaderboard();
    MessageManager::Instance().ChangeNameMessage(false);
}
