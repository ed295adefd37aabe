#pragma once
#include <vector>

#include "engine/Component.h"
#include "puzzle/LevelType.h"

namespace engine {
class GameObject;
} // namespace engine

// Fills the Text dialog with a guided text nobody asked for: the lessons of the first levels, the text after
// the last level of a type, and the announcements of what a completed-level total unlocks, whose go button
// leads straight there.
class TextMessageManager : public engine::Component {
public:
    static constexpr int TextCount = 11;
    static constexpr double LearnDelay = 0.5;
    static constexpr int LeaderboardAt = 20;
    static constexpr int ChallengeAt = 40;
    static constexpr int TimedAt = 60;
    // What the go button does, by the announcement last shown.
    enum GoAction { ProverbsLevel1 = 0, Leaderboard = 1, MoviesLevel1 = 2, ChallengeCard = 3, TimedRun = 4 };

    // The texts of the dialog by number (8 unused: none there) and the button groups: 0 close, 1 the
    // type-completed text's rate and share buttons, 2 the go button.
    std::vector<engine::GameObject*> TxtsTextMessage;
    std::vector<engine::GameObject*> BtnsTextMessage;

    static TextMessageManager& Instance();
    void Awake() override;

    void CheckAndShowLearnMessage();
    void CheckAndShowMaxMessages();
    void CheckAndShowNewMessages();
    void LetsGoBtn();
    void RateUsBtn();
    void ShareScreenshot();

    // The text last shown, -1 before any.
    int ShownText() const { return shownText_; }
    int NewIndex() const { return newIndex; }

private:
    void CheckAndShowLearnMessage_Invoke();
    void TextMessage(int index);
    void CloseTextMessage();
    void GoNewSeason(int number);
    void StartTimeLevel();

    int newIndex = 0;
    int shownText_ = -1;
};
