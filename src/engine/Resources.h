#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Typed resources by path ("Levels/Words/Season3", "Emojis/1f600") over the staged assets tree; pictures are
// answered by whichever picture source the application installs.
class Resources {
public:
    explicit Resources(std::filesystem::path assetsDir);

    const std::filesystem::path& Dir() const { return dir_; }
    // The text of a data resource: the file at the path with ".json" or ".txt" added, or as it stands.
    std::optional<std::string> LoadText(const std::string& path) const;

    using PictureSource = std::function<bool(const std::string& path)>;
    void SetPictureSource(PictureSource source) { pictures_ = std::move(source); }
    // True when a picture exists for the path; without a picture source every picture is assumed present.
    bool HasPicture(const std::string& path) const;

private:
    std::filesystem::path dir_;
    PictureSource pictures_;
};

} // namespace engine
