#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "StageFixture.h"

namespace seaglow {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Sounds : public StageFixture {
protected:
    Sounds() {
        writeSound("one.mp3");
        writeSound("two.mp3");
    }
};

TEST_F(Sounds, AnIdStopsItsOwnEffectAndNeverALaterOne) {
    const SoundId first = audio().playEffect("one.mp3", true);
    const SoundId second = audio().playEffect("one.mp3", true);
    audio().stopEffect(first);
    const SoundId successor = audio().playEffect("two.mp3", true);
    audio().stopEffect(first);
    audio().dropUnused();
    EXPECT_FALSE(audio().isPlaying(first));
    EXPECT_TRUE(audio().isPlaying(second));
    EXPECT_TRUE(audio().isPlaying(successor));
}

TEST_F(Sounds, WithEveryChannelBusyTheOldestEffectGivesWay) {
    std::vector<SoundId> ids(100);
    for (SoundId& id : ids) id = audio().playEffect("one.mp3", true);
    EXPECT_FALSE(audio().isPlaying(ids.front()));
    EXPECT_TRUE(audio().isPlaying(ids[90]));
    EXPECT_TRUE(audio().isPlaying(ids.back()));
}

TEST_F(Sounds, VolumesOutlastWhatIsPlaying) {
    audio().setMusicVolume(0);
    audio().setEffectsVolume(0);
    for (const char* file : {"one.mp3", "two.mp3"}) {
        audio().playMusic(file);
        audio().playEffect(file);
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_EQ(Mix_VolumeMusic(-1), 0);
        EXPECT_EQ(Mix_Volume(-1, -1), 0);
    }
}

TEST_F(Sounds, AnEmptyNameIsSilence) {
    audio().playMusic("one.mp3");
    audio().playMusic("");
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(audio().isPlaying(audio().playEffect("")));
    EXPECT_THAT(reports[Report::Error], IsEmpty());
}

TEST_F(Sounds, WithoutADeviceTheGameRunsSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "none at all", 1);
    audio().playMusic("one.mp3");
    audio().stopEffect(audio().playEffect("two.mp3"));
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().setEffectsVolume(0);
    audio().stopAllEffects();
    audio().dropUnused();
    EXPECT_THAT(reports[Report::Error], ElementsAre(HasSubstr("No audio device")));
}

/// The built loops as the player plays them: SDL's disk driver, writing nowhere and waiting for nothing, mixes as
/// fast as it can, and the mixer hands over what it mixed.
class BuiltLoops : public StageFixture {
protected:
    static constexpr int Rate = 44100;

    BuiltLoops() : audioLogging_(SDL_LogGetPriority(SDL_LOG_CATEGORY_AUDIO)) {
        files().setSearchPaths({SEAGLOW_BUILT_ASSETS});
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_NUM_LOG_PRIORITIES);  // the driver warns that it is in use
    }

    ~BuiltLoops() override {
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, audioLogging_);
    }

    /// Interleaved stereo from the moment that `play` starts the sound. `play` runs twice: the first time opens the
    /// device, and the second starts the sound from its beginning while the mixer's output is kept.
    template <class Play>
    std::vector<Sint16> heard(double seconds, Play play) {
        play();
        silence();
        if (SDL_GetCurrentAudioDriver() != std::string("disk")) {
            ADD_FAILURE() << "the sound is mixed by " << SDL_GetCurrentAudioDriver();
            return {};
        }
        capture_ = {};
        capture_.wanted = static_cast<size_t>(seconds * Rate) * 2;
        Mix_SetPostMix(keep, &capture_);
        play();
        for (const Uint64 end = SDL_GetTicks64() + 20'000; SDL_AtomicGet(&capture_.full) == 0;) {
            if (SDL_GetTicks64() > end) break;
            SDL_Delay(1);
        }
        Mix_SetPostMix(nullptr, nullptr);
        silence();
        capture_.samples.resize(std::min(capture_.samples.size(), capture_.wanted));
        return std::move(capture_.samples);
    }

private:
    struct Capture {
        std::vector<Sint16> samples;
        size_t wanted = 0;
        SDL_atomic_t full{};
    };

    static void silence() {
        audio().playMusic("");
        audio().stopAllEffects();
    }

    /// Starting with the first mix that holds the sound, which starts there: music and channels start between mixes.
    static void keep(void* capture, Uint8* stream, int bytes) {
        auto& into = *static_cast<Capture*>(capture);
        if (into.samples.empty() && Mix_PlayingMusic() == 0 && Mix_Playing(-1) == 0) return;
        if (into.samples.size() >= into.wanted) {
            SDL_AtomicSet(&into.full, 1);
            return;
        }
        const auto* samples = reinterpret_cast<const Sint16*>(stream);
        into.samples.insert(into.samples.end(), samples, samples + bytes / 2);
    }

    SDL_LogPriority audioLogging_;
    Capture capture_;
};

/// The longest run of frames, from `from` on for `count` frames, in which both sides stay at or below −60 dB.
size_t longestSilence(const std::vector<Sint16>& sound, size_t from, size_t count) {
    constexpr int Quiet = 32;
    size_t longest = 0;
    size_t run = 0;
    for (size_t frame = from; frame < from + count && 2 * frame + 1 < sound.size(); ++frame) {
        const bool quiet = std::abs(sound[2 * frame]) <= Quiet && std::abs(sound[2 * frame + 1]) <= Quiet;
        run = quiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

TEST_F(BuiltLoops, EachPassFollowsTheLastWithoutAGapAndToTheSample) {
    struct Case {
        const char* file;
        double seconds;  // the loop's length in the table that builds it
        bool music;
    };
    for (const auto& [file, seconds, music] : {Case{"main screen.mp3", 50, true}, Case{"Level screen.mp3", 96, true},
                                               Case{"tool_move_Particle.mp3", 2, false}}) {
        SCOPED_TRACE(file);
        const auto sound = heard(seconds + 1, [&] {
            if (music) {
                audio().playMusic(file);
            } else {
                audio().playEffect(file, true);
            }
        });
        const auto length = static_cast<size_t>(seconds * Rate);
        ASSERT_EQ(sound.size(), 2 * (length + Rate));

        // The second pass is the first again from its first frame on, and no padding or delay is heard between them.
        EXPECT_TRUE(std::equal(sound.begin() + static_cast<long>(2 * length), sound.end(), sound.begin()));
        EXPECT_LE(longestSilence(sound, length - Rate / 10, Rate / 5), Rate * 5 / 1000);
    }
    EXPECT_THAT(reports[Report::Missing], IsEmpty());
    EXPECT_THAT(reports[Report::Error], IsEmpty());
}

}  // namespace
}  // namespace seaglow
