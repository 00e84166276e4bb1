#pragma once

#include <memory>
#include <string>

namespace stage {

/// Names one playing of an effect. 0 names none.
using SoundId = unsigned;

/// Effects and music. An empty name is silence. Without an audio device everything is accepted and nothing is heard.
class Audio {
public:
    Audio();
    ~Audio();

    SoundId playEffect(const std::string& file, bool loop = false);
    /// Does nothing if that effect has ended.
    void stopEffect(SoundId id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    bool isPlaying(SoundId id) const;

    /// Takes the place of the music that is playing.
    void playMusic(const std::string& file, bool loop = true);

    // 0 to 1. Volumes outlast what is playing.
    float effectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    void setMusicVolume(float volume);

    /// Frees the decoded effects that are not playing.
    void dropUnused();

private:
    struct Mixer;

    /// Opens the device when the first sound is asked for; null if there is none.
    Mixer* openMixer();

    std::unique_ptr<Mixer> mixer_;
    bool triedToOpen_ = false;
    SoundId lastId_ = 0;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

Audio& audio();

}  // namespace stage
