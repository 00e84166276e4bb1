/*
 * Checks the game's additions to skeletons: a cache of parsed atlases, pictures swapped into
 * slots, shadows that mirror their parent, lookups by name and sprites tied to a bone. The parsed
 * data is kept in memory while its bookkeeping lies in the store, where it may be out of date or
 * damaged, so several tests set the books by hand and then add a doll. Each test begins with a
 * freshly written doll and a reset cache.
 */
#include <climits>

#include "KtActions.h"
#include "KtSkeletonSprite.h"
#include "StageFixture.h"

namespace seaglow {
namespace {

using testing::ElementsAre;

class SkeletonAdditions : public StageFixture {
protected:
    SkeletonAdditions() {
        writeSkeleton("doll");
        resetSkeletonCache();
    }

    static SkeletonAnimation* addDoll(const std::string& atlas = "doll.atlas") {
        return createSkeletonAnimation(&scene(), "doll.json", atlas, 1, {0, 0}, 0);
    }
};

TEST_F(SkeletonAdditions, AnAtlasIsParsedOnceARunAndOutlivesItsScene) {
    const Handle<Skeleton> first = addDoll();
    // The first atlas takes place 1 and leaves 2 as the next free one. Its name is listed under
    // "1000", so the next name goes under 1001.
    const Store::Values books{{"SpineDataFlag_doll.atlas", true},
                              {"SpineDataIndexNumber_doll.atlas", 1},
                              {"SpineIndex", 2},
                              {"1000", "doll.atlas"},
                              {"SpineResetData", 1001}};
    // Read through a second Store, to show that the books have already reached the file.
    EXPECT_THAT(Store(files().writableFolder() / "store.json").values(), testing::IsSupersetOf(books));
    director().replaceScene(std::make_unique<Scene>());
    frames(1);
    EXPECT_FALSE(first);

    // There is no such JSON file, so what is drawn can only have come from the cache, found by the
    // atlas's name.
    const auto* second = add<SkeletonAnimation>("no such.json", "doll.atlas", 3.F);
    EXPECT_EQ(pixel(25, 5), Red);
    resetSkeletonCache();
    // `second` still holds its data after the reset, so the two addresses can't coincide by reuse.
    EXPECT_NE(&addDoll()->data(), &second->data());
}

TEST_F(SkeletonAdditions, DamagedNumbersInTheStoreCountAsAMiss) {
    writeSkeleton("other");
    const SkeletonData* other = &addDoll("other.atlas")->data();
    // Place 1 belongs to other.atlas, so trusting the number would give the doll another
    // skeleton's data. The rest are empty places or lie outside the cache.
    for (const int number : {1, 0, -1, 7, 200, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(number);
        store().set("SpineDataFlag_doll.atlas", true);
        for (const char* key : {"SpineDataIndexNumber_doll.atlas", "SpineIndex", "SpineResetData"}) {
            store().set(key, number);
        }
        const SkeletonData& data = addDoll()->data();
        EXPECT_NE(&data, other);
        EXPECT_EQ(data.slots.size(), 3);
    }
}

TEST_F(SkeletonAdditions, TheResetWalksNoFurtherThanTheCacheCouldHaveFilled) {
    store().set("SpineResetData", INT_MAX);
    // The last name that 199 places, counted from 1000, can reach. It must still be cleared,
    // though the walk stops there instead of going on to INT_MAX.
    store().set("1198", "last.atlas");
    store().set("SpineDataFlag_last.atlas", true);
    resetSkeletonCache();
    EXPECT_FALSE(store().getBool("SpineDataFlag_last.atlas"));
    EXPECT_EQ(store().getInt("SpineResetData"), 1000);
}

TEST_F(SkeletonAdditions, AFullCacheOrAFailedReadLeavesNothingInTheBooks) {
    addDoll("absent.atlas");
    EXPECT_EQ(store().getInt("SpineIndex"), 1);
    // With 200 as the next place the cache is full: the doll is still read and drawn, but not
    // entered.
    store().set("SpineIndex", 200);
    addDoll();
    EXPECT_FALSE(store().getBool("SpineDataFlag_doll.atlas"));
    EXPECT_EQ(pixel(25, 5), Red);
}

TEST_F(SkeletonAdditions, AWholePictureTakesThePlaceOfASlotsPartAndGoesWithTheSkeleton) {
    writePicture("spot.png", Blue, 4, 4);
    SkeletonAnimation* doll = addDoll();
    // Refused for a slot that doesn't exist, and for one that has nothing attached to replace.
    EXPECT_FALSE(doll->EyeRotation_setTexture("spot.png", "hat", 0, 0));
    EXPECT_FALSE(doll->EyeRotation_setTexture("spot.png", "glove_2", 0, 0));
    // The shift loses its fraction: the picture, 4 wide around x 25, moves by 2 and covers 25 to
    // 29, which the two pixels below confirm. It also outlasts the key in "Lift" that would turn
    // the glove green.
    EXPECT_TRUE(doll->EyeRotation_setTexture("spot.png", "glove_1", 2.9F, 0));
    doll->setAnimation(1, "Lift", false);
    pass(1);
    EXPECT_EQ(pixel(24, 45), Transparent);
    EXPECT_EQ(pixel(25, 45), Blue);

    // Expires only if neither the cached data nor a texture cache holds on to the picture.
    const std::weak_ptr<Texture> spot = doll->attachment("glove_1")->frame.texture;
    director().replaceScene(std::make_unique<Scene>());
    frames(1);
    EXPECT_TRUE(spot.expired());
}

TEST_F(SkeletonAdditions, AShadowChildMirrorsItsParentAndKeepsItsTint) {
    SkeletonAnimation* doll = addDoll();
    // The doll's atlas was the first one read, so its data is in place 1.
    SkeletonAnimation* shadow = createSkeletonAnimationWithData(doll, mydata[1].data, 1, {0, 20}, -1);
    shadow->setTag(SkeletonAnimation::MirrorTag);
    shadow->setDropShadow(false);
    scene().run(
        sequence(KtSetAnimation::create(doll, "Lift", false), KtAddAnimation::create(doll, "TurnOnTap", false)));
    frames(1);
    EXPECT_TRUE(CompareRunningAnimation(shadow, "Lift"));
    // The shadow's body, 20 above the doll's own, dark and about a quarter opaque.
    EXPECT_THAT(pixel(5, 25), LooksLike(Colour{6, 0, 0, 64}));
    pass(1);
    EXPECT_TRUE(CompareRunningAnimation(shadow, "TurnOnTap"));
    EXPECT_FALSE(doll->hasQueuedAnimation(0));
    doll->clearTracks();
    EXPECT_EQ(shadow->currentAnimation(0), "");
}

TEST_F(SkeletonAdditions, SlotsAndAnimationsAreFoundByName) {
    SkeletonAnimation* doll = addDoll();
    const auto alphas = [&] {
        return std::vector{doll->slotAlpha("body"), doll->slotAlpha("glove_1"), doll->slotAlpha("glove_2")};
    };
    // Part of "glove_1" and "glove_2", but not of "body".
    HideSlotSubStr(doll, "love");
    EXPECT_THAT(alphas(), ElementsAre(1, 0, 0));
    ShowSlotSubStr(doll, "_2");
    EXPECT_THAT(alphas(), ElementsAre(1, 0, 1));
    EXPECT_EQ(GetAnimationDuration(doll, "TurnOnTap"), 0.5F);
    EXPECT_EQ(GetAnimationDuration(doll, "turnontap"), 0);
    // The doll has a single animation with "Tap" in its name, so the random choice has one
    // outcome.
    EXPECT_EQ(GetRandomTapAnimation(doll), "TurnOnTap");
    EXPECT_EQ(GetRandomTapAnimation(add<Skeleton>()), "NOTFOUND");
}

TEST_F(SkeletonAdditions, ASpriteFollowsItsBone) {
    SkeletonAnimation* doll = addDoll();
    KtSkeletonSprite* ring = KtSkeletonSprite::create(doll, "page.png");
    ring->AttachBone("hand", 1, 2, 10, 0.5, 0);
    doll->setAnimation(0, "TurnOnTap", false);
    frames(1);
    // The root's turn of 90 degrees and scale of 2 take the hand from (20, 0) to (0, 40), and the
    // offset (1, 2) is added without being turned. Rotation counts clockwise, so -90 plus 10 gives
    // -80. The extra scale is added too: 2 + 0.5 and 2 + 0.
    EXPECT_THAT(ring->position(), IsAt(Vec2{1, 42}));
    EXPECT_NEAR(ring->rotation(), -80, 0.01);
    EXPECT_THAT(ring->scale(), IsAt(Vec2{2.5, 2}));
}

}  // namespace
}  // namespace seaglow
