#include "render/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/matrix.hpp>

#include "scene/Node.h"

namespace stage {
namespace {

constexpr size_t MostQuads = 4096;  // of one draw call
constexpr Rect ClipArea{-1, -1, 2, 2};
/// Pixels of the target: the grain at which hidden parts are left out, and the least piece worth a quad of its own.
constexpr float TilePixels = 32;
/// A picture that covers fewer pixels of the target is drawn whole.
constexpr float WorthCutting = 2 * TilePixels * TilePixels;

constexpr const char* PlainSource = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_colour;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_colour; })";

/// For batches in which nothing is tinted or faded, as most are. Software GL fills faster without the colour.
constexpr const char* UntintedSource = R"(
precision mediump float;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord); })";

/// From a frame's own space, y up, to the pixels of its texture, y down.
Vec2 toPixels(const SpriteFrame& frame, Vec2 point) {
    const Rect& area = frame.area;
    return frame.rotated ? Vec2{area.x + point.y, area.y + point.x} : Vec2{area.x + point.x, area.top() - point.y};
}

/// The way back.
Rect fromPixels(const SpriteFrame& frame, const Rect& pixels) {
    const Rect& area = frame.area;
    if (frame.rotated) return {pixels.y - area.y, pixels.x - area.x, pixels.height, pixels.width};
    return {pixels.x - area.x, area.top() - pixels.top(), pixels.width, pixels.height};
}

Rect overlapOf(const Rect& one, const Rect& other) {
    return Rect::between({std::max(one.x, other.x), std::max(one.y, other.y)},
                         {std::min(one.right(), other.right()), std::min(one.top(), other.top())});
}

bool hasArea(const Rect& rect) { return rect.width > 0 && rect.height > 0; }

/// Of a part of a frame, in pixels from the texture's top left.
Rect pixelsOf(const SpriteFrame& frame, const Rect& part) {
    const Vec2 one = toPixels(frame, {part.x, part.y});
    const Vec2 other = toPixels(frame, {part.right(), part.top()});
    return Rect::between(glm::min(one, other), glm::max(one, other));
}

/// Columns or rows, the last not included.
struct Span {
    int first, last;

    bool operator==(const Span&) const = default;
};

/// Pieces that are runs of squares, row by row. A run over the same columns as one in the row before lengthens
/// that one's piece, so that a picture with nothing to leave out stays one quad.
class Runs {
public:
    /// Is given each piece as its columns and rows.
    explicit Runs(std::function<void(Span columns, Span rows)> finished) : finished_(std::move(finished)) {}

    /// To the row being looked at.
    void add(int column) {
        if (!current_.empty() && current_.back().last == column) {
            ++current_.back().last;
        } else {
            current_.push_back({column, column + 1});
        }
    }
    /// Ends the row whose columns were added since the last one ended.
    void endRow(int row) {
        if (current_ == open_) {
            for (Span& rows : heights_) rows.last = row + 1;
        } else {
            finish();
            open_ = current_;
            heights_.assign(open_.size(), {row, row + 1});
        }
        current_.clear();
    }
    /// Gives the pieces that are still growing.
    void finish() {
        for (size_t run = 0; run < open_.size(); ++run) finished_(open_[run], heights_[run]);
        open_.clear();
        heights_.clear();
    }

private:
    std::function<void(Span, Span)> finished_;
    std::vector<Span> open_;     // the columns of the pieces that are still growing
    std::vector<Span> heights_;  // and their rows
    std::vector<Span> current_;  // in the row being looked at
};

}  // namespace

/// The target in squares of TilePixels, and which of them opaque pictures hide.
class Renderer::Tiles {
public:
    explicit Tiles(Vec2 pixels)
        : pixels_(pixels),
          columns_(static_cast<int>(std::ceil(pixels.x / TilePixels))),
          rows_(static_cast<int>(std::ceil(pixels.y / TilePixels))),
          hidden_(static_cast<size_t>(std::max(columns_, 0) * std::max(rows_, 0))) {}

    /// From clip space to pixels of the target, and back.
    Rect toPixels(const Rect& clip) const {
        return {(clip.x + 1) / 2 * pixels_.x, (clip.y + 1) / 2 * pixels_.y, clip.width / 2 * pixels_.x,
                clip.height / 2 * pixels_.y};
    }
    Vec2 toClip(Vec2 pixel) const { return pixel / pixels_ * 2.F - 1.F; }
    Vec2 pixels() const { return pixels_; }

    Span columnsOver(float from, float to) const { return over(from, to, columns_); }
    Span rowsOver(float from, float to) const { return over(from, to, rows_); }
    /// Its pixels that lie on the target.
    Rect tile(int column, int row) const {
        return overlapOf({column * TilePixels, row * TilePixels, TilePixels, TilePixels}, {0, 0, pixels_.x, pixels_.y});
    }

