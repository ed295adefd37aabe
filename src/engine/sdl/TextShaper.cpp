/*
 * Turns UTF-8 text into placed glyphs, then into a bitmap. Shape splits the decoded text at
 * newlines and passes each paragraph to ShapeParagraph, which shapes runs of equal bidi level and
 * face, breaks lines on the summed advances and puts each line's runs into visual order. The
 * paragraphs share one Layout, whose line count sets the next baseline. Render draws that Layout
 * later, so its face indices must still mean the same entries of fonts_.
 */
#include "engine/sdl/TextShaper.h"

#include <algorithm>
#include <cmath>

#include <fribidi.h>
#include <hb.h>

#include "engine/Utf8.h"

namespace sdl {
namespace {

// A shaped glyph before it is placed on a line; the cluster indexes the paragraph.
struct RunGlyph {
    uint32_t glyph;
    std::size_t cluster;
    float advance;
    float offsetX;
    float offsetY;
};

// A stretch of one embedding level drawn by one face, shaped as a unit.
struct Run {
    std::size_t start;
    std::size_t end;
    int level;
    std::size_t face;
    std::vector<RunGlyph> glyphs; // in visual order within the run, as HarfBuzz gives them
};

// U+200B has no width yet allows a break, and U+3000 is the ideographic space. The no-break space
// U+00A0 is left out, so it does not count as a place to break.
bool IsBreakSpace(char32_t cp) { return cp == U' ' || cp == 0x200B || cp == U'\t' || cp == 0x3000; }

// Gives one level per code point: even levels read left to right, odd ones right to left.
std::vector<int> EmbeddingLevels(std::u32string_view para, bool rtl) {
    auto n = static_cast<FriBidiStrIndex>(para.size());
    const auto* chars = reinterpret_cast<const FriBidiChar*>(para.data());
    std::vector<FriBidiCharType> types(para.size());
    std::vector<FriBidiBracketType> brackets(para.size());
    std::vector<FriBidiLevel> levels(para.size());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType base = rtl ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    std::vector<int> out(para.size(), rtl ? 1 : 0);
    // FriBidi returns the highest level plus one, so zero means failure; the whole paragraph then
    // keeps its base direction.
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) return out;
    for (std::size_t i = 0; i < para.size(); ++i) out[i] = levels[i];
    return out;
}

// Which face draws each code point: clusters keep one face, and invisible joiners stay with their neighbours
// so they never split a run.
std::vector<std::size_t> FacePerCodepoint(std::u32string_view para, const FontStack& fonts) {
    std::vector<std::size_t> face(para.size(), 0);
    std::size_t i = 0;
    bool havePrevious = false;
    std::size_t previousFace = 0;
    while (i < para.size()) {
        std::size_t end = i + 1;
        while (end < para.size() && FontStack::Continues(para[end - 1], para[end])) ++end;
        std::u32string_view cluster = para.substr(i, end - i);
        bool invisible = std::all_of(cluster.begin(), cluster.end(), [](char32_t c) {
            return c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || c == 0xFEFF;
        });
        // An invisible cluster that opens the paragraph has no face to inherit, so the fonts are
        // asked for one.
        std::size_t f = invisible && havePrevious ? previousFace : fonts.FaceFor(cluster);
        for (std::size_t k = i; k < end; ++k) face[k] = f;
        previousFace = f;
        havePrevious = true;
        i = end;
    }
    return face;
}

void ShapeRun(std::u32string_view para, Run& run, FontFace& face, float pixelSize) {
    hb_buffer_t* buffer = hb_buffer_create();
    // The buffer gets the whole paragraph with the run as a window into it. HarfBuzz then sees the
    // neighbouring letters as joining context, and its clusters come back as paragraph indices,
    // which the advance table and line ranges rely on.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(para.data()), static_cast<int>(para.size()),
                        static_cast<unsigned>(run.start), static_cast<int>(run.end - run.start));
    // Guessing fills in only what is unset, so setting the direction first keeps the one the bidi
    // level chose.
    hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer);
    // The script is known only after the guess. Arabic-script runs are shaped as Persian whatever
    // the process locale is.
    if (hb_buffer_get_script(buffer) == HB_SCRIPT_ARABIC)
        hb_buffer_set_language(buffer, hb_language_from_string("fa", 2));
    hb_shape(face.Shaping(), buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // Scales font units to pixels: with 2048 units per em at 16 pixels, an advance of 1024 becomes
    // 8.
    float k = pixelSize / face.UnitsPerEm();
    run.glyphs.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
        // After shaping, HarfBuzz's codepoint field holds a glyph index of this face, no longer a
        // character.
        run.glyphs.push_back({info[g].codepoint, info[g].cluster, static_cast<float>(pos[g].x_advance) * k,
                              static_cast<float>(pos[g].x_offset) * k, static_cast<float>(pos[g].y_offset) * k});
    }
    hb_buffer_destroy(buffer);
}

