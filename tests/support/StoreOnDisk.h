#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace testing_support {

// The store's tests look at and damage the very bytes on disk, with the game's pass phrase of the test build.
struct StoreOnDisk {
    static constexpr const char* PassPhrase = "Kp4@Zt8!Wm3#Rv6$Qx2&";

    // An engine on dir with the shipped assets and that pass phrase.
    static engine::EngineOptions On(const std::filesystem::path& dir) {
        engine::EngineOptions o;
        o.dataDir = dir;
        o.assetsDir = AssetsDir();
        o.settings.Set("PassPhrase", PassPhrase);
        return o;
    }

    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
};

} // namespace testing_support
