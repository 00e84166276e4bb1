/*
 * Turns UTF-8 text into broken lines with a size, then into a picture of white glyphs. layOut()
 * and paint() both take their face from Faces, which keeps opened faces by source and name and
 * sets the wanted size at each request. A face is thus shared between sizes: a measurement holds
 * until get() is next called for it, so paint() asks again with the layout's own font.
 */
#include "render/Fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "render/Surface.h"
#include "storage/Files.h"
#include "storage/Log.h"

namespace stage {
namespace {

struct Close {
    void operator()(TTF_Font* face) const { TTF_CloseFont(face); }
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};

using Face = std::unique_ptr<TTF_Font, Close>;

int widthOf(TTF_Font* face, const std::string& line) {
    int width = 0;
    TTF_SizeUTF8(face, line.c_str(), &width, nullptr);
    return width;
}

// Adds words while the line still fits. A single word wider than `width` stays whole on a line of
// its own, and an empty paragraph gives one empty line, so blank lines keep their room. Splitting
// at white space turns a run of spaces into one; without a width the paragraph keeps its spaces.
void breakIntoLines(TTF_Font* face, const std::string& paragraph, float width, std::vector<std::string>& lines) {
    if (width <= 0) return lines.push_back(paragraph);
    std::istringstream words(paragraph);
    std::string line;
    for (std::string word; words >> word;) {
        std::string longer = line.empty() ? word : format("%s %s", line.c_str(), word.c_str());
        if (!line.empty() && static_cast<float>(widthOf(face, longer)) > width) {
            lines.push_back(line);
            longer = word;
        }
        line = longer;
    }
    lines.push_back(line);
}

void stamp(const SDL_Surface& glyphs, int left, int top, Image& image) {
    for (int row = 0; row < std::min(glyphs.h, image.height - top); ++row) {
        const auto* source = static_cast<const Uint32*>(glyphs.pixels) + static_cast<ptrdiff_t>(row) * glyphs.pitch / 4;
        for (int column = 0; column < std::min(glyphs.w, image.width - left); ++column) {
            Colour& pixel = image.pixels[static_cast<size_t>(top + row) * image.width + left + column];
            // The glyph's alpha is the top byte. White premultiplied by it has that value in all
            // four channels. The larger of old and new cover stays, so where the boxes of two
            // lines overlap, the clear part of one doesn't wipe out the other.
            const auto cover = std::max(pixel.a, static_cast<std::uint8_t>(source[column] >> 24));
            pixel = {cover, cover, cover, cover};
        }
    }
}

}  // namespace

struct Fonts::Faces {
    Faces() { TTF_Init(); }
    ~Faces() {
        // The faces have to be closed before TTF_Quit(). Left to the map's own destructor, they
        // would be closed after it.
        open.clear();
        TTF_Quit();
    }

    /// Set to the font's size. Null only on a machine without any font.
    TTF_Font* get(const Font& font) {
        // Fractions are cut off and the least size is 1: 12.7 gives 12, and 0 gives 1.
        const int size = std::max(1, static_cast<int>(font.size));
        const auto [entry, isNew] = open.try_emplace({font.source, font.name});
        Face& face = entry->second;
        // A face that stays null is kept in the map too, so later calls don't search for it again.
        if (isNew && font.source == Font::Source::File) face = openFile(font.name, size);
        if (isNew && !face) face = openSystemFont(font.name, size);
        if (face) TTF_SetFontSize(face.get(), size);
        return face.get();
    }

    static Face openFile(const std::string& name, int size) {
        const auto path = files().findAsset(name);
        Face face(path ? TTF_OpenFont(path->c_str(), size) : nullptr);
        if (!face) reportMissing(name, "it is not a font");
        return face;
    }

    Face openSystemFont(const std::string& name, int size) {
        if (!installed) installed.reset(FcInitLoadConfigAndFonts());
        const std::unique_ptr<FcPattern, Close> wanted(FcPatternCreate());
        FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
        FcConfigSubstitute(installed.get(), wanted.get(), FcMatchPattern);
        FcDefaultSubstitute(wanted.get());
        FcResult result{};
        const std::unique_ptr<FcPattern, Close> match(FcFontMatch(installed.get(), wanted.get(), &result));
        FcChar8* file = nullptr;
        // `file` points into `match`, which must live until the font is opened.
        const bool found = match && FcPatternGetString(match.get(), FC_FILE, 0, &file) == FcResultMatch;
        Face face(found ? TTF_OpenFont(reinterpret_cast<const char*>(file), size) : nullptr);
        if (!face) reportMissing(name, "no font is installed");
        return face;
    }

    std::map<std::pair<Font::Source, std::string>, Face> open;
    std::unique_ptr<FcConfig, Close> installed;
};

Fonts::Fonts() : faces_(std::make_unique<Faces>()) {}

Fonts::~Fonts() = default;

TextLayout Fonts::layOut(const std::string& text, const Font& font, float width) {
    TextLayout layout{font, {}, {}};
    TTF_Font* face = faces_->get(font);
    if (!face || text.empty()) return layout;
    std::istringstream paragraphs(text);
    for (std::string paragraph; std::getline(paragraphs, paragraph);)
        breakIntoLines(face, paragraph, width, layout.lines);
    int widest = 0;
    for (const std::string& line : layout.lines) widest = std::max(widest, widthOf(face, line));
    // The last line needs its full height, those before it just the step to the next: three lines
    // of height 20 and skip 24 make 20 + 2 * 24 = 68. Text that isn't empty gives at least one
    // line, so the count never goes below zero here.
    const int height = TTF_FontHeight(face) + TTF_FontLineSkip(face) * (static_cast<int>(layout.lines.size()) - 1);
    layout.size = {static_cast<float>(widest), static_cast<float>(height)};
    return layout;
}

Image Fonts::paint(const TextLayout& layout, Align align) {
    Image image{static_cast<int>(layout.size.width), static_cast<int>(layout.size.height), {}};
    image.pixels.assign(static_cast<size_t>(image.width) * image.height, Transparent);
    TTF_Font* face = faces_->get(layout.font);
    int top = 0;
    for (const std::string& line : layout.lines) {
        // An empty line gives no surface; `top` still moves on below it.
        if (const Surface glyphs{TTF_RenderUTF8_Blended(face, line.c_str(), {255, 255, 255, 255})}) {
            const auto spare = static_cast<float>(std::max(0, image.width - glyphs->w));
            stamp(*glyphs, static_cast<int>(alignedStart(align, spare)), top, image);
        }
        top += TTF_FontLineSkip(face);
    }
    return image;
}

}  // namespace stage
