/*
 * Builds an SDL texture the first time a key is asked for and hands out the stored entry after
 * that. Get stamps the entry with the current frame, EndFrame advances that counter and sweeps out
 * stale entries, and Clear, which the destructor also runs, frees the rest. The textures belong to
 * the cache, so the renderer must outlive it.
 */
#include "engine/sdl/TextureCache.h"

#include <SDL.h>

namespace sdl {

TextureCache::~TextureCache() { Clear(); }

// The reference stays valid until EndFrame or Clear drops the entry; adding other keys does not
// move it.
const TextureCache::Entry& TextureCache::Get(const std::string& key, const std::function<Source()>& make) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Source source = make();
        Entry entry;
        entry.width = source.bitmap.Width();
        entry.height = source.bitmap.Height();
        entry.originX = source.originX;
        entry.originY = source.originY;
        entry.contentHeight = source.contentHeight;
        if (!source.bitmap.Empty()) {
            entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, entry.width,
                                              entry.height);
            if (entry.texture) {
                SDL_UpdateTexture(entry.texture, nullptr, source.bitmap.Data(), source.bitmap.Pitch());
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
                ++uploads_;
            }
        }
        // The entry is stored even with a null texture, so an empty bitmap does not run make again
        // on each call.
        it = entries_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

void TextureCache::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // Sweeps come every 60 frames, so an entry last used in frame 10 survives frame 600 (590
        // unused) and goes at 660 (650 unused).
        if (frame_ - it->second.lastUsed > KeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    entries_.clear();
}

} // namespace sdl