// Line ranges [start, end) of the paragraph: greedy breaks at spaces (inside a word too long for a line, at
// the last character that fits), spaces at a break dropped.
std::vector<std::pair<std::size_t, std::size_t>> BreakLines(std::u32string_view para, const std::vector<float>& advance,
                                                            bool wrap, float maxWidth) {
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    std::size_t n = para.size();
    std::size_t start = 0;
    while (true) {
        float width = 0;
        std::size_t j = start, end = n, next = n;
        std::size_t lastSpace = n;
        for (; j < n; ++j) {
            if (IsBreakSpace(para[j])) lastSpace = j;
            float w = width + advance[j];
            // Spaces may hang past the edge without causing a break. A code point with no advance,
            // such as a mark or the later part of a ligature, does not start a new line either.
            // Requiring j > start puts at least one character on each line, so the loop advances
            // even in a box narrower than a glyph.
            if (wrap && w > maxWidth && !IsBreakSpace(para[j]) && advance[j] > 0 && j > start) {
                // For "ab cd" with advances of 10 and a width of 45, d overflows at index 4; the
                // space at 2 ends the line as [0, 2) and the next one starts at 3. A space at the
                // line's own start does not count, since breaking there would leave the line
                // empty.
                bool spaceInLine = lastSpace != n && lastSpace > start;
                end = spaceInLine ? lastSpace : j;
                next = end;
                break;
            }
            width = w;
        }
        // Among several spaces at a break, end sits on the last, so the earlier ones are trimmed
        // here. The paragraph's final line keeps its trailing spaces.
        std::size_t trimmed = end;
        while (trimmed > start && IsBreakSpace(para[trimmed - 1]) && next != n) --trimmed;
        lines.emplace_back(start, trimmed);
        if (next >= n) break;
        start = next;
        while (start < n && IsBreakSpace(para[start])) ++start;
        if (start >= n) break;
    }
    return lines;
}

} // namespace

float TextShaper::LineHeight(float pixelSize, float lineSpacing) const {
    if (fonts_.Size() == 0) return pixelSize * lineSpacing;
    const FontFace& primary = fonts_.Face(0);
    // The metrics are fractions of an em, with the descender negative below the baseline: 0.9,
    // -0.3 and no gap at 20 pixels and spacing 1 give 24.
    return (primary.Ascender() - primary.Descender() + primary.LineGap()) * pixelSize * lineSpacing;
}

