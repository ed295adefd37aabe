#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/ShareSheet.h"

namespace engine {
class Services;
}

namespace platform {

// The share sheet on a Linux desktop. An app counts as installed when a desktop entry it is known by is found
// in the XDG data directories; a direct share to Telegram hands the file to Telegram Desktop's send-a-file
// command line (an argument vector, never a shell). Every other share, the chooser's included, copies the
// picture into the pictures folder's Pendori folder under a dated name, puts the text on the clipboard and
// opens the folder with the default handler.
class DesktopShareSheet : public ShareSheet {
public:
    struct Options {
        // Searched in order for "applications/<entry>"; FromEnvironment fills them from XDG_DATA_HOME and
        // XDG_DATA_DIRS.
        std::vector<std::filesystem::path> dataDirs;
        // Where the chooser puts pictures: the "Pendori" folder inside it.
        std::filesystem::path picturesDir;
        // Where in-memory pictures are written before a direct share.
        std::filesystem::path cacheDir;
        // "20260320-100000": the date part of a saved picture's name.
        std::function<std::string()> stamp;
        // The text of a share (the front end's clipboard); may be empty.
        std::function<void(const std::string&)> setClipboard;
        // Tells the player where the picture went; may be empty.
        std::function<void(const std::string& folder)> saved;
        const engine::Services* services = nullptr; // for the URL opener that shows the folder

        static Options FromEnvironment();
    };

    explicit DesktopShareSheet(Options options);
    ~DesktopShareSheet() override;

    bool IsInstalled(const std::string& package) const override;
    void Start(ShareRequest request) override;

    // The desktop entries an Android package name is known by on the desktop (none: no desktop app).
    static const std::vector<std::string>& DesktopEntries(const std::string& package);
    // The pictures folder as `xdg-user-dir PICTURES` names it, else ~/Pictures.
    static std::filesystem::path UserPicturesDir();

private:
    std::filesystem::path FindEntry(const std::string& package) const;
    bool SendToTelegram(const std::filesystem::path& entry, const std::vector<std::string>& files);
    bool SaveToPictures(const std::vector<std::string>& files, std::string* folder);
    std::vector<std::string> Files(const ShareRequest& request, const std::filesystem::path& dir);
    void Reap();

    Options options_;
    std::vector<int> children_;
};

} // namespace platform
