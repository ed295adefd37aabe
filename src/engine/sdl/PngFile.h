#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/sdl/Bitmap.h"

struct SDL_Surface;

namespace sdl {

// PNG files through libpng: screenshots of the offscreen surface, and pictures the assets tree ships.
class PngFile {
public:
    // Writes RGBA; false (with the reason in error) when the file cannot be written.
    static bool Save(const Bitmap& bitmap, const std::filesystem::path& path, std::string* error = nullptr);
    // Writes 24-bit RGB, the alpha dropped: pictures handed to other apps.
    static bool SaveRgb(const Bitmap& bitmap, const std::filesystem::path& path, std::string* error = nullptr);
    // Any surface format, converted to RGBA first.
    static bool Save(SDL_Surface* surface, const std::filesystem::path& path, std::string* error = nullptr);
    // Reads any PNG as RGBA; none when the file is missing or damaged.
    static std::optional<Bitmap> Load(const std::filesystem::path& path);

private:
    static bool Write(const Bitmap& bitmap, const std::filesystem::path& path, std::string* error, bool rgb);
};

} // namespace sdl
