#pragma once
#include <functional>

namespace platform {

// One banner made by the advertising network: the game loads it, hears when it has loaded, and shows, hides or
// destroys it.
class BannerAdvert {
public:
    virtual ~BannerAdvert();

    // Called once, on the main thread, when the banner has loaded; never for a banner that finds no advert.
    virtual void OnLoaded(std::function<void()> loaded) = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

} // namespace platform