    bool isHidden(int column, int row) const { return hidden_[index(column, row)] != 0; }
    void hide(int column, int row) { hidden_[index(column, row)] = 1; }
    /// Whether all the tiles that these pixels touch are hidden.
    bool hides(const Rect& pixels) const {
        const Span columns = columnsOver(pixels.x, pixels.right());
        const Span rows = rowsOver(pixels.y, pixels.top());
        for (int row = rows.first; row < rows.last; ++row) {
            for (int column = columns.first; column < columns.last; ++column) {
                if (!isHidden(column, row)) return false;
            }
        }
        return true;
    }

private:
    static Span over(float from, float to, int count) {
        return {std::clamp(static_cast<int>(std::floor(from / TilePixels)), 0, count),
                std::clamp(static_cast<int>(std::ceil(to / TilePixels)), 0, count)};
    }
    size_t index(int column, int row) const { return static_cast<size_t>(row) * columns_ + column; }

    Vec2 pixels_;
    int columns_;
    int rows_;
    std::vector<std::uint8_t> hidden_;
};

Renderer::Renderer()
    : plainShader_(addShader("plain", PlainSource)), untintedShader_(addShader("untinted", UntintedSource)) {
    vertices_.reserve(MostQuads * 4);
    for (size_t quad = 0; quad < MostQuads; ++quad) {
        for (const size_t corner : {0, 1, 2, 2, 1, 3})
            indices_.push_back(static_cast<std::uint16_t>(quad * 4 + corner));
    }
}

