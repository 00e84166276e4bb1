/*
 * Runs particles without stepping them: what is drawn by lot at birth stays fixed, and draw()
 * computes place and colour from the age. The constructor turns a plist into emitters. Then
 * update() advances clock_, has the emitters release what is due and erases what has outlived its
 * life. Births are stamped with clock_, so the clock and the particles must be reset together.
 */
#include "scene/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "storage/Files.h"
#include "storage/Log.h"
#include "storage/Plist.h"
#include "storage/Random.h"

namespace stage {
namespace {

constexpr size_t MostParticles = 2000;  // of one emitter
// A full swing takes 2π / 2.4, about 2.6 seconds.
constexpr float SwayRadiansPerSecond = 2.4F;

/// The one or two numbers under a key. One number stands for both.
Vec2 readPair(const PlistValue& emitter, const std::string& key, Vec2 fallback) {
    const std::string& text = emitter[key].text;
    if (text.empty()) return fallback;
    std::istringstream numbers(text);
    Vec2 pair;
    // The constructor of ParticleSystem catches this, so one bad number costs the file all its
    // emitters.
    if (!(numbers >> pair.x)) throw std::invalid_argument(key + " is not a number");
    if (!(numbers >> pair.y)) pair.y = pair.x;
    return pair;
}

std::vector<Colour> readColours(const std::string& text) {
    std::vector<Colour> colours;
    std::istringstream words(text);
    char hash = 0;
    // A colour is one character and then hex digits: #ff8000 gives 255, 128, 0. Reading stops at
    // the first word that does not fit; the colours before it are kept.
    for (unsigned rgb = 0; words >> hash >> std::hex >> rgb;) {
        colours.push_back({static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                           static_cast<std::uint8_t>(rgb)});
    }
    // make() takes a remainder by the number of colours, so the list must not be empty.
    return colours.empty() ? std::vector{White} : colours;
}

/// Fixed at birth. Where it is later follows from its age, so a frame that is not drawn costs nothing.
struct Particle {
    // Birth is in seconds of the system's clock. Place and velocity are in the node's space, while
    // emitterInWorld keeps where the node was at birth.
    double birth;
    float life;
    Vec2 emitterInWorld;
    Vec2 place;
    Vec2 velocity;
    float sway, swayPhase, size, angle, spin;
    Colour colour;
};

}  // namespace

struct ParticleSystem::Emitter {
    explicit Emitter(const PlistValue& source)
        : picture(SpriteFrame::whole(textures().get(source["picture"].text))),
          colours(readColours(source["colours"].text)) {
        const auto range = [&](const char* key, float fallback) { return readPair(source, key, Vec2(fallback)); };
        burst = range("burst", 0).x;
        rate = range("rate", 0).x;
        // Without a rate there is only the burst. A duration of 0 then lets emit() report the end
        // at once, where infinity would keep the system emitting forever.
        duration = rate > 0 ? range("duration", std::numeric_limits<float>::infinity()).x : 0;
        delay = range("delay", 0).x;
        life = range("life", 1);
        x = range("x", 0);
        y = range("y", 0);
        direction = readPair(source, "direction", {0, 360});
        speed = range("speed", 0);
        // This pair is x and y, not low and high.
        gravity = range("gravity", 0);
        drag = range("drag", 0).x;
        sway = range("sway", 0);
        size = range("size", 32);
        grow = range("grow", 1).x;
        angle = range("angle", 0);
        spin = range("spin", 0);
        opacity = range("opacity", 1).x;
        fadeIn = range("fadeIn", 0).x;
        fadeOut = range("fadeOut", 0.3F).x;
        material.additive = range("additive", 0).x != 0;
        follows = range("follows", 0).x != 0;
    }

    /// Lets out the particles that are due by `clock`. Returns whether more will come.
    bool emit(double clock, const Node& node, std::minstd_rand& dice) {
        // Still waiting counts as more to come, or update() would end the emission before the
        // delay is over.
        if (clock < delay) return true;
        // The total due since the start, not per frame, so fractions are not lost. With burst 5
        // and rate 10, 0.25 seconds after the delay floor(7.5) = 7 are due; if 5 are born, 2
        // follow.
        const double due = std::floor(burst + rate * std::min<double>(clock - delay, duration));
        for (; born < due && particles.size() < MostParticles; ++born) {
            particles.push_back(make(clock, node.toWorld({0, 0}), dice));
        }
        // Particles that found no room under the cap are skipped. Otherwise they would pile up and
        // burst out as soon as older ones die.
        born = due;
        return clock - delay < duration;
    }

    Particle make(double clock, Vec2 emitterInWorld, std::minstd_rand& dice) const {
        // Picks evenly between the two ends: for 10 to 20, a draw of 0.25 gives 12.5. Equal ends
        // give that number itself.
        const auto pick = [&](Vec2 range) {
            return range.x + (range.y - range.x) * std::generate_canonical<float, 24>(dice);
        };
        const float heading = glm::radians(pick(direction));
        return {.birth = clock,
                .life = pick(life),
                .emitterInWorld = emitterInWorld,
                .place = {pick(x), pick(y)},
                .velocity = Vec2{std::cos(heading), std::sin(heading)} * pick(speed),
                .sway = pick(sway),
                .swayPhase = glm::radians(pick({0, 360})),
                .size = pick(size),
                .angle = pick(angle),
                .spin = pick(spin),
                .colour = colours[dice() % colours.size()]};
    }