TextShaper::Layout TextShaper::Shape(std::string_view utf8, const Options& options) {
    Layout layout;
    layout.pixelSize = options.pixelSize;
    std::u32string text = engine::Utf8::Decode(utf8);
    // ShapeParagraph reads face 0 unconditionally, so an empty font stack has to stop here.
    if (fonts_.Size() == 0 || options.pixelSize <= 0) return layout;
    std::size_t offset = 0;
    while (true) {
        // A trailing newline leaves one more empty paragraph, so "a\n" takes two lines, and empty
        // text takes one.
        std::size_t nl = text.find(U'\n', offset);
        std::size_t end = nl == std::u32string::npos ? text.size() : nl;
        std::size_t len = end - offset;
        // Drops the carriage return of a CRLF pair from the paragraph only; offset still steps
        // over it, so clusters keep indexing the decoded text.
        if (len > 0 && text[end - 1] == U'\r') --len;
        ShapeParagraph(std::u32string_view(text).substr(offset, len), offset, options, layout);
        if (nl == std::u32string::npos) break;
        offset = nl + 1;
    }
    // A given box sets the width even when the content is wider; Render enlarges its bitmap for
    // the overflow.
    layout.width = options.boxWidth > 0 ? options.boxWidth : layout.contentWidth;
    float lineHeight = LineHeight(options.pixelSize, options.lineSpacing);
    layout.height = lineHeight * static_cast<float>(layout.lines);
    return layout;
}

void TextShaper::ShapeParagraph(std::u32string_view para, std::size_t offset, const Options& options, Layout& layout) {
    const FontFace& primary = fonts_.Face(0);
    float lineHeight = LineHeight(options.pixelSize, options.lineSpacing);
    // The space beyond ascender plus descender, split evenly above and below the line. It turns
    // negative when the line spacing is tight.
    float leading = lineHeight - (primary.Ascender() - primary.Descender()) * options.pixelSize;
    if (para.empty()) {
        ++layout.lines;
        return;
    }
    std::vector<int> levels = EmbeddingLevels(para, options.rightToLeft);
    std::vector<std::size_t> faces = FacePerCodepoint(para, fonts_);

    std::vector<Run> runs;
    for (std::size_t i = 0; i < para.size();) {
        std::size_t j = i + 1;
        while (j < para.size() && levels[j] == levels[i] && faces[j] == faces[i]) ++j;
        runs.push_back({i, j, levels[i], faces[i], {}});
        i = j;
    }
    // Indexed by code point in logical order. A ligature's whole advance lands on its first code
    // point and the others stay at 0, which keeps BreakLines from splitting it.
    std::vector<float> advance(para.size(), 0);
    for (Run& run : runs) {
        ShapeRun(para, run, fonts_.Face(run.face), options.pixelSize);
        for (const RunGlyph& g : run.glyphs) advance[g.cluster] += g.advance;
    }

    float box = options.boxWidth;
    bool rtl = options.rightToLeft;
    // Wrapping needs a positive box width; without one, each paragraph stays on a single line.
    for (auto [start, end] : BreakLines(para, advance, options.wrap && box > 0, box)) {
        // The line's pieces of runs in logical order, then in visual order (reversing runs level by level).
        struct Piece {
            const Run* run;
            int level;
        };
        std::vector<Piece> pieces;
        for (const Run& run : runs) {
            // A run that crosses a break becomes a piece of both lines, and the cluster test while
            // placing glyphs picks each line's share.
            if (run.end > start && run.start < end) pieces.push_back({&run, run.level});
        }
        if (!pieces.empty()) {
            // With no odd level on the line, minOdd stays above any real level and nothing is
            // reversed.
            int maxLevel = 0, minOdd = 1000;
            for (const Piece& p : pieces) {
                maxLevel = std::max(maxLevel, p.level);
                if (p.level & 1) minOdd = std::min(minOdd, p.level);
            }
            // From the highest level down to the lowest odd one, each stretch at or above the
            // level is reversed. Pieces A, B, C at levels 1, 2, 1 keep their order at level 2,
            // where B stands alone, and become C, B, A at level 1. Glyphs inside a run are already
            // in visual order, so only whole pieces move.
            for (int level = maxLevel; level >= minOdd; --level) {
                for (std::size_t i = 0; i < pieces.size();) {
                    if (pieces[i].level < level) {
                        ++i;
                        continue;
                    }
                    std::size_t j = i;
                    while (j < pieces.size() && pieces[j].level >= level) ++j;
                    std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                                 pieces.begin() + static_cast<std::ptrdiff_t>(j));
                    i = j;
                }
            }
        }
        // Face 0's metrics place every line, so a fallback face does not move the baseline. At 20
        // pixels with ascender 0.9, descender -0.3, no gap and spacing 1.5, the line is 36 high,
        // the leading 12 and the first baseline 6 + 18 = 24.
        float baseline =
            static_cast<float>(layout.lines) * lineHeight + leading / 2 + primary.Ascender() * options.pixelSize;
        std::size_t firstGlyph = layout.glyphs.size();
        float x = 0;
        for (const Piece& p : pieces) {
            for (const RunGlyph& g : p.run->glyphs) {
                if (g.cluster < start || g.cluster >= end) continue;
                // HarfBuzz offsets grow upwards while the layout's y grows downwards, hence the
                // subtraction.
                layout.glyphs.push_back(
                    {p.run->face, g.glyph, offset + g.cluster, x + g.offsetX, baseline - g.offsetY, g.advance});
                x += g.advance;
            }
        }
        float width = x;
        layout.contentWidth = std::max(layout.contentWidth, width);
        // A box of 100 around a line of 60 leaves 40, so centring shifts by 20. Without a box the
        // room is 0 and alignment has no effect; a line wider than its box makes it negative,
        // which can push glyphs to negative x.
        float room = (box > 0 ? box : width) - width;
        float shift = 0;
        bool startIsRight = rtl;
        switch (options.align) {
        case engine::TextAlign::Start:
            shift = startIsRight ? room : 0;
            break;
        case engine::TextAlign::Center:
            shift = room / 2;
            break;
        case engine::TextAlign::End:
            shift = startIsRight ? 0 : room;
            break;
        }
        for (std::size_t g = firstGlyph; g < layout.glyphs.size(); ++g) layout.glyphs[g].x += shift;
        ++layout.lines;
    }
}

