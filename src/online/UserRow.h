#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// One row of the leaderboard: rank and stars in Persian digits, the name drawn with its outline, and a medal
// for the first three.
class UserRow : public engine::Component {
public:
    engine::Text* RankTxt = nullptr;
    engine::Text* StarsTxt = nullptr;
    engine::Text* NameTxt = nullptr;
    engine::Text* NameTxtOutline = nullptr;
    engine::GameObject* Medal = nullptr;

    void SetValues(const std::string& rank, const std::string& name, const std::string& stars,
                   const std::optional<std::string>& medalSprite);
};
