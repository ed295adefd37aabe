#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The one place that says which emoji draws each of the interface's icons ("Icons/coin" is 🪙), so a scene
// asks for a coin and the look of every coin changes here. The front end draws whatever it is told an icon
// is; the game tells it through this catalogue.
class IconCatalogue {
public:
    // The emoji name ("1fa99") for an icon given as "coin" or "Icons/coin"; empty when there is no such icon.
    static std::string EmojiFor(std::string_view icon);
    // Every icon name with its emoji name.
    static const std::vector<std::pair<std::string, std::string>>& All();
};
