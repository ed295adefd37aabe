#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The makers' own creatives that the desktop's house-advert network serves, read from a JSON file in the
// assets: each has a headline, a text, a call to action, two emoji pictures and the address its click opens.
class HouseAdvertCatalogue {
public:
    struct Creative {
        std::string id;
        std::string headline;
        std::string body;
        std::string callToAction;
        std::string icon;  // emoji name, drawn as "Emojis/<name>"
        std::string image; // emoji name of the large picture
        std::string address;
    };

    // Throws std::runtime_error naming the file and the fault when it is missing, does not parse, or has a
    // creative with an empty field; a catalogue without creatives is allowed (the network then fills nothing).
    static std::vector<Creative> Load(const std::filesystem::path& file);
    static std::vector<Creative> Parse(const std::string& text, const std::string& where);
};

} // namespace platform
