/*
 * Writes bitmaps and SDL surfaces as PNG files and reads PNG files back as RGBA bitmaps. The
 * saving calls all end in Write, which checks the target, encodes into a temporary file beside it
 * and renames that over the target as the last step. A failure on the way removes the temporary
 * file and leaves an existing target as it was.
 */
#include "engine/sdl/PngFile.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <SDL.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sdl {
namespace {

// Lets a unique_ptr own the FILE, so leaving Write by any return closes it.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};

void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// libpng reports errors by longjmp, so this keeps no object with a destructor in its frame.
bool WriteRows(FILE* file, int width, int height, png_bytep* rows, int colorType) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        // Either struct may be null here; libpng's destroy call accepts that.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // An error in a libpng call below jumps back to this point with a nonzero result, so both
    // structs are freed on that path too. The file and the rows stay the caller's.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool PngFile::Save(const Bitmap& bitmap, const std::filesystem::path& path, std::string* error) {
    return Write(bitmap, path, error, false);
}

bool PngFile::SaveRgb(const Bitmap& bitmap, const std::filesystem::path& path, std::string* error) {
    return Write(bitmap, path, error, true);
}

bool PngFile::Write(const Bitmap& bitmap, const std::filesystem::path& path, std::string* error, bool rgb) {
    if (bitmap.Empty()) {
        SetError(error, "nothing to save: the picture is empty");
        return false;
    }
    std::error_code ec;
    // Only a new file or an existing regular file is written, in a folder that already exists: a screenshot
    // must never replace a device, a pipe, a link or a folder, nor make folders nobody asked for.
    std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    // A path such as "shots/" has no file name part and is refused here.
    if (!path.has_filename() || path.filename() == "." || path.filename() == "..") {
        SetError(error, "not a file name");
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        SetError(error, dir.string() + " is not an existing folder");
        return false;
    }
    // symlink_status looks at the link itself, so a link to a regular file is refused as well.
    auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() != std::filesystem::file_type::not_found && !std::filesystem::is_regular_file(status)) {
        SetError(error, "it exists and is not a regular file");
        return false;
    }
    // Written to a fresh file beside the target and renamed, so a reader never sees half a picture.
    std::string pattern = (dir / ("." + path.filename().string() + ".XXXXXX")).string();
    // mkstemp creates the file and replaces the X's inside pattern, which then holds the real
    // name. Being in the target's own folder keeps the later rename within one file system.
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        SetError(error, "cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    std::filesystem::path temp = pattern;
    // Once this succeeds the FILE owns fd, and closing the FILE closes both.
    std::unique_ptr<FILE, FileCloser> file(::fdopen(fd, "wb"));
    if (!file) {
        ::close(fd);
        std::filesystem::remove(temp, ec);
        SetError(error, "cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    // The row pointers lead into the bitmap or into packed, so both must stay alive and unresized
    // until WriteRows returns.
    std::vector<png_bytep> rows(static_cast<std::size_t>(bitmap.Height()));
    // Without alpha, each pixel keeps its colour channels (the screen and the card are opaque).
    std::vector<uint8_t> packed;
    if (rgb) packed.resize(static_cast<std::size_t>(bitmap.Width()) * bitmap.Height() * 3);
    for (int y = 0; y < bitmap.Height(); ++y) {
        if (!rgb) {
            // libpng wants non-const rows but only reads them here.
            rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(bitmap.Pixel(0, y));
            continue;
        }
        // Three bytes a pixel with no padding: at width 4 a row takes 12 bytes, and pixel 2 sits
        // in bytes 6 to 8.
        uint8_t* row = &packed[static_cast<std::size_t>(y) * bitmap.Width() * 3];
        for (int x = 0; x < bitmap.Width(); ++x) std::memcpy(row + x * 3, bitmap.Pixel(x, y), 3);
        rows[static_cast<std::size_t>(y)] = row;
    }
    if (!WriteRows(file.get(), bitmap.Width(), bitmap.Height(), rows.data(),
                   rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA)) {
        file.reset();
        std::filesystem::remove(temp, ec);
        SetError(error, "libpng failed writing " + path.string());
        return false;
    }
    // Bytes still in the stdio buffer can fail to reach the disk, when it is full for instance;
    // flushing shows that before the target is replaced.
    if (std::fflush(file.get()) != 0) {
        file.reset();
        std::filesystem::remove(temp, ec);
        SetError(error, "cannot write " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    file.reset();
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // A second error code, so the clean-up cannot overwrite the rename's reason before it is
        // reported.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        SetError(error, "cannot write " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool PngFile::Save(SDL_Surface* surface, const std::filesystem::path& path, std::string* error) {
    if (!surface) {
        SetError(error, "no surface");
        return false;
    }
    // The conversion gives a new surface that is freed below; the caller's surface is left
    // unchanged and still belongs to the caller.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        SetError(error, std::string("cannot read the surface: ") + SDL_GetError());
        return false;
    }
    Bitmap bitmap(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Row by row, since the surface's pitch can exceed width * 4 while the output row is
        // filled from its first pixel.
        std::memcpy(bitmap.Pixel(0, y),
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return Save(bitmap, path, error);
}

std::optional<Bitmap> PngFile::Load(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Set between the two read calls: the first has filled in the size from the header, and the
    // second converts whatever the file holds to this format.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, bitmap.Data(), bitmap.Pitch(), nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return bitmap;
}

} // namespace sdl
