#pragma once

#include <memory>
#include <string>
#include <vector>

#include "render/Image.h"

namespace stage {

struct Font {
    enum class Source { File, System };

    Source source = Source::File;
    std::string name;
    float size = 0;

    static Font file(std::string name, float size) { return {Source::File, std::move(name), size}; }
    /// The installed font that comes closest to the name.
    static Font system(std::string name, float size) { return {Source::System, std::move(name), size}; }
};

/// Start is the left or the top.
enum class Align { Start, Centre, End };

/// How much of the spare room goes before something so aligned.
inline float alignedStart(Align align, float spare) {
    return align == Align::Start ? 0 : align == Align::Centre ? spare / 2 : spare;
}

struct TextLayout {
    Font font;
    std::vector<std::string> lines;
    Size size;
};

/// Measures and paints UTF-8 text. A font file that can't be read is reported, and a system font stands in.
class Fonts {
public:
    Fonts();
    ~Fonts();

    /// Breaks at line ends, and between words where a line would be wider than `width`, unless that is 0.
    TextLayout layOut(const std::string& text, const Font& font, float width);
    /// In white.
    Image paint(const TextLayout& layout, Align align);

private:
    struct Faces;

    std::unique_ptr<Faces> faces_;
};

Fonts& fonts();

}  // namespace stage
