#pragma once
#include <map>
#include <string>

#include "engine/Component.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
} // namespace engine

// The backup dialog: uploads the store to the game web service under the player id and a secret made on this
// device, and shows the restore code it answers; with a code typed on another installation it fetches that
// store, shows the levels and coins it holds, and on confirmation keeps the local store aside, puts the fetched
// one in its place and reloads the game on it.
class BackupManager : public engine::Component {
public:
    // Protected entries of this device only: they never travel in a backup, and a restore keeps them.
    static constexpr const char* SecretKey = "BackupSecret";
    static constexpr const char* CodeKey = "BackupCode";
    static constexpr const char* BackupEndpoint = "Backup.php";
    static constexpr const char* RestoreEndpoint = "Restore.php";

    engine::GameObject* panel = nullptr;
    engine::GameObject* confirmPanel = nullptr;
    engine::Text* codeTxt = nullptr;
    engine::Text* statusTxt = nullptr;
    engine::Text* confirmTxt = nullptr;
    engine::InputField* inputCode = nullptr;
    engine::Button* closeBtn = nullptr;

    static BackupManager& Instance();
    void Awake() override;

    void Open();
    void Close();
    void BackupBtn();
    void RestoreBtn();
    void ConfirmRestore();
    void CancelRestore();

    // "" (nothing done since opening), "Uploading", "BackedUp", "Refused", "Failed", "Fetching", "Confirm",
    // "WrongCode", "TooMany", "Damaged", "RestoreFailed".
    const std::string& Status() const { return status_; }
    bool IsOpen() const;
    // What the fetched backup holds, shown for confirmation: the stored level of each type and the coins.
    const std::map<std::string, std::string>& FetchedSummary() const { return summary_; }

private:
    engine::Routine UploadIE();
    engine::Routine FetchIE(std::string code);
    bool Offline();
    // A request is in flight: the buttons wait for its answer.
    bool Busy() const;
    void SetStatus(const std::string& status, const std::string& text);
    // The store as it is in memory, without this device's own entries, as a save export.
    std::string StoreForUpload() const;

    std::string status_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> summary_;
    std::string fetchedCode_;
};