TextShaper::Rendered TextShaper::Render(const Layout& layout, engine::Color color) {
    Rendered out;
    struct Drawn {
        // Points to what the glyph cache returned and is read only in the second loop, so the
        // cache must keep these glyphs in place through the later Get calls.
        const FontFace::Glyph* glyph;
        int x;
        int y;
    };
    std::vector<Drawn> drawn;
    drawn.reserve(layout.glyphs.size());
    // The bounds start as the layout's own box and only grow, so empty margins stay in the bitmap
    // and overhanging glyphs are not cut off.
    int minX = 0, minY = 0;
    int maxX = static_cast<int>(std::ceil(layout.width)), maxY = static_cast<int>(std::ceil(layout.height));
    // Lines aligned in a box narrower than their content reach left of the box.
    for (const PlacedGlyph& g : layout.glyphs) {
        const FontFace::Glyph& bitmap = glyphs_.Get(fonts_.Face(g.face), g.glyph, layout.pixelSize);
        if (bitmap.width == 0 || bitmap.height == 0) continue;
        int x = static_cast<int>(std::lround(g.x)) + bitmap.left;
        int y = static_cast<int>(std::lround(g.y)) - bitmap.top;
        drawn.push_back({&bitmap, x, y});
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x + bitmap.width);
        maxY = std::max(maxY, y + bitmap.height);
    }
    // Where the layout's origin lies in the bitmap: a glyph reaching 3 pixels left of the box
    // gives minX = -3 and originX = 3. A caller subtracts it to line the picture up with the box.
    out.originX = -minX;
    out.originY = -minY;
    out.bitmap = Bitmap(maxX - minX, maxY - minY);
    for (const Drawn& d : drawn) {
        const FontFace::Glyph& g = *d.glyph;
        // Colour glyphs carry their own pixels and ignore the text colour; the others are masks
        // tinted with it.
        if (g.color) {
            Bitmap picture(g.width, g.height);
            std::copy(g.pixels.begin(), g.pixels.end(), picture.Data());
            out.bitmap.Blend(picture, d.x + out.originX, d.y + out.originY);
        } else {
            out.bitmap.BlendMask(g.pixels.data(), g.width, g.height, g.width, d.x + out.originX, d.y + out.originY,
                                 color);
        }
    }
    return out;
}

} // namespace sdl
