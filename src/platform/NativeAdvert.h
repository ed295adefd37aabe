#pragma once
#include <functional>
#include <string>

namespace platform {

// One native advert: the network supplies its parts (texts and pictures) and the game draws them itself.
class NativeAdvert {
public:
    virtual ~NativeAdvert();

    // Called once, on the main thread, when the advert has loaded; never for one that finds no advert.
    virtual void OnLoaded(std::function<void()> loaded) = 0;
    virtual void Load() = 0;
    // The parts, empty until loaded. The two pictures are picture resource paths ("Emojis/1f9e9").
    virtual std::string Headline() const = 0;
    virtual std::string CallToAction() const = 0;
    virtual std::string Description() const = 0;
    virtual std::string LargeImage() const = 0;
    virtual std::string Icon() const = 0;
    virtual void RecordClick() = 0;
};

} // namespace platform
