/*
 * Hides the change of scenes behind a picture whose round opening shrinks and then grows again,
 * and sets the heights of scenes as they change. One sprite carries the effect: onEnter adds it
 * wide open, and its actions shrink it, swap the scenes, enlarge it and finish the transition. A
 * fragment shader takes only soft colours from the picture and works out the opening, its rim and
 * the rings around it for each pixel. It measures in the sprite's own units, so scaling the sprite
 * is all it takes to move the opening.
 */
#include "TransitionRoundFade.h"

#include "Globals.h"
#include "render/Renderer.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

constexpr int IrisTag = 1;
// The shader's opening has a radius of 50, so at this scale it reaches 850 from the middle. That
// is beyond the corners of a window of 768 by 1024, which lie 640 away.
constexpr float WideOpen = 17;

/// The porthole is enlarged up to 17 times, which no picture survives. So its picture gives only the smooth colours of
/// the field, which enlarge without harm, and everything with an edge (the opening, its rim and the rings of pearls,
/// stars and bubbles about it) is worked out here for each pixel, in the units of the picture's drawing: 776 across,
/// with its middle at 0 and y down.
constexpr const char* PortholeSource = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying vec2 v_texCoord;
varying vec4 v_colour;
uniform sampler2D u_texture;
uniform float u_width;
uniform float u_height;
uniform float u_pixel;

const float Opening = 50.0;
const float FieldInside = 64.0;  // the rim's outer edge
const float Tau = 6.2831853;
const vec3 RimShade = vec3(0.788, 0.451, 0.102);
const vec3 GoldLight = vec3(1.0, 0.933, 0.612);
const vec3 GoldDeep = vec3(1.0, 0.671, 0.180);
const vec3 PearlShade = vec3(0.663, 0.514, 0.769);
const vec3 PearlDeep = vec3(0.890, 0.804, 0.933);
const vec3 White = vec3(1.0);
const float Star = 0.0;
const float Pearl = 1.0;
const float Bubble = 2.0;

// How much of this pixel a shape covers, from the signed distance to its edge.
float cover(float distance) { return clamp(0.5 - distance / u_pixel, 0.0, 1.0); }

vec4 paint(vec4 below, vec3 colour, float amount) { return mix(below, vec4(colour, 1.0), amount); }

// The point seen from the middle of the nearest of `count` copies round a ring, the first of them at `start` radians.
vec2 nearestOnRing(vec2 p, float angle, float radius, float count, float start, out float index) {
    float sector = Tau / count;
    index = floor((angle - start) / sector + 0.5);
    float at = start + index * sector;
    return p - radius * vec2(cos(at), sin(at));
}

// A five-pointed star with its points `size` from its middle, one of them up.
float starDistance(vec2 p, float size) {
    const vec2 k1 = vec2(0.809016994, -0.587785252);
    const vec2 k2 = vec2(-0.809016994, -0.587785252);
    float round = size * 0.14;
    float r = size - round;
    p = vec2(abs(p.x), -p.y);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 edge = 0.5 * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float along = clamp(dot(p, edge) / dot(edge, edge), 0.0, r);
    return length(p - edge * along) * sign(p.y * edge.x - p.x * edge.y) - round;
}

vec4 pearl(vec4 below, vec2 q, float size) {
    float d = length(q) - size;
    vec4 c = paint(below, PearlShade, cover(d));
    float light = clamp(length(q + vec2(0.35, 0.4) * size) / (1.5 * size), 0.0, 1.0);
    return paint(c, mix(White, PearlDeep, light), cover(d + max(1.5, size * 0.16)));
}

vec4 star(vec4 below, vec2 q, float size) {
    float d = starDistance(q, size);
    vec4 c = paint(below, RimShade, cover(d));
    c = paint(c, mix(GoldLight, GoldDeep, clamp(0.5 + q.y / (2.0 * size), 0.0, 1.0)), cover(d + max(1.5, size * 0.09)));
    return paint(c, vec3(1.0, 0.984, 0.886), cover(length(q) - size * 0.13));
}

