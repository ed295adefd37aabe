#pragma once
#include <string>

namespace engine {
class Engine;
}

// Where the game web service's four endpoints are: the folder "pendori/" under the base address setting.
class GameWebService {
public:
    static constexpr const char* SetUserEndpoint = "SetUser2.php";
    static constexpr const char* GetUsersEndpoint = "GetUsers.php";
    static constexpr const char* GiftCodeEndpoint = "GiftCode.php";
    static constexpr const char* GetGameVersionEndpoint = "GetGameVersion.php";

    GameWebService() = delete;

    // "https://host/" + "pendori/" + endpoint; a base address without its closing "/" gets one.
    static std::string Url(const engine::Engine& engine, const std::string& endpoint);
};
