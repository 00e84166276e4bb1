#pragma once

#include <array>
#include <map>
#include <span>
#include <vector>

#include "render/Cutter.h"
#include "render/Material.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "scene/Node.h"

namespace stage {

/// Draws quads into the bound framebuffer. Neighbours that share texture, shader and blending go out in one draw
/// call; what is off screen, clear, without area or hidden behind opaque pictures costs none. Which pieces of which
/// quads are drawn, its Cutter decides.
class Renderer {
public:
    static inline const Material Plain{};

    Renderer();

    /// Clears the framebuffer, and stretches the world's `area` over the pixels of `viewport`.
    void begin(const Rect& viewport, Size area, Colour clear);
    /// Draws what has been asked for since begin(). Its frames and materials must live until then.
    void end();

    /// Draws a node and all below it, as if it had no parent.
    void drawTree(Node& root);
    /// Draws a frame with its lower left corner at the origin of `toWorld`, one unit a pixel.
    void drawFrame(const SpriteFrame& frame, const Transform& toWorld, Colour colour,
                   const Material& material = Plain) {
        drawFrame(frame, {0, 0, frame.area.width, frame.area.height}, toWorld, colour, material);
    }
    /// The same, but only what lies in `part`.
    void drawFrame(const SpriteFrame& frame, const Rect& part, const Transform& toWorld, Colour colour,
                   const Material& material);

    /// Null if none has that name. Shaders live as long as the renderer.
    const Shader* findShader(const std::string& name) const;
    const Shader* addShader(const std::string& name, const std::string& fragmentSource);

    /// Since begin().
    int drawCalls() const { return drawCalls_; }
    /// How many pixels of what is being drawn into make one unit of the world, across and up. Since begin().
    Vec2 pixelsPerUnit() const { return pixelsPerUnit_; }
    /// Waits until everything asked for has been drawn.
    static void finish();

    /// Where the time of drawing a frame went, in milliseconds, for measuring: listing the nodes and asking each for
    /// its quads, cutting them, making their vertices and the GL calls. Only while measuring is on, since begin().
    struct Phases {
        double collect = 0;
        double cut = 0;
        double batch = 0;
        double gl = 0;
    };
    void measurePhases(bool on) { measuring_ = on; }
    const Phases& phases() const { return phases_; }

private:
    enum class Blend { None, Over, Add };

    struct Vertex {
        Vec2 position;
        Vec2 texCoord;
        Colour colour;
    };

    /// How a quad is drawn, beside its outline: all that batching needs, so that it need not look back at the node.
    struct Look {
        const Texture* texture = nullptr;
        const Material* material = nullptr;
        const Shader* shader = nullptr;
        Colour colour;
        bool additive = false;
        bool setsUniforms = false;
    };

    struct Batch {
        unsigned texture = 0;
        const Shader* shader = nullptr;
        Blend blend = Blend::Over;

        bool operator==(const Batch&) const = default;
    };

    /// What GL was last told in this frame's drawing, so that each draw call sets only what changes.
    struct GlState {
        const Shader* shader = nullptr;
        unsigned texture = 0;
        Blend blend = Blend::None;
        bool known = false;
    };

    /// Whether the quad covers what lies behind it wherever it lies.
    static bool isOpaque(const Look& look);
    /// Tells the outline what it needs to know of the quad's picture.
    static void learnPicture(Outline& outline, const Look& look);
    /// Whether the frame that holds it must go through the cutter.
    bool mustBeCut(const Outline& outline) const;
    void addToBatch(const Outline& outline, const Look& look, std::span<const Rect> pieces);
    void addVertices(const Outline& outline, const Rect& piece, Vec2 perPixel, Colour colour);
    void flush(const std::function<void(const Shader&)>& setUniforms = {});
    void setGlState(const Shader& shader);

    std::map<std::string, Shader> shaders_;
    const Shader* plainShader_;
    const Shader* untintedShader_;
    Vec2 clipPerUnit_{1, 1};
    Vec2 pixelsPerUnit_{1, 1};
    Vec2 targetPixels_;
    // The quads asked for since begin(), from the back to the front: the first `quads_` of these. Their room is
    // kept from frame to frame, as is the others'.
    std::vector<Outline> outlines_;
    std::vector<Look> looks_;
    size_t quads_ = 0;
    std::vector<Texture*> undecoded_;
    std::vector<PlacedNode> order_;
    Cutter cutter_;
    bool mustCut_ = false;  // some quad of this frame is worth cutting, or covers the whole target
    Batch batch_;
    GlState gl_;
    std::vector<Vertex> vertices_;  // room for a whole draw call, of which the first `used_` are this batch's
    size_t used_ = 0;
    bool tinted_ = false;  // any of this batch's vertices is not white
    std::vector<std::uint16_t> indices_;
    int drawCalls_ = 0;
    bool measuring_ = false;
    Phases phases_;
};

Renderer& renderer();

}  // namespace stage
