#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/sdl/Bitmap.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace sdl {

// Textures made from bitmaps, by a key that names their content (a text with its size, colour and width, a
// shape mask, a picture at a size), so a still screen uploads nothing; those unused for a while are freed.
class TextureCache {
public:
    struct Source {
        Bitmap bitmap;
        // Where the drawn thing's own box starts inside the bitmap, and its height (a text's lines).
        int originX = 0;
        int originY = 0;
        float contentHeight = 0;
    };
    struct Entry {
        SDL_Texture* texture = nullptr; // null for an empty bitmap
        int width = 0;
        int height = 0;
        int originX = 0;
        int originY = 0;
        float contentHeight = 0;
        uint64_t lastUsed = 0;
    };
    static constexpr uint64_t KeepFrames = 600;

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for a key, made from make() the first time.
    const Entry& Get(const std::string& key, const std::function<Source()>& make);
    bool Contains(const std::string& key) const { return entries_.count(key) != 0; }
    // Ends a drawn frame: textures not used for KeepFrames frames are freed.
    void EndFrame();
    void Clear();
    std::size_t Size() const { return entries_.size(); }
    std::size_t Uploads() const { return uploads_; }

private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
    std::size_t uploads_ = 0;
};

} // namespace sdl
