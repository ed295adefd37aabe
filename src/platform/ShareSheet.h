#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Services;
}

namespace platform {

// What became of a share, as the sheet reports it to the result callback.
enum class ShareResult { Unknown = 0, Shared = 1, NotShared = 2 };
std::string ShareResultName(ShareResult result);

// One share of pictures, a subject and a text, to the chooser or to one app named by its Android package name.
class ShareRequest {
public:
    using Callback = std::function<void(ShareResult result, const std::string& selectedApp)>;
    struct Picture {
        std::string fileName;
        std::vector<uint8_t> png;
    };

    ShareRequest& AddFile(const std::string& path) {
        files.push_back(path);
        return *this;
    }
    ShareRequest& AddPicture(const std::string& fileName, std::vector<uint8_t> png) {
        pictures.push_back({fileName, std::move(png)});
        return *this;
    }
    ShareRequest& SetSubject(const std::string& value) {
        subject = value;
        return *this;
    }
    ShareRequest& SetText(const std::string& value) {
        text = value;
        return *this;
    }
    ShareRequest& AddTarget(const std::string& package) {
        target = package;
        return *this;
    }
    ShareRequest& SetCallback(Callback value) {
        callback = std::move(value);
        return *this;
    }

    std::vector<std::string> files;
    std::vector<Picture> pictures;
    std::string subject;
    std::string text;
    std::string target; // empty: the chooser
    Callback callback;
};

// The device's share sheet: starts shares and knows which apps are installed.
class ShareSheet {
public:
    virtual ~ShareSheet();
    virtual bool IsInstalled(const std::string& package) const = 0;
    virtual void Start(ShareRequest request) = 0;

    // The sheet the application provided; none in a build without one.
    static ShareSheet* Of(const engine::Services& services);
    // The game's cache directory, where shared pictures are written: $XDG_CACHE_HOME/pendori (~/.cache/pendori).
    static std::string CacheDir();
};

} // namespace platform
