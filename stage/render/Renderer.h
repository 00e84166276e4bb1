#pragma once

#include <map>
#include <span>
#include <vector>

#include "render/Material.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace stage {

class Node;

/// Draws quads into the bound framebuffer. Neighbours that share texture, shader and blending go out in one draw
/// call; what is off screen, clear, without area or hidden behind opaque pictures costs none. Big pictures are drawn
/// in pieces that leave out their clear parts and what opaque pictures in front of them hide.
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

private:
    enum class Blend { None, Over, Add };

    struct Vertex {
        Vec2 position;
        Vec2 texCoord;
        Colour colour;
    };

    struct Quad {
        const SpriteFrame* frame = nullptr;
        Rect part;
        Transform toClip{1};
        Colour colour;
        const Material* material = nullptr;

        bool isOpaque() const;
        bool hidesEverything() const;
        /// Whether what it draws with full alpha covers what is behind it.
        bool canHide() const;
        /// Neither turned nor slanted on the target.
        bool isUpright() const;
    };

    class Tiles;

    struct Batch {
        unsigned texture = 0;
        const Shader* shader = nullptr;
        Blend blend = Blend::Over;

        bool operator==(const Batch&) const = default;
    };

    /// Adds to pieces_ the parts of the quad that may be seen, in the frame's own space.
    void cut(const Quad& quad, const Tiles& tiles);
    void cutUpright(const Quad& quad, const Rect& part, const Rect& onTarget, bool clearIsBlank, const Tiles& tiles);
    void cutTurned(const Quad& quad, const Rect& part, float pixelsPerTexel, const Tiles& tiles);
    /// Notes the tiles that the quad's opaque parts cover.
    static void hideBehind(const Quad& quad, Tiles& tiles);
    void addToBatch(const Quad& quad, std::span<const Rect> pieces);
    void flush(const std::function<void(const Shader&)>& setUniforms = {});

    std::map<std::string, Shader> shaders_;
    const Shader* plainShader_;
    const Shader* untintedShader_;
    Transform worldToClip_{1};
    Vec2 pixelsPerUnit_{1, 1};
    Vec2 targetPixels_;
    std::vector<Quad> quads_;
    std::vector<Rect> pieces_;
    Batch batch_;
    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
    int drawCalls_ = 0;
};

Renderer& renderer();

}  // namespace stage
