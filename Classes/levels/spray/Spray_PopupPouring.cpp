// A right bottle is poured into the bowl, and the third finishes the spray.

#include "KtActions.h"
#include "ParticleSetup.h"
#include "Spray_Popup.h"
#include "Toolkit.h"

namespace seaglow {
namespace {

// By the bottle's number, less one.
constexpr std::array<Colour, 9> LiquidColours{{
    {0, 0, 0},
    {222, 32, 169},
    {29, 68, 232},
    {239, 77, 25},
    {160, 80, 233},
    {222, 32, 169},
    {125, 220, 0},
    {233, 153, 0},
    {210, 85, 140},
}};

/// Seconds from the drop until the bottle lies on its side.
constexpr float TippingTime = 0.7;

}  // namespace

// How a bottle is held over the bowl. The first pours from the right, tilted by 270 degrees, the
// others from the left by 90, and a dropsScaleX of -1 mirrors the drops to match.
struct Spray_Popup::Pour {
    Vec2 bottlePlace;
    float tilt;
    Vec2 dropsPlace;
    float dropsScaleX;
    Vec2 streamPlace;
};

void Spray_Popup::pourLayer(int layer) {
    static constexpr std::array<Pour, 3> Pours{{
        {{465, 590}, 270, {390, 585}, 1, {390, 590}},
        {{300, 590}, 90, {390, 585}, -1, {390, 585}},
        {{300, 590}, 90, {380, 585}, -1, {380, 585}},
    }};
    const Pour& pour = Pours.at(layer);
    const Bottle& bottle = recipeBottle(layer);
    // Bottle 6 takes entry 5, {222, 32, 169}. The stream and the drops share this colour.
    pourColour = LiquidColours.at(bottle.number - 1);

    // Sound, stream and filling each wait out TippingTime, which is the 0.2 seconds of moving and
    // 0.5 of tilting in tipBottle. The layer is full after 2.7 seconds.
    run(sequence(wait(TippingTime), KtSoundAction::create("Chemical pour sound.mp3", 2)));
    pourParticle->setPosition(pour.dropsPlace);
    pourParticle->setScaleX(pour.dropsScaleX);
    liquidStream->setPosition(pour.streamPlace);
    liquidStream->setTint(pourColour);
    liquidStream->setGlobalZ(5);
    liquidStream->run(sequence(wait(TippingTime), scaleTo(0.1, 1)));
    tipBottle(bottle, pour);
    // The call to layerFull hangs on the bar's own action, so pressClose can cancel it by stopping
    // the bars.
    mixtureBars.at(layer)->run(
        sequence(wait(TippingTime), progressTo(2, 100), call([this, layer] { layerFull(layer); })));
}

void Spray_Popup::tipBottle(const Bottle& bottle, const Pour& pour) {
    const auto pictureAfter = [&bottle](float seconds, const char* pattern) {
        // The file name is formatted at once, so the action keeps no reference to the bottle.
        return sequence(wait(seconds), changePicture(getFormatedString(pattern, bottle.number)));
    };
    const auto gush = [this] { return call([this] { LiquidePar(); }); };
    // The first picture changes halfway through the tilt and the second at its end. Standing up
    // runs through them backwards.
    Action tip = together(rotateTo(0.5, pour.tilt), pictureAfter(0.25, "P3_PanelBottal_%d_1.png"),
                          pictureAfter(0.5, "P3_PanelBottal_%d_2.png"));
    Action right = together(rotateTo(0.2, 0), pictureAfter(0.1, "P3_PanelBottal_%d_1.png"),
                            pictureAfter(0.2, "P3_PanelBottal_%d.png"));
    // Counted from the drop, the drops start at 0.7, 1.7 and 2.2 seconds and stop at 2.7, just as
    // the layer fills. At 2.9 the empty bottle is parked instead of going home, and its shadow
    // stays hidden.
    bottle.sprite->run(sequence(moveTo(0.2, pour.bottlePlace), std::move(tip), gush(), wait(1), gush(), wait(0.5),
                                gush(), wait(0.5), call([this] { Stop_Particle(); }), std::move(right),
                                place(ParkingPlace)));
}

void Spray_Popup::LiquidePar() {
    run(sequence(wait(0.1), KtSoundAction::create("mixer pour.mp3", 2)));
    pourParticle->setTint(pourColour);
    pourParticle->restart();
    scheduleOnce(&Spray_Popup::ChangeWaterColor, 0.65);
}

void Spray_Popup::BottlePar() {
    liquidStream->setTint(pourColour);
    liquidStream->run(scaleTo(0.1, 1));
    scheduleOnce(&Spray_Popup::Stop_Particle, 3.5);
}

void Spray_Popup::Stop_Particle() {
    pourParticle->stop();
    // This shrinks the width as well as the height. The next pour scales both back to 1.
    liquidStream->setScale(0);
}

void Spray_Popup::layerFull(int layer) {
    // After layer 2 the recipe has no further entry, so this test has to come before the next
    // bottle is looked up. Layer 0 makes entry 1 pulse and earns the praise, and layer 1 makes
    // entry 2 pulse in silence.
    if (layer + 1 == std::ssize(mixtureBars)) return finishMixture();
    ScaleInOutEffect(recipeBottle(layer + 1).sprite);
    if (layer == 0) PlayVocal("Very good.mp3");
}

void Spray_Popup::finishMixture() {
    addToolBurst(this, 100, bowls[Back]->position());
    if (SprayOpener* level = opener()) level->sprayMixed();
    // Input goes off after the level has been told, so it is off whatever the level did in its
    // call. It stays off for 1.4 seconds of waiting and 0.2 of shrinking, until shrinkAway turns
    // it on.
    Touch_Disable();
    scheduleOnce(&Spray_Popup::ViewZoomInAtPoint1, 1.4);
}

void Spray_Popup::BottleCompleteAction() {
    run(sequence(wait(0.3), repeat(3, KtSoundAction::create("stir in bowl.mp3", 1.28))));
    scheduleOnce("ds", 2, [this] { PlayVocal("awesome.mp3"); });
    Sprite* lid = jars[1];
    lid->run(sequence(wait(3.5), moveBy(0.4, {-80, 200}), wait(3), moveBy(0.4, {80, -200}),
                      call([this] { PlaySfx("Jar Lid Close 1.mp3"); })));
    scheduleOnce(&Spray_Popup::PopupDone, 6.5);
}

void Spray_Popup::PopupDone() {
    scheduleOnce(&Spray_Popup::ViewZoomInAtPoint, 1);
    Touch_Disable();
    scheduleOnce(&Spray_Popup::Touch_Enable, 0.5);
}

}  // namespace seaglow