void Renderer::begin(const Rect& viewport, Size area, Colour clear) {
    const auto share = [](int channel) { return static_cast<float>(channel) / 255; };
    glViewport(static_cast<GLint>(viewport.x), static_cast<GLint>(viewport.y), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    glClearColor(share(clear.r), share(clear.g), share(clear.b), share(clear.a));
    glClear(GL_COLOR_BUFFER_BIT);
    worldToClip_ = makeTransform({-1, -1}, 0, {2 / area.width, 2 / area.height});
    pixelsPerUnit_ = {viewport.width / area.width, viewport.height / area.height};
    targetPixels_ = {viewport.width, viewport.height};
    drawCalls_ = 0;
}

void Renderer::drawTree(Node& root) {
    for (const auto& [node, toWorld] : inDrawingOrder(root)) node->draw(*this, toWorld);
}

void Renderer::drawFrame(const SpriteFrame& frame, const Rect& part, const Transform& toWorld, Colour colour,
                         const Material& material) {
    if (!frame.texture || colour.a == 0) return;
    const Transform toClip = worldToClip_ * toWorld;
    if (hasArea(overlapOf(apply(toClip, part), ClipArea))) quads_.push_back({&frame, part, toClip, colour, &material});
}

bool Renderer::Quad::isOpaque() const {
    return frame->texture->isOpaque() && colour.a == 255 && !material->shader && !material->additive;
}

bool Renderer::Quad::hidesEverything() const {
    if (!isOpaque() || toClip[0].y != 0 || toClip[1].x != 0) return false;
    constexpr float Edge = 0.9999F;  // the clip area's, less what rounding may take
    const Rect covered = apply(toClip, part);
    return covered.contains({-Edge, -Edge}) && covered.contains({Edge, Edge});
}

bool Renderer::Quad::canHide() const {
    return colour.a == 255 && !material->additive && (!material->shader || material->coversAsItsPicture);
}

bool Renderer::Quad::isUpright() const { return toClip[0].y == 0 && toClip[1].x == 0; }

void Renderer::end() {
    std::vector<Texture*> undecoded;
    for (const Quad& quad : quads_) {
        if (quad.frame->texture->needsDecoding()) undecoded.push_back(quad.frame->texture.get());
    }
    Texture::decode(undecoded);

    const auto cover = std::ranges::find_if(quads_.rbegin(), quads_.rend(), &Quad::hidesEverything);
    const std::span<const Quad> shown(cover == quads_.rend() ? quads_.begin() : cover.base() - 1, quads_.end());
    // From the front back, so that each quad knows what the ones in front of it hide.
    Tiles tiles(targetPixels_);
    std::vector<size_t> firstPieces(shown.size() + 1);
    for (size_t quad = shown.size(); quad-- > 0;) {
        firstPieces[quad + 1] = pieces_.size();
        cut(shown[quad], tiles);
        hideBehind(shown[quad], tiles);
    }
    firstPieces.front() = pieces_.size();
    for (size_t quad = 0; quad < shown.size(); ++quad) {
        // Each quad's pieces follow those of the quad after it.
        const std::span<const Rect> pieces(pieces_.begin() + static_cast<std::ptrdiff_t>(firstPieces[quad + 1]),
                                           pieces_.begin() + static_cast<std::ptrdiff_t>(firstPieces[quad]));
        if (!pieces.empty()) addToBatch(shown[quad], pieces);
    }
    flush();
    quads_.clear();
    pieces_.clear();
}

void Renderer::cut(const Quad& quad, const Tiles& tiles) {
    const SpriteFrame& frame = *quad.frame;
    // A shader may draw where its picture is clear, so such a picture is cut only where it is hidden.
    const bool clearIsBlank = !quad.material->shader;
    const Rect part = clearIsBlank ? overlapOf(quad.part, fromPixels(frame, frame.texture->usedArea())) : quad.part;
    if (!hasArea(part)) return;
    const Rect onTarget = tiles.toPixels(apply(quad.toClip, part));
    if (tiles.hides(onTarget)) return;
    const glm::mat2 linear(quad.toClip);
    const float pixelsPerTexel =
        std::sqrt(std::abs(glm::determinant(linear)) * tiles.pixels().x * tiles.pixels().y / 4);
    if (!frame.texture->cells().isKnown() ||
        part.width * part.height * pixelsPerTexel * pixelsPerTexel < WorthCutting) {
        pieces_.push_back(part);
    } else if (quad.isUpright()) {
        cutUpright(quad, part, onTarget, clearIsBlank, tiles);
    } else if (clearIsBlank) {
        cutTurned(quad, part, pixelsPerTexel, tiles);
    } else {
        pieces_.push_back(part);
    }
}

void Renderer::cutUpright(const Quad& quad, const Rect& part, const Rect& onTarget, bool clearIsBlank,
                          const Tiles& tiles) {
    const SpriteFrame& frame = *quad.frame;
    const AlphaCells& cells = frame.texture->cells();
    const Span columns = tiles.columnsOver(onTarget.x, onTarget.right());
    const Span rows = tiles.rowsOver(onTarget.y, onTarget.top());
    // The pieces' sides run along the tiles' edges inside the picture, and along its own edges at its rim.
    const auto sideX = [&](int column) {
        return column == columns.first ? onTarget.x : column == columns.last ? onTarget.right() : column * TilePixels;
    };
    const auto sideY = [&](int row) {
        return row == rows.first ? onTarget.y : row == rows.last ? onTarget.top() : row * TilePixels;
    };
    const Transform& toClip = quad.toClip;
    const auto frameX = [&](int column) {
        if (column == columns.first) return toClip[0].x > 0 ? part.x : part.right();
        if (column == columns.last) return toClip[0].x > 0 ? part.right() : part.x;
        return (tiles.toClip({sideX(column), 0}).x - toClip[2].x) / toClip[0].x;
    };
    const auto frameY = [&](int row) {
        if (row == rows.first) return toClip[1].y > 0 ? part.y : part.top();
        if (row == rows.last) return toClip[1].y > 0 ? part.top() : part.y;
        return (tiles.toClip({0, sideY(row)}).y - toClip[2].y) / toClip[1].y;
    };
    const auto inFrame = [&](Span across, Span up) {
        const Vec2 one{frameX(across.first), frameY(up.first)};
        const Vec2 other{frameX(across.last), frameY(up.last)};
        return Rect::between(glm::min(one, other), glm::max(one, other));
    };

    Runs runs([&](Span across, Span up) { pieces_.push_back(inFrame(across, up)); });
    for (int row = rows.first; row < rows.last; ++row) {
        for (int column = columns.first; column < columns.last; ++column) {
            if (tiles.isHidden(column, row)) continue;
            if (!clearIsBlank || cells.anyColourIn(pixelsOf(frame, inFrame({column, column + 1}, {row, row + 1})))) {
                runs.add(column);
            }
        }
        runs.endRow(row);
    }
    runs.finish();
}

void Renderer::cutTurned(const Quad& quad, const Rect& part, float pixelsPerTexel, const Tiles& tiles) {
    const SpriteFrame& frame = *quad.frame;
    const AlphaCells& cells = frame.texture->cells();
    // Squares of the texture about a tile wide on the target, in whole squares of the cells.
    const float side = AlphaCells::Side * std::max(1.F, std::round(TilePixels / pixelsPerTexel / AlphaCells::Side));
    const Rect inPixels = pixelsOf(frame, part);
    const Span columns{static_cast<int>(std::floor(inPixels.x / side)),
                       static_cast<int>(std::ceil(inPixels.right() / side))};
    const Span rows{static_cast<int>(std::floor(inPixels.y / side)),
                    static_cast<int>(std::ceil(inPixels.top() / side))};
    const auto inTexture = [&](Span across, Span down) {
        return overlapOf({across.first * side, down.first * side, (across.last - across.first) * side,
                          (down.last - down.first) * side},
                         inPixels);
    };

    Runs runs([&](Span across, Span down) {
        const Rect piece = overlapOf(fromPixels(frame, inTexture(across, down)), part);
        if (!tiles.hides(tiles.toPixels(apply(quad.toClip, piece)))) pieces_.push_back(piece);
    });
    for (int row = rows.first; row < rows.last; ++row) {
        for (int column = columns.first; column < columns.last; ++column) {
            if (cells.anyColourIn(inTexture({column, column + 1}, {row, row + 1}))) runs.add(column);
        }
        runs.endRow(row);
    }
    runs.finish();
}

void Renderer::hideBehind(const Quad& quad, Tiles& tiles) {
    if (!quad.canHide() || glm::determinant(glm::mat2(quad.toClip)) == 0) return;
    const SpriteFrame& frame = *quad.frame;
    const Rect onTarget = tiles.toPixels(apply(quad.toClip, quad.part));
    const Span columns = tiles.columnsOver(onTarget.x, onTarget.right());
    const Span rows = tiles.rowsOver(onTarget.y, onTarget.top());
    const Transform toFrame = glm::inverse(quad.toClip);
    for (int row = rows.first; row < rows.last; ++row) {
        for (int column = columns.first; column < columns.last; ++column) {
            if (tiles.isHidden(column, row)) continue;
            // A tile whose corners all lie on the quad lies wholly on it, and shows the texels between them.
            const Rect tile = tiles.tile(column, row);
            std::array<Vec2, 4> corners{Vec2{tile.x, tile.y}, Vec2{tile.right(), tile.y}, Vec2{tile.x, tile.top()},
                                        Vec2{tile.right(), tile.top()}};
            bool inside = true;
            for (Vec2& corner : corners) {
                corner = apply(toFrame, tiles.toClip(corner));
                inside = inside && quad.part.contains(corner);
            }
            if (!inside) continue;
            const auto [low, high] =
                std::pair{glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3])),
                          glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3]))};
            if (frame.texture->cells().allOpaqueIn(pixelsOf(frame, Rect::between(low, high)))) tiles.hide(column, row);
        }
    }
}

