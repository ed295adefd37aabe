#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Image.h"
#include "puzzle/LevelDetails.h"
#include "puzzle/LevelType.h"

class ShowEmoji;
namespace engine {
class GameObject;
class Text;
} // namespace engine

// The challenge card: the emoji rows of five different levels of a season the player has reached, under a
// title asking friends to guess them, on a background of the player's choice, sent to another app through an
// off-screen copy of the card.
class PendoriChallengeManager : public engine::Component {
public:
    static constexpr int Rows = 5;

    // The backgrounds to choose from: a colour each, drawn behind the card.
    std::vector<engine::Color> bgSprite;
    engine::Text* titleText = nullptr;
    engine::Image* bgImage = nullptr;
    std::vector<ShowEmoji*> showEmojis;
    engine::Text* titleText2 = nullptr;
    engine::Image* bgImage2 = nullptr;
    std::vector<ShowEmoji*> showEmojis2;
    engine::GameObject* PleaseWaitPanel = nullptr;

    static PendoriChallengeManager& Instance();
    void Awake() override;

    void SetLevels();
    void ChangeLevelType(int levelTypeIndex);
    void ChangeBackground(int index);
    void ShareInInstagram();
    void ShareInTelegram();
    void ShareInWhatsapp();
    void ShareInOtherApps();

    static std::string Title(LevelType type);
    LevelType CardType() const { return levelType; }
    int Season() const { return season_; }
    int Background() const { return bgIndex; }
    const std::vector<std::vector<std::string>>& Levels() const { return levels; }

private:
    void SetRendererPanelValues();
    void Share(int sharingApplication);

    LevelType levelType = LevelType::Words;
    std::vector<LevelDetails> levelDetailsList;
    std::vector<std::vector<std::string>> levels;
    int bgIndex = 0;
    int season_ = 0;
};
