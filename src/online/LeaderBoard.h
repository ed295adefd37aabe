#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "platform/WebService.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine
class UserRow;

// The player's anonymous identity and the leaderboard dialog: it sends the player's score and a summary of
// the game to the web service, shows the rank it answers, then fetches and shows the table of top players.
// The dialog shows one panel at a time and cannot be closed while a request is in flight.
class LeaderBoard : public engine::Component {
public:
    static constexpr const char* UserIdKey = "UserId";
    static constexpr const char* UserNameKey = "UserName";
    static constexpr const char* DefaultNamePrefix = "کاربر";

    engine::Template UserRowTemplate;
    engine::GameObject* UserRowPsition = nullptr;
    // Index 0 for rank 1, 1 for rank 2, 2 for rank 3.
    std::vector<std::string> Medals;
    engine::GameObject* UsersPanel = nullptr;
    engine::GameObject* LoadingPanel = nullptr;
    engine::GameObject* FailedPanel = nullptr;
    UserRow* MyUserRow = nullptr;
    engine::Button* CloseBtn = nullptr;

    static LeaderBoard& Instance();
    void Awake() override;
    void Start() override;

    void OpenLeaderboard();
    // Shows exactly one of the three panels; the close button works unless it is the loading panel.
    void SetActivePanels(engine::GameObject* activePanel);
    // Fills a row from "rank#name#stars"; false, leaving the row as it was, when the text has fewer than three
    // fields or its rank is not a positive whole number.
    bool SetUserRowValues(UserRow& userRow, const std::string& info);
    // Rebuilds the table from "name#stars;name#stars;..."; false, leaving the old rows, for a row of the wrong
    // shape.
    bool CreateUsers(const std::string& value);
    // The device summary sent with the player's row.
    static std::string GetOtherInfo();
    static void CreateID();

    // The form the player's row is sent with, fields in the order the service reads them.
    static platform::WebService::Form SetUserForm(const std::string& id, const std::string& username);
    // "Users", "Loading", "Failed", or "" before the dialog first showed a panel.
    std::string ActivePanelName() const;
    // The rows of the table now shown (removed rows excluded).
    std::vector<UserRow*> Rows() const;

private:
    engine::Routine SetUser(platform::WebService::Form form);
    engine::Routine GetUsers();
};
