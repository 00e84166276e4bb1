#include <SDL_mixer.h>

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

}  // namespace
}  // namespace seaglow
