// Draws the game's desktop icons in its own look: the puzzle piece the window's title bar shows, on a rounded
// card in the house's primary colour over a light rim, one PNG for each hicolor size.
// Usage: make_icons OUT_DIR   (writes OUT_DIR/<N>x<N>/apps/pendori.png for every size)
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/sdl/Bitmap.h"
#include "engine/sdl/EmojiLibrary.h"
#include "engine/sdl/PngFile.h"
#include "engine/sdl/ShapePainter.h"
#include "scene/IconCatalogue.h"
#include "scene/UiKit.h"

namespace {

sdl::Bitmap Icon(int size, const sdl::Bitmap& emoji) {
    const UiKit::Palette& colors = UiKit::Colors();
    sdl::Bitmap icon(size, size);
    auto paint = [&icon](int inset, float radius, engine::Color color) {
        sdl::ShapePainter::Request shape;
        shape.shape = engine::ImageShape::Rounded;
        shape.width = shape.height = icon.Width() - 2 * inset;
        shape.radius = radius;
        sdl::Bitmap mask = sdl::ShapePainter::Body(shape);
        // The painter's masks are white with coverage in alpha.
        std::vector<uint8_t> coverage(static_cast<std::size_t>(mask.Width()) * mask.Height());
        for (int y = 0; y < mask.Height(); ++y) {
            for (int x = 0; x < mask.Width(); ++x)
                coverage[static_cast<std::size_t>(y) * mask.Width() + x] = mask.Pixel(x, y)[3];
        }
        icon.BlendMask(coverage.data(), mask.Width(), mask.Height(), mask.Width(), inset, inset, color);
    };
    int margin = size >= 32 ? size / 32 : 0;
    paint(margin, size * 0.22f, colors.background);
    paint(margin + std::max(1, size / 24), size * 0.19f, colors.primary);
    int piece = size * 64 / 100;
    int height = emoji.Height() * piece / std::max(1, emoji.Width());
    icon.Blend(emoji.Scaled(piece, height), (size - piece) / 2, (size - height) / 2);
    return icon;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icons OUT_DIR\n";
        return 2;
    }
    sdl::EmojiLibrary emojis;
    const sdl::Bitmap* puzzle = emojis.Picture(IconCatalogue::EmojiFor("puzzle")); // the window's own icon
    if (!puzzle) {
        std::cerr << "make_icons: the colour emoji font " << sdl::EmojiLibrary::DefaultFontFile().string()
                  << " has no puzzle piece (install fonts-noto-color-emoji)\n";
        return 1;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::filesystem::path dir =
            std::filesystem::path(argv[1]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        std::filesystem::create_directories(dir);
        std::string error;
        if (!sdl::PngFile::Save(Icon(size, *puzzle), dir / "pendori.png", &error)) {
            std::cerr << "make_icons: " << error << '\n';
            return 1;
        }
    }
    return 0;
}
