/*
 * Plays sound effects and one piece of music at a time through SDL_mixer, whose device is opened
 * when a file that exists is first to be played. Decoded effects are kept by name; each playing
 * gets a channel and a new id, and `playing` leads from the id back to the channel for stopping
 * and asking. Volumes live in Audio itself, so they can be set before there is a device. If
 * opening fails it is not tried again, and later calls do nothing audible.
 */
#include "audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <string_view>

#include "storage/Files.h"
#include "storage/Log.h"

namespace stage {
namespace {

constexpr int SampleRate = 44100;
constexpr int BufferFrames = 1024;
// Also the length of `playing`, so that a channel's number is its index there.
constexpr int Channels = 32;
constexpr int AllChannels = -1;

// Half volume gives 64 of 128. The clamp matters below 0 too, where SDL_mixer would only report
// the volume and not set it.
int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.F, 1.F) * MIX_MAX_VOLUME); }

/// The decoder would play what there is of a file that is cut short, and grumble on standard error at other kinds.
bool isWholeMp3(const std::filesystem::path& path) {
    std::array<char, 64> bytes{};
    if (!std::ifstream(path, std::ios::binary).read(bytes.data(), bytes.size())) return false;
    const std::string_view head(bytes.data(), bytes.size());
    // The first frame lies beyond such a tag, out of reach of these bytes, so the length goes
    // unchecked.
    if (head.starts_with("ID3")) return true;
    const auto wordAt = [&](size_t place) {
        Uint32 word = 0;
        // The place is capped because copy() throws beyond the end. Bytes past the end stay 0, so
        // flags that don't fit count as unset.
        head.copy(reinterpret_cast<char*>(&word), sizeof word, std::min(place, head.size()));
        return SDL_SwapBE32(word);
    };
    constexpr Uint32 FrameSync = 0xffe00000;
    if ((wordAt(0) & FrameSync) != FrameSync) return false;

    // An encoder may note in the first frame: a tag, flags, the number of frames, and the file's length.
    constexpr Uint32 HasFramesAndLength = 3;
    // A tag that is absent gives npos, the greatest value, so the minimum picks the one that is
    // there.
    const size_t tag = std::min(head.find("Xing"), head.find("Info"));
    // The length is 12 bytes after the tag only if the frame count comes before it, so both flags
    // must be set.
    if (tag == std::string_view::npos || (wordAt(tag + 4) & HasFramesAndLength) != HasFramesAndLength) return true;
    std::error_code ignored;
    return file_size(path, ignored) >= wordAt(tag + 12);
}

struct Free {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

}  // namespace