    Transform placeOf(const Particle& particle, float age) const {
        // With drag the speed decays as exp(-drag * age), and these are its integrals. For drag 2
        // and age 1, coasted is about 0.43 and fallen 0.28, against 1 and 0.5 without drag. Zero
        // drag needs its own formula, as it would divide by zero.
        const float coasted = drag > 0 ? (1 - std::exp(-drag * age)) / drag : age;
        const float fallen = drag > 0 ? (age - coasted) / drag : age * age / 2;
        // Subtracting the sine at birth makes the sway start from 0, so a particle does not jump
        // aside when it appears.
        const float swung = std::sin(particle.swayPhase + age * SwayRadiansPerSecond) - std::sin(particle.swayPhase);
        const Vec2 place =
            particle.place + particle.velocity * coasted + gravity * fallen + Vec2{particle.sway * swung, 0};
        // Size 32 with grow 0.5 is 24 wide at half its life. Height keeps the picture's
        // proportions, as one factor scales both axes.
        const float width = particle.size * std::lerp(1.F, grow, age / particle.life);
        return makeTransform(place, -(particle.angle + particle.spin * age), Vec2(width / picture.size().width)) *
               makeTransform(-picture.size().centre());
    }

    Colour colourOf(const Particle& particle, float age) const {
        const float lived = age / particle.life;
        // Fades are shares of the life, not seconds. With fadeOut 0.3, a particle at 0.85 of its
        // life shows at 0.15 / 0.3 = 0.5. A fade of 0 is left out, which also avoids dividing by
        // it.
        const float shown = std::min({1.F, fadeIn > 0 ? lived / fadeIn : 1, fadeOut > 0 ? (1 - lived) / fadeOut : 1});
        Colour colour = particle.colour;
        colour.a = static_cast<std::uint8_t>(255 * std::clamp(opacity * shown, 0.F, 1.F));
        return colour;
    }

    SpriteFrame picture;
    std::vector<Colour> colours;
    Material material;
    float burst, rate, duration, delay, drag, grow, opacity, fadeIn, fadeOut;
    Vec2 life{}, x{}, y{}, direction{}, speed{}, sway{}, size{}, angle{}, spin{};  // each from low to high
    Vec2 gravity{};
    bool follows;

    std::vector<Particle> particles;
    double born = 0;
};

ParticleSystem::ParticleSystem(const std::string& file) : file_(file), dice_(randomNumber()) {
    try {
        const PlistValue source = readPlist(file);
        if (source["emitters"].items.empty()) throw std::invalid_argument("it has no emitters");
        for (const PlistValue& emitter : source["emitters"].items) emitters_.emplace_back(emitter);
    } catch (const std::invalid_argument& error) {
        reportMissing(file, error.what());
        // Drops emitters read before the error too. The first update() then finds nothing to emit
        // and ends the emission.
        emitters_.clear();
    }
    scheduleUpdate();
}

// Defined here because destroying the vector needs the complete Emitter, which the header only
// declares.
ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::restart() {
    for (Emitter& emitter : emitters_) {
        emitter.particles.clear();
        emitter.born = 0;
    }
    clock_ = 0;
    emitting_ = true;
}

int ParticleSystem::livingParticles() const {
    size_t count = 0;
    for (const Emitter& emitter : emitters_) count += emitter.particles.size();
    return static_cast<int>(count);
}

void ParticleSystem::update(float seconds) {
    clock_ += seconds;
    bool moreToCome = false;
    for (Emitter& emitter : emitters_) {
        // The |= calls emit() for every emitter; a short-circuiting || would skip those after the
        // first with more to come.
        if (emitting_) moreToCome |= emitter.emit(clock_, *this, dice_);
        // Runs after emit(), so a particle born with a life of 0 or less is gone before draw()
        // could divide by that life.
        std::erase_if(emitter.particles,
                      [this](const Particle& particle) { return clock_ - particle.birth >= particle.life; });
        if (!emitting_ && emitter.particles.empty()) emitter.particles.shrink_to_fit();
    }
    emitting_ = moreToCome;
    if (removesItself_ && !emitting_ && livingParticles() == 0) remove();
}

void ParticleSystem::draw(Renderer& renderer, const Transform& toWorld) {
    for (const Emitter& emitter : emitters_) {
        // placeOf() divides by this width.
        if (emitter.picture.size().width == 0) continue;
        for (const Particle& particle : emitter.particles) {
            Transform origin = toWorld;
            // Swaps only the translation for the one at birth, so the particle stays behind when
            // the node moves. Rotation and scale are still the node's present ones.
            if (!grouped_ && !emitter.follows) origin[2] = glm::vec3(particle.emitterInWorld, 1);
            const auto age = static_cast<float>(clock_ - particle.birth);
            renderer.drawFrame(emitter.picture, origin * emitter.placeOf(particle, age),
                               emitter.colourOf(particle, age) * shownColour(), emitter.material);
        }
    }
}

}  // namespace stage