vec4 bubble(vec4 below, vec2 q, float size) {
    float r = length(q);
    vec4 c = paint(below, White, 0.14 * cover(r - size));
    c = paint(c, White, 0.75 * cover(abs(r - size) - max(1.0, size * 0.09)));
    vec2 glint = q + vec2(0.38, 0.38) * size;
    return paint(c, White, 0.9 * cover(length(glint) - size * 0.2));
}

void main() {
    vec2 p = (v_texCoord - 0.5) * vec2(u_width, u_height);
    float r = length(p);
    // Nothing is drawn in the opening; a pixel left alone costs no blending.
    if (r < Opening - 2.0 * u_pixel) discard;
    float angle = atan(p.y, p.x);
    // The field darkens towards the rim, as if it stood out from it. Under the rim it is seen only through the
    // rim's soft inner edge, and is taken from just outside the rim: the picture's opening is wider than this one.
    vec2 fieldAt = r < FieldInside ? p * (FieldInside / r) / vec2(u_width, u_height) + 0.5 : v_texCoord;
    vec3 field = texture2D(u_texture, fieldAt).rgb * mix(0.8, 1.0, smoothstep(64.0, 150.0, r));
    vec4 c = paint(vec4(0.0), field, cover(Opening - r));

    // Each pixel lies near one ring at most, so only that one is worked out. Its shapes are chosen before they are
    // drawn, so that a pixel works out one star, one pearl or one bubble, however the renderer takes its branches.
    if (r < 70.0) {
        c = paint(c, RimShade, cover(abs(r - 57.0) - 7.0));
        c = paint(c, mix(GoldLight, GoldDeep, clamp(0.5 + p.y / 120.0, 0.0, 1.0)), cover(abs(r - 57.0) - 4.5));
        vec2 glintStart = 57.5 * vec2(cos(-2.75), sin(-2.75));
        vec2 glintEnd = 57.5 * vec2(cos(-1.95), sin(-1.95));
        float glint = angle > -2.75 && angle < -1.95 ? abs(r - 57.5) : min(length(p - glintStart), length(p - glintEnd));
        c = paint(c, White, 0.85 * cover(glint - 1.6));
    } else {
        // The ring's radius, copies and first angle; then the kind and size of its even copies, and of its odd ones.
        vec3 ring = vec3(760.0, 16.0, Tau / 32.0);
        vec4 shapes = vec4(Bubble, 28.0, Bubble, 28.0);
        if (r < 103.0) {
            ring = vec3(80.0, 16.0, 0.0);
            shapes = vec4(Pearl, 8.0, Pearl, 8.0);
        } else if (r < 161.0) {
            ring = vec3(126.0, 16.0, 0.0);
            shapes = vec4(Star, 15.0, Bubble, 6.0);
        } else if (r < 243.0) {
            ring = vec3(196.0, 12.0, Tau / 24.0);
            shapes = vec4(Bubble, 12.0, Bubble, 12.0);
        } else if (r < 355.0) {
            ring = vec3(290.0, 16.0, 0.0);
            shapes = vec4(Star, 24.0, Pearl, 10.0);
        } else if (r < 500.0) {
            ring = vec3(420.0, 12.0, Tau / 24.0);
            shapes = vec4(Bubble, 20.0, Bubble, 20.0);
        } else if (r < 670.0) {
            ring = vec3(580.0, 16.0, 0.0);
            shapes = vec4(Star, 34.0, Pearl, 14.0);
        }
        float index;
        vec2 q = nearestOnRing(p, angle, ring.x, ring.y, ring.z, index);
        vec2 shape = mod(index, 2.0) < 0.5 ? shapes.xy : shapes.zw;
        if (shape.x == Star) {
            c = star(c, q, shape.y);
        } else if (shape.x == Pearl) {
            c = pearl(c, q, shape.y);
        } else {
            c = bubble(c, q, shape.y);
        }
    }
    gl_FragColor = c * v_colour;
})";