struct Audio::Mixer {
    ~Mixer() {
        // Sounds must be freed while the mixer is still open, which is too early to leave to the
        // members' own destructors.
        music.reset();
        effects.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    /// Null if it can't be decoded.
    /// Null unless it was loaded whole.
    Mix_Chunk* loaded(const std::string& file) const {
        const auto found = effects.find(file);
        return found == effects.end() ? nullptr : found->second.get();
    }
    Mix_Chunk* effect(const std::string& file, const std::filesystem::path& path) {
        // A file that fails keeps a null entry, so asking again neither decodes nor reports it
        // anew until dropUnused() erases the entry.
        const auto [entry, isNew] = effects.try_emplace(file);
        if (isNew && isWholeMp3(path)) entry->second.reset(Mix_LoadWAV(path.c_str()));
        if (isNew && !entry->second) reportMissing(file, "it is not a whole MP3 sound");
        return entry->second.get();
    }

    /// A silent channel, or else the one that has been playing longest.
    int freeChannel() const {
        const int silent = Mix_GroupAvailable(AllChannels);
        // Ids grow with each playing, so the smallest is the oldest: with 7, 3 and 9 playing,
        // channel 1 is taken, even if its effect loops.
        return silent >= 0 ? silent : static_cast<int>(std::ranges::min_element(playing) - playing.begin());
    }

    /// −1 if it is on none.
    int channelOf(SoundId id) const {
        const auto* found = std::ranges::find(playing, id);
        // Channels not yet used hold 0, so id 0 would otherwise match one of them.
        return id == 0 || found == playing.end() ? -1 : static_cast<int>(found - playing.begin());
    }

    std::map<std::string, std::unique_ptr<Mix_Chunk, Free>> effects;
    std::unique_ptr<Mix_Music, Free> music;
    std::array<SoundId, Channels> playing{};  // what each channel was last given
};

Audio::Audio() = default;

Audio::~Audio() = default;

Audio::Mixer* Audio::openMixer() {
    if (triedToOpen_) return mixer_.get();
    triedToOpen_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(SampleRate, AUDIO_S16SYS, 2, BufferFrames) != 0) {
        logError("No audio device, so the game runs silent (%s)", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer_ = std::make_unique<Mixer>();
    Mix_AllocateChannels(Channels);
    // Passes on volumes set earlier. This needs `mixer_` set and the channels allocated, or the
    // setters would not reach them.
    setEffectsVolume(effectsVolume_);
    setMusicVolume(musicVolume_);
    return mixer_.get();
}

SoundId Audio::playEffect(const std::string& file, bool loop) {
    if (file.empty()) return 0;
    report(Report::Sound, file);
    // One played before needs no looking for.
    Mix_Chunk* effect = mixer_ ? mixer_->loaded(file) : nullptr;
    if (!effect) {
        const auto path = files().findAsset(file);
        effect = path && openMixer() ? mixer_->effect(file, *path) : nullptr;
    }
    if (!effect) return 0;
    const int channel = mixer_->freeChannel();
    // Here the count is of extra rounds, so 0 plays once; for music it is of playings, so 1 does.
    Mix_PlayChannel(channel, effect, loop ? -1 : 0);
    return mixer_->playing.at(channel) = ++lastId_;
}

void Audio::stopEffect(SoundId id) {
    // The check also keeps out channel -1, which would halt every effect.
    if (isPlaying(id)) Mix_HaltChannel(mixer_->channelOf(id));
}

void Audio::stopAllEffects() {
    if (mixer_) Mix_HaltChannel(AllChannels);
}

void Audio::pauseAllEffects() {
    if (mixer_) Mix_Pause(AllChannels);
}

void Audio::resumeAllEffects() {
    if (mixer_) Mix_Resume(AllChannels);
}

bool Audio::isPlaying(SoundId id) const {
    const int channel = mixer_ ? mixer_->channelOf(id) : -1;
    // A channel keeps its id after its effect ends, so the mixer must be asked too. A paused
    // effect counts as playing.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void Audio::playMusic(const std::string& file, bool loop) {
    // Freeing the music stops it. Coming first, this leaves silence even when the name is empty or
    // the file is missing.
    if (mixer_) mixer_->music.reset();
    if (file.empty()) return;
    report(Report::Music, file);
    const auto path = files().findAsset(file);
    if (!path || !openMixer()) return;
    if (isWholeMp3(*path)) mixer_->music.reset(Mix_LoadMUS(path->c_str()));
    if (!mixer_->music || Mix_PlayMusic(mixer_->music.get(), loop ? -1 : 1) != 0) {
        reportMissing(file, "it is not a whole MP3 tune");
    }
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    if (mixer_) Mix_Volume(AllChannels, mixerVolume(volume));
}

void Audio::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (mixer_) Mix_VolumeMusic(mixerVolume(volume));
}

void Audio::dropUnused() {
    if (!mixer_) return;
    std::erase_if(mixer_->effects, [](const auto& entry) {
        for (int channel = 0; channel < Channels; ++channel) {
            // The mixer remembers a channel's chunk after it has ended, so both tests are needed.
            // Null entries go as well.
            if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == entry.second.get()) return false;
        }
        return true;
    });
}

}  // namespace stage
