#pragma once
#include "engine/Component.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

// The player's stars: one a completed level of every type plus the capped best timed run, shown on the home and
// level screens' counter and broken down by type on request. It stores nothing.
class StarManager : public engine::Component {
public:
    engine::Text* StarTxt = nullptr;
    engine::GameObject* StarMessage = nullptr;
    engine::Text* TotalStarTxt = nullptr;
    engine::Text* WordsStarTxt = nullptr;
    engine::Text* ProverbsStarTxt = nullptr;
    engine::Text* MoviesAndSeriesStarTxt = nullptr;
    engine::Text* BestScoreSeriesStarTxt = nullptr;

    static StarManager& Instance();
    void Awake() override;
    void Start() override;

    // Completed levels of all types plus the timed mode's capped best.
    static int TotalStars();
    void ShowStarText();
    void ShowStarMessage();
    void CloseStarMessage();
};