void Renderer::addToBatch(const Quad& quad, std::span<const Rect> pieces) {
    const SpriteFrame& frame = *quad.frame;
    const Texture& texture = *frame.texture;
    const Material& material = *quad.material;
    const Blend blend = material.additive ? Blend::Add : quad.isOpaque() ? Blend::None : Blend::Over;
    const Batch batch{texture.glName(), material.shader ? material.shader : plainShader_, blend};
    if (batch != batch_ || material.setUniforms) flush();
    batch_ = batch;

    const Vec2 pixels{texture.pixelsWide(), texture.pixelsHigh()};
    const Colour premultiplied = quad.colour * Colour{quad.colour.a, quad.colour.a, quad.colour.a};
    for (const Rect& piece : pieces) {
        if (vertices_.size() == MostQuads * 4) flush();
        for (const Vec2 corner : {Vec2{piece.x, piece.y}, Vec2{piece.right(), piece.y}, Vec2{piece.x, piece.top()},
                                  Vec2{piece.right(), piece.top()}}) {
            vertices_.push_back({apply(quad.toClip, corner), toPixels(frame, corner) / pixels, premultiplied});
        }
    }
    if (material.setUniforms) flush(material.setUniforms);
}

void Renderer::flush(const std::function<void(const Shader&)>& setUniforms) {
    if (vertices_.empty()) return;
    const auto isWhite = [](const Vertex& vertex) { return vertex.colour == White; };
    const bool untinted = batch_.shader == plainShader_ && std::ranges::all_of(vertices_, isWhite);
    const Shader& shader = untinted ? *untintedShader_ : *batch_.shader;
    shader.use();
    if (setUniforms) setUniforms(shader);
    glBindTexture(GL_TEXTURE_2D, batch_.texture);
    (batch_.blend == Blend::None ? glDisable : glEnable)(GL_BLEND);
    glBlendFunc(GL_ONE, batch_.blend == Blend::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);

    const auto feed = [](Shader::Attribute attribute, GLint count, GLenum type, const void* first) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, count, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE, sizeof(Vertex), first);
    };
    feed(Shader::Position, 2, GL_FLOAT, &vertices_[0].position);
    feed(Shader::TexCoord, 2, GL_FLOAT, &vertices_[0].texCoord);
    feed(Shader::Tint, 4, GL_UNSIGNED_BYTE, &vertices_[0].colour);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_SHORT, indices_.data());
    vertices_.clear();
    ++drawCalls_;
}

const Shader* Renderer::findShader(const std::string& name) const {
    const auto found = shaders_.find(name);
    return found == shaders_.end() ? nullptr : &found->second;
}

const Shader* Renderer::addShader(const std::string& name, const std::string& fragmentSource) {
    return &shaders_.try_emplace(name, fragmentSource).first->second;
}

void Renderer::finish() { glFinish(); }

}  // namespace stage
