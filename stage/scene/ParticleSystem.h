#pragma once

#include <random>

#include "render/Texture.h"
#include "scene/Node.h"

namespace stage {

/// Particles as a plist describes them (see assets/README.md). It emits from the moment that it runs.
class ParticleSystem : public Node {
public:
    explicit ParticleSystem(const std::string& file);
    ~ParticleSystem() override;

    const std::string& file() const { return file_; }
    /// Drops the living particles and emits from the beginning.
    void restart();
    /// Lets out no more particles. The living ones fly on.
    void stop() { emitting_ = false; }
    bool isEmitting() const { return emitting_; }
    int livingParticles() const;
    /// Carries the living particles along when the node moves, whatever the file says.
    void setGrouped(bool grouped) { grouped_ = grouped; }
    void setRemovesItself(bool whenFinished) { removesItself_ = whenFinished; }

    void draw(Renderer& renderer, const Transform& toWorld) override;

private:
    struct Emitter;

    void update(float seconds) override;

    std::string file_;
    std::vector<Emitter> emitters_;
    std::minstd_rand dice_;
    double clock_ = 0;
    bool emitting_ = true;
    bool grouped_ = false;
    bool removesItself_ = false;
};

}  // namespace stage