/// The porthole's picture is exported squeezed, as every picture that fills the window is.
Material portholeMaterial(const Sprite& iris) {
    // The renderer keeps the shader under its name, so the first transition adds it and later ones
    // find it again.
    const Shader* shader = renderer().findShader("porthole");
    if (!shader) shader = renderer().addShader("porthole", PortholeSource);
    // The callback holds a reference to the sprite, not a copy, so it must not be called once that
    // sprite is gone. onEnter gives the material to the very sprite it refers to, which keeps the
    // two together.
    return {.shader = shader, .coversAsItsPicture = true, .setUniforms = [&iris](const Shader& program) {
                const Size size = iris.size();
                // The first column of the world matrix shows where the sprite's x axis ends up.
                // Its length is the horizontal scale with the parents' scales counted in, and it
                // stays the same if the sprite is turned.
                const float scale = glm::length(Vec2{iris.worldTransform()[0]});
                program.setUniform("u_width", size.width);
                // Undoes the squeeze so that the shader measures x and y alike; with the squeezed
                // height it would take an oval for a circle.
                program.setUniform("u_height", size.height / TallSqueeze);
                // The width of one screen pixel in the sprite's units, over which the shader
                // softens its edges. At 2 pixels a unit it is 0.5 at scale 1 and about 0.03 at
                // scale 17, so edges stay about one pixel soft while the sprite grows. The scale
                // must not be 0, as it is divided by.
                program.setUniform("u_pixel", 1 / (scale * renderer().pixelsPerUnit().x));
            }};
}

}  // namespace

// The transition is made empty and then given its length and the incoming scene, whose ownership
// passes on with it. This has to happen before the transition is entered, because onEnter takes
// the timing of its steps from duration().
std::unique_ptr<TransitionRoundFade> TransitionRoundFade::create(float duration, std::unique_ptr<Scene> incoming,
                                                                 Colour colour) {
    auto transition = std::make_unique<TransitionRoundFade>();
    transition->initWithDuration(duration, std::move(incoming), colour);
    return transition;
}

bool TransitionRoundFade::initWithDuration(float duration, std::unique_ptr<Scene> incoming, Colour newColour) {
    if (Transition::initWithDuration(duration, std::move(incoming))) colour = newColour * Colour{255, 255, 255, 0};
    return true;
}

void TransitionRoundFade::onEnter() {
    Transition::onEnter();
    auto* iris = addChild(std::make_unique<Sprite>("KtTransitionRoundFade.png"), 2, IrisTag);
    iris->setMaterial(portholeMaterial(*iris));
    iris->setPosition(windowCentre());
    // The first scaleTo starts from the scale it finds. Without this line the sprite would begin
    // at its natural size, and the opening would not be seen to close.
    iris->setScale(WideOpen);
    // Above the scenes' own global z-orders too.
    iris->setGlobalZ(1000);
    // With a duration of 1 the opening closes for 0.5 seconds and opens for another 0.5. The swap
    // stands between the two, when the opening is smallest and the picture covers the most.
    // finish() must come last, since it ends the transition that these steps belong to.
    iris->run(sequence(scaleTo(duration() / 2, 1), call([this] { swapScenes(); }), scaleTo(duration() / 2, WideOpen),
                       call([this] { finish(); })));
}

void TransitionRoundFade::onExit() {
    // No pointer to the sprite is kept after onEnter, so it is looked up by its tag. The test lets
    // an exit pass when there is no such child.
    if (Node* iris = childByTag(IrisTag)) iris->remove();
}

// The director receives the transition, not the scene itself; the scene travels inside it and
// appears at the swap, half a second in.
void roundFadeTo(std::unique_ptr<Scene> scene) {
    director().replaceScene(TransitionRoundFade::create(1, std::move(scene)));
}

void applySceneScaling(Director::Change change, Scene& running, Scene& next) {
    if (change != Director::Change::Replace && store().getBool("AdView") && store().getBool("isAdLoaded")) {
        next.setScaleY(store().getFloat("AdScaleRatio"));
    }
    // Actions are stopped before the height is set, so that one still changing the scale cannot
    // overwrite the 1.
    running.stopActions();
    running.setScaleY(1);
    // The factor is read from the store at each change, so a newly saved one takes effect with the
    // next scene. Only the height is touched; the width stays as the scene has it.
    next.setScaleY(store().getFloat("Scale_Ratio"));
}

}  // namespace seaglow
