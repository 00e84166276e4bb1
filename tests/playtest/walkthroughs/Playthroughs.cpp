#include <algorithm>
#include <glm/geometric.hpp>
#include <map>

#include "Level1.h"
#include "Level2.h"
#include "Level3.h"
#include "Level4.h"
#include "Level5.h"
#include "Level6.h"
#include "Walkthroughs.h"

namespace seaglow {
namespace {

/// The back key answers only a while after the level is built, from when its background first shows.
LevelKnowledge::Lock armingBackKey(std::string_view background, double seconds) {
    return {background, seconds, "the back key answers a while after the level opens",
            "a level arms its back key a little after its scene is built", LevelKnowledge::Lock::BackKey};
}

/// The frame's own: a popup's button answers once it has faded in.
std::vector<LevelKnowledge::Lock> withFrameLocks(std::vector<LevelKnowledge::Lock> locks) {
    constexpr std::string_view FadeIn = "a popup's button answers only after its two-second fade-in";
    for (const std::string_view button : {"OK", "YES", "chList_Close.png", "StoryPopup.png"})
        locks.push_back({button, 2, "a popup's button fades in", FadeIn});
    // Its click is heard as the finger comes down on it, while the popup's shade shows.
    locks.push_back({"Other button.mp3", 0.2, "a pressed popup button shrinks and swells back before it acts",
                     "a popup's button answers one press; its press effect, to 0.9 over 0.1 s and back over 0.1 s, "
                     "comes before its action",
                     LevelKnowledge::Lock::Touch, "PopUp_Bg.png"});
    return locks;
}

void closeEndStory(Driver& game) {
    hearStory(game);
    game.mark("end");
    game.waitForScene("LevelScreen");
}

/// What shows once each step of level 1 is done. A wrong bottle, a bottle poured and the spray's and the wand's lifts
/// leave nothing to be seen; the popup closes by itself once the spray is mixed.
std::map<std::string_view, Shows> bodyStepsDone() {
    const auto anyOf = [](std::vector<std::string> names) -> Shows {
        return [names = std::move(names)](const Seen& seen) {
            return std::ranges::any_of(names, [&](const std::string& name) { return seen.sees(name); });
        };
    };
    // Her body is clean once the wand has swept it. The mending page shows its tools, in their places or in use, or
    // what they leave on her, from its reward screen's OK on.
    const auto cleaned = showing("Girl_body_3_1.png");
    const Shows mendingTools =
        anyOf({"P1_twizzers_panel.png", "P1_twizzers_use1.png", "P1_twizzers_use2.png", "P1_kinfe_penal.png",
               "P1_kinfe_use.png", "P1_Scissors_Pannel.png", "P1_Scissors_use_1.png", "P1_Scissors_use_2.png",
               "P1_Neddelpanel.png", "P1_Neddel_use.png", "P1_TubePenal_Shadow.png", "P1_TubeUse.png",
               "P1_Tube_Rubhand.png", "P1_Tube_iodineOut.png", "p1_injary_1.png"});
    const auto mending = [mendingTools](const Seen& seen) { return mendingTools(seen) && !seen.sees("OK"); };
    const auto washed = [cleaned](std::string dirt) -> Shows {
        return [cleaned, dirt = std::move(dirt)](const Seen& seen) { return cleaned(seen) && !seen.sees(dirt); };
    };
    const auto mended = [mending](std::string wound) -> Shows {
        return [mending, wound = std::move(wound)](const Seen& seen) { return mending(seen) && !seen.sees(wound); };
    };
    const auto stitched = [anyOf](int stitch) {
        return anyOf({format("P1_neddel_cutpart%d.png", stitch), "P1_TubePenal_Shadow.png", "P1_Tube_iodineOut.png"});
    };
    return {
        {"start story", gone("StoryPopup.png")},
        {"mix", anyOf({"P3_FormulaPanel.png", "P1_Spray_fullbottel.png", "P1_Sprayuse.png"})},
        {"third bottle", anyOf({"P1_Spray_fullbottel.png", "P1_Sprayuse.png"})},
        {"cap", showing("P1_Sprayuse.png")},
        // Her washed body is drawn as far as the spray has swept, and the wand comes once it is all swept.
        {"sweep spray", anyOf({"P2_MagicWand.png", "Girl_body_3_1.png"})},
        {"sweep wand", cleaned},
        {"towel", washed("p1_greendust2.png")},
        {"first oil", washed("p1_blackdust1.png")},
        {"second oil", washed("p1_blackdust2.png")},
        {"last algae", washed("p1_greendust1.png")},
        {"first reward", mending},
        {"first speck", mended("p1_pinkdust3.png")},
        {"second speck", mended("p1_pinkdust1.png")},
        {"third speck", mended("p1_pinkdust2.png")},
        {"knife", mended("p1_pinkdust5.png")},
        {"scissors", anyOf({"P1_Neddelpanel.png", "P1_neddel_cutpart1.png"})},
        {"first stitch", stitched(1)},
        {"second stitch", stitched(2)},
        {"third stitch", stitched(3)},
        {"tube", showing("P1_Tube_iodineOut.png")},
        // The rubbed-in ointment leaves her mended, with no skip button, until the reward screen of the mending page
        // opens; its OK brings the end story.
        {"ointment",
         [cleaned, mendingTools](const Seen& seen) {
             const bool mended = cleaned(seen) && seen.sees("setting_menu.png") && !seen.sees("setting_skip.png") &&
                                 !mendingTools(seen);
             // The check list shows the page's tools too, but no OK.
             const bool rewarded = seen.sees("OK") && seen.sees("P1_R2_Tool_1.png");
             return mended || rewarded || (cleaned(seen) && seen.sees("StoryPopup.png"));
         }},
        {"second reward",
         [cleaned](const Seen& seen) { return cleaned(seen) && seen.sees("StoryPopup.png") && !seen.sees("OK"); }},
    };
}

std::vector<PlayStep> bodyLevel() {
    const std::map<std::string_view, Shows> done = bodyStepsDone();
    const auto doneOf = [&done](std::string_view step) {
        const auto found = done.find(step);
        return found == done.end() ? Shows{} : found->second;
    };
    std::vector<PlayStep> steps{{"start story",
                                 0,
                                 [](Driver& game) {
                                     hearStory(game);
                                     game.wait(1.5);
                                 },
                                 {},
                                 {},
                                 doneOf("start story")}};
    // What each page's tools leave behind, given once, with the page's reward.
    const std::array<std::vector<std::string>, 2> leftovers{{
        {"P1_Spray.png", "P1_Spray_fullbottel.png", "P1_Spray_shadow.png", "P1_SprayCap.png", "P1_SprayCapShadow.png",
         "P1_Sprayuse.png", "P2_MagicWand.png", "P2_MagicWand_shadow.png", "p1_towel_box.png", "p1_towel_up.png",
         "p1_towel_use.png", "P3_FormulaPanel.png", "SprayPopup_Table.png", "Spray 3.mp3", "tool_move_Particle.mp3",
         "towel.mp3", "jar lid close.mp3", "Chemical pour sound.mp3", "mixer pour.mp3"},
        {"P1_twizzers_panel.png",
         "P1_twizzers_use1.png",
         "P1_twizzers_use2.png",
         "P1_twizzers_plate.png",
         "P1_kinfe_penal.png",
         "P1_kinfe_use.png",
         "P1_Scissors_Pannel.png",
         "P1_Scissors_use_1.png",
         "P1_Scissors_use_2.png",
         "P1_Neddelpanel.png",
         "P1_Neddel_use.png",
         "P1_TubePenal_Shadow.png",
         "P1_TubePenal_WithoudShadow.png",
         "P1_TubeUse.png",
         "P1_Tube_Rubhand.png",
         "Common_ArrowIndication.png",
         "Object pluck out sound.mp3",
         "object put on plate sound.mp3",
         "Cutting skin.mp3",
         "Stitch sound.mp3",
         "Pimple cream apply.mp3",
         "Tube rub.mp3"},
    }};
    int round = 1;
    for (const Level1Step& step : level1Steps()) {
        const bool isReward = std::string_view(step.name).ends_with("reward");
        steps.push_back({step.name, round,
                         [&step](Driver& game) {
                             game.mark(step.name);
                             step.play(game);
                         },
                         isReward ? leftovers.at(round - 1) : std::vector<std::string>{}, step.tool ? step.tool : "",
                         doneOf(step.name)});
        if (isReward) ++round;
    }
    steps.push_back({"end story", round, closeEndStory});
    return steps;
}

LevelKnowledge bodyKnowledge() {
    return {
        .scene = "Phase1",
        .homeClick = "Other button.mp3",
        // The spray bottle opens the mixing popup, with its bottles and its close button; the folded towel and
        // the rubbing hand stand for their tools.
        .choices = {"P1_Spray.png", "P3_PanelBottal_", "setting_close.png", "P1_Tube_Rubhand.png", "p1_towel_up.png"},
        .itemSteps = {"third bottle", "cap", "sweep wand", "last algae", "third speck", "knife", "scissors",
                      "third stitch", "ointment"},
        // Her body is three pictures, with no figure to act a mood.
        .moods = {},
        .locks = withFrameLocks({
            armingBackKey("P1_bg.png", 3),
            {"last algae", 5, "touch is off after the page's last rub, under its reward screen",
             "once the towel has rubbed the last dirt away, touch is off for 5 s"},
            {"ointment", 5, "touch is off after the page's last rub, under its reward screen",
             "once the ointment is rubbed in, touch is off for 5 s"},
            {"P1_Spray_fullbottel.png", 1.8, "the cap answers once it has turned white and opaque",
             "once the spray is mixed, the cap turns white and opaque from 1.5 s to 1.8 s, and can be taken only "
             "from then"},
            {"Chemical pour sound.mp3", 2.3, "no bottle can be taken while one pours",
             "a bottle dropped on the bowl locks the picks for 3 s; it pours 0.7 s into them"},
            {LevelKnowledge::FingerLifting, 0.6, "a bottle or a tool let go flies home",
             "a bottle is picked again only 0.6 s after the finger lifts; a tool let go flies home for 0.45 s and "
             "must not be caught on its way"},
            {"Object pluck out sound.mp3", 3.11, "the tweezers carry the speck to the plate",
             "a finished tool is still on the screen while it leaves, and must not be caught on its way"},
            {"Stitch sound.mp3", 1.05, "the needle sews the stitch and flies home",
             "a finished tool is still on the screen while it leaves, and must not be caught on its way"},
        })};
}

std::vector<PlayStep> faceLevel() {
    using Things = std::vector<std::string>;
    const auto joined = [](Things first, const Things& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    const Things towel{"ToolUse_1.png", "P2_PaneTool_1.png", "towel.mp3"};
    const Things tweezers{"ToolUse_2.png",     "ToolUse_22.png",  "ToolUse_2_Dirt.png",
                          "P2_PaneTool_2.png", "Tool2_Plate.png", "object put on plate sound.mp3"};
    const Things laser{"ToolUse_3.png", "P2_PaneTool_3.png", "Laser Gun.mp3"};
    const Things pimpleRemover{"ToolUse_4.png", "ToolUse_44.png", "P2_PaneTool_4.png", "pimple push.mp3"};
    const Things rubbing{"Tool_Hand.png", "ToolUse_5-cream.png", "Tube rub.mp3"};
    const Things ointment =
        joined(rubbing, {"ToolUse_5.png", "P2_PaneTool_5.png", "Pimple cream apply.mp3", "Rub it well.mp3"});
    const Things light{"ToolUse_6.png",       "P2_PaneTool_6.png",   "P2_Tool6_light1.png",     "P2_Tool6_light2.png",
                       "P2_Tool6_light3.png", "P2_Tool6_light4.png", "Plastic surgery tool.mp3"};
    const Things mask{"P2_PaneTool_7.png", "P2_ClockBack.png", "P2_ClockHand1.png", "P2_ClockHand2.png",
                      "Clock particle.mp3"};
    const auto useTool = [](const FaceTool& tool, Vec2 target) {
        return [&tool, target](Driver& game) { useFaceTool(game, tool, target); };
    };
    const auto onBone = [](const FaceTool& tool, const char* bone) {
        return [&tool, bone](Driver& game) { useFaceTool(game, tool, game.bonePlace(bone)); };
    };
    // What the tools take off her face, or put on it, shows in the slots of her skeleton.
    const auto slotsGone = [](std::vector<std::string> slots) -> Shows {
        return [slots = std::move(slots)](const Seen& seen) {
            const Skeleton* girl = seen.game.skeleton();
            return girl &&
                   std::ranges::all_of(slots, [&](const std::string& slot) { return girl->slotAlpha(slot) == 0; });
        };
    };
    const auto popped = [](std::string slot) -> Shows {
        return [slot = std::move(slot)](const Seen& seen) {
            const Skeleton* girl = seen.game.skeleton();
            const Attachment* shown = girl ? girl->attachment(slot) : nullptr;
            return shown && shown->frame.texture && shown->frame.texture->name().ends_with("PimpleDirt.png");
        };
    };
    const auto lit = [](std::string slot) -> Shows {
        return [slot = std::move(slot)](const Seen& seen) {
            const Skeleton* girl = seen.game.skeleton();
            return girl && girl->slotAlpha(slot) > 0;
        };
    };
    std::vector<PlayStep> steps{
        {.name = "start story", .round = 0, .play = hearStory, .isDone = gone("StoryPopup.png")},
        {"towel", 1, wipeFace, towel, "P2_PaneTool_1.png", slotsGone({"black_drut_1", "black_drut_2", "black_drut_3"})},
        {"left seaweed", 1, onBone(FaceTweezers, "Snow_L"), tweezers, "P2_PaneTool_2.png", slotsGone({"Snow_L"})},
        {"right seaweed", 1, onBone(FaceTweezers, "Snow_R]"), tweezers, "P2_PaneTool_2.png", slotsGone({"Snow_R"})},
        {"first mark", 1, useTool(FaceLaser, {438, 518}), laser, "P2_PaneTool_3.png", slotsGone({"dark_Black_part_2"})},
        {"second mark", 1, useTool(FaceLaser, {255, 717}), laser, "P2_PaneTool_3.png",
         slotsGone({"dark_Black_part_1"})},
        {"first pimple", 1, useTool(FacePimpleRemover, {431, 548}), pimpleRemover, "P2_PaneTool_4.png",
         popped("pimple_1")},
        {"second pimple", 1, useTool(FacePimpleRemover, {348, 739}), pimpleRemover, "P2_PaneTool_4.png",
         popped("pimple_2")},
    };
    // A dab puts cream on the spot; rubbed in, it takes the spot's mark off her skin with it.
    constexpr std::array<const char*, 8> SpotMarks{"dark_part_6", "dark_part_5", "dark_part_2", "dark_part_3",
                                                   "pimple_1",    "dark_part_4", "pimple_2",    "dark_part_1"};
    for (size_t spot = 0; spot < OintmentSpots.size(); ++spot) {
        const Vec2 place = OintmentSpots[spot];
        const Shows rubbedIn = slotsGone({SpotMarks.at(spot)});
        const Shows dabbed = [place, rubbedIn](const Seen& seen) {
            return rubbedIn(seen) || std::ranges::any_of(seen.shown, [&](const Driver::Shown& thing) {
                       // A cream spreads as it is rubbed, over the spots beside it, about its own.
                       return thing.name == "ToolUse_5-cream.png" && thing.opacity > 0 &&
                              distance(thing.box.centre(), place) < 20;
                   });
        };
        steps.push_back(
            {format("dab %zu", spot + 1), 1, useTool(FaceOintment, place), ointment, "P2_PaneTool_5.png", dabbed});
        steps.push_back(
            {format("rub %zu", spot + 1), 1, [place](Driver& game) { rubSpot(game, place); }, rubbing, {}, rubbedIn});
    }
    // The mask takes the dull skin off her face, and the reward screen of round 2 takes the mask tool off the shelf.
    const Shows fresh = slotsGone({"skin_1", "skin_2", "skin_3", "skin_4", "skin_5"});
    const std::vector<PlayStep> roundTwo{
        {"first reward",
         1,
         [](Driver& game) {
             acceptReward(game);
             game.wait(2.5);  // touch returns 5 s after the last rub
         },
         {},
         {},
         [](const Seen& seen) { return seen.sees("P2_PaneTool_6.png") && !seen.sees("OK"); }},
        {"first light", 2, useTool(FaceLight, LightTargets[0]), light, "P2_PaneTool_6.png", lit("02")},
        {"second light", 2, useTool(FaceLight, LightTargets[1]), light, "P2_PaneTool_6.png", lit("03")},
        {"third light", 2, useTool(FaceLight, LightTargets[2]), light, "P2_PaneTool_6.png", lit("up")},
        {"fourth light", 2,
         [](Driver& game) {
             useFaceTool(game, FaceLight, LightTargets[3]);
             game.waitFor("P2_PaneTool_7.png");
             game.wait(1);
         },
         // Her last area glows; the glows fade and the face mask slides in a little later.
         light, "P2_PaneTool_6.png",
         [lit](const Seen& seen) { return lit("04")(seen) || seen.sees("P2_PaneTool_7.png"); }},
        {"mask", 2,
         [](Driver& game) {
             chooseMask(game, 6);
             game.wait(2);
             game.mark("clock");
             game.wait(4);
             game.mark("fresh");
         },
         mask, "P2_PaneTool_7.png", fresh},
        {"second reward",
         2,
         acceptReward,
         {},
         {},
         [fresh](const Seen& seen) { return fresh(seen) && !seen.sees("OK") && !seen.sees("P2_PaneTool_7.png"); }},
        {"end story", 3, [](Driver& game) {
             // The back key may have closed it already, and level selection then tells a story of its own.
             const auto isOver = [&] { return game.scene() != "Phase2" || director().isChangingScene(); };
             game.waitUntil([&] { return game.sees("StoryPopup.png") || isOver(); }, "the end story");
             if (!isOver()) hearStory(game);
             game.waitForScene("LevelScreen");
         }}};
    steps.insert(steps.end(), roundTwo.begin(), roundTwo.end());
    return steps;
}

LevelKnowledge faceKnowledge() {
    return {.scene = "Phase2",
            .homeClick = "Other button.mp3",
            .choices = {"Tool_Hand.png", "MaskPanel"},
            .itemSteps = {"towel", "right seaweed", "second mark", "second pimple", "rub 8", "fourth light", "mask"},
            // Sad until the towel has cleaned her face, then happy; from the first dab of ointment on, calm. A skip of
            // round 1 leaves her as both leave her. Each change replaces what she had queued, with a laugh, an idle of
            // the dab or one of the skip, so no pass of the mood before is left to finish: half a second covers the
            // frames between the change and the player's noting it.
            .moods = {{LevelKnowledge::Mood::Step, "towel", {"P_2_Idle_Sad", "P_2_Idle_Sad_EB"}, 0.5},
                      {LevelKnowledge::Mood::Step, "dab 1", {"P_2_Left", "P_2_LookAround", "P_2_Right"}, 0.5}},
            // The level's touch is off for a while after each hit of a tool, while the tool works and flies home.
            .locks = withFrameLocks({
                armingBackKey("P2_BG.png", 1),
                {"Tool exit.mp3", 0.5, "a tool let go on its way flies home",
                 "a tool let go before it has done its work turns touch off for 0.5 s and flies home"},
                {"ToolUse_22.png", 3.5, "the tweezers pluck a bit of seaweed and take it to the plate",
                 "touch is off for 3.5 s after the tweezers reach a bit of seaweed"},
                {"Laser Gun.mp3", 3, "the laser burns a mark away", "touch is off for 3 s after the laser hits a mark"},
                {"pimple push.mp3", 2, "the remover pushes a pimple",
                 "touch is off for 2 s after the remover hits a pimple"},
                {"Pimple cream apply.mp3", 1.6, "the tube dabs ointment on a spot",
                 "touch is off for 1.6 s after the tube dabs a spot"},
                {"Plastic surgery tool.mp3", 1.51, "the light makes her skin glow",
                 "touch is off for 1.51 s after the light tool reaches an area"},
                {"P2_PaneTool_7.png", 1, "the face mask slides into the slot and answers once it has pulsed",
                 "once all four areas glow, touch is off while they fade; the face mask slides in, and touch comes "
                 "back at the end of its first pulse"},
                {"rub 8", 5, "touch is off after the last rub, under the reward screen",
                 "once the ointment is rubbed in everywhere, round 1 is done: touch is off for 5 s and its reward "
                 "screen opens"},
                {"Clock particle.mp3", 7.5, "the mask's clock runs until the reward screen opens",
                 "the mask turns touch off for 15 s; its clock shows for 5 s and the reward screen opens 7.5 s after "
                 "the tap"},
            })};
}

/// Whether the picture shows within `near` of the point.
bool showsAt(const Seen& seen, const std::string& name, Vec2 place, float near = 30) {
    const auto shown = seen.find(name);
    return shown && glm::distance(shown->box.centre(), place) < near;
}

/// Gives each step the sign that it is done, or that one after it is: a step whose work leaves no sign of its own
/// until the next one's shows counts as done with it.
void chainDone(std::vector<PlayStep>& steps, const std::vector<Shows>& own) {
    Shows later = [](const Seen&) { return false; };
    for (size_t step = steps.size(); step-- > 0;) {
        const Shows mine = own.at(step);
        later = mine ? Shows([mine, later](const Seen& seen) { return mine(seen) || later(seen); }) : later;
        steps[step].isDone = later;
    }
}

/// What shows of level 3 once each of its steps is done. A step's reward screen shows with the layout of its step, and
/// its OK brings in the next step's first tool; a skip lays out the same.
void setTreatmentDone(std::vector<PlayStep>& steps) {
    const auto slotHidden = [](const char* slot) {
        return [slot](const Seen& seen) { return seen.game.skeleton() && seen.game.skeleton()->slotAlpha(slot) == 0; };
    };
    const auto rewardWith = [](const char* sign) {
        return [sign](const Seen& seen) { return seen.sees("OK") && seen.sees(sign); };
    };
    const auto cameAfterReward = [](const char* tool) {
        // The reward screen's shade shows from its first frame, before its panel has grown.
        return [tool](const Seen& seen) { return seen.sees(tool) && !seen.sees("OK") && !seen.sees("PopUp_Bg.png"); };
    };
    // The medicine's cap jumps off the bottle, above the shelf.
    const auto capOff = [](const Seen& seen) {
        const auto cap = seen.find("P3_cap.png");
        return cap && cap->box.centre().y < 160;
    };
    /// A recipe's bottle pours from the frame it reaches the bowl, which it can only once the bottles before it have:
    /// then it tips over the bowl and goes, and only the recipe, which shows the same picture, shows it upright. One
    /// that is carried elsewhere, or let go and flying home, is not poured.
    const auto pouredAfter = [](int bottle, Shows before) {
        return [bottle, before](const Seen& seen) {
            const std::string upright = format("P3_PanelBottal_%d.png", bottle);
            // The bowl's box as the game has it may lie a pixel beyond the one drawn.
            const auto bowl = seen.find("P3_Bowl_2.png");
            const auto reaches = [&](const Rect& box) {
                return bowl &&
                       box.overlaps(Rect{bowl->box.x - 2, bowl->box.y - 2, bowl->box.width + 4, bowl->box.height + 4});
            };
            const auto atBowl = [&](const Driver::Shown& shown) {
                return shown.opacity > 0 && (shown.name == format("P3_PanelBottal_%d_1.png", bottle) ||
                                             shown.name == format("P3_PanelBottal_%d_2.png", bottle) ||
                                             (shown.name == upright && reaches(shown.box)));
            };
            const auto standing = std::ranges::count_if(
                seen.shown, [&](const Driver::Shown& shown) { return shown.name == upright && shown.opacity > 0; });
            return seen.sees("P3_FormulaPanel.png") && (!before || before(seen)) &&
                   (standing <= 1 || std::ranges::any_of(seen.shown, atBowl));
        };
    };
    const Shows firstPoured = pouredAfter(6, {});
    const Shows secondPoured = pouredAfter(4, firstPoured);
    // The dropper in use, a picture for each of its squeezes.
    const auto dropperAt = [](const Seen& seen) -> std::optional<Vec2> {
        for (const char* picture : {"P3_dropper-use-01.png", "P3_dropper-use-02.png"}) {
            if (const auto dropper = seen.find(picture)) return dropper->box.centre();
        }
        return std::nullopt;
    };
    const std::map<std::string, Shows> own{
        // The story closes by itself, over the level's first tool.
        {"start story", [](const Seen& seen) { return !seen.sees("StoryPopup.png") && seen.sees("P3_Tool_1.png"); }},
        {"OpenSpray", showing("P3_FormulaPanel.png")},
        {"first bottle", firstPoured},
        {"second bottle", secondPoured},
        // The spray is made: the bottle shows the magic liquid.
        {"third bottle", showing("P3_Tool_11.png")},
        {"SoakCotton", showing("P3_twizzers-use-2_S.png")},
        {"CleanFirstWound", slotHidden("injuries_3")},
        {"CleanOtherWounds",
         [slotHidden](const Seen& seen) { return slotHidden("injuries_2")(seen) && slotHidden("injuries_1")(seen); }},
        {"reward 1", cameAfterReward("P3_thermometer.png")},
        {"TakeTemperature", showing("P3_Thermo_popup.png")},
        {"CoolFever", slotHidden("Mask")},
        // The heart beats on its button while she is listened to; the belt comes in with the reward screen.
        {"Listen",
         [](const Seen& seen) { return seen.sees("P3_Heart_button.png") || seen.sees("P3_belt-shadow.png"); }},
        {"reward 2", cameAfterReward("P3_belt-shadow.png")},
        {"LayBelt", showing("P3_belt-use-1.png")},
        {"TightenBelt", showing("P3_belt-use-2.png")},
        {"DipSwab", showing("P3_Sponge3s.png")},
        // The sample goes into its stand, and the reward screen opens over her arm, with the belt gone.
        {"FillTube",
         [rewardWith](const Seen& seen) {
             return rewardWith("CustomGirl_body.png")(seen) && !seen.sees("P3_belt-shadow.png");
         }},
        {"reward 3", cameAfterReward("P3_bandage-panel.png")},
        // Whichever design was chosen, it shows on her arm.
        {"ChooseBandage",
         [](const Seen& seen) {
             return std::ranges::any_of(seen.shown, [](const Driver::Shown& shown) {
                 return shown.name.starts_with("P3_Bandage_Use_0") && shown.opacity > 0;
             });
         }},
        // The third squeeze fills the dropper, which leaves the test tube for the slide; the sixth has put the last
        // drops on the slide, and the dropper flies home to the right. The dropper held on its way to the tube shows
        // neither its filling nor drops.
        {"draw 3",
         [dropperAt](const Seen& seen) {
             return dropperAt(seen) && glm::distance(*dropperAt(seen), Vec2{211, 520}) > 10 &&
                    seen.sees("P3_Dropper_inpart.png");
         }},
        {"drip 3",
         [dropperAt](const Seen& seen) {
             return dropperAt(seen) && dropperAt(seen)->x > 220 && seen.sees("P3_mirror-up-part.png");
         }},
        {"ExamineSlide", showing("P3_MG_BlackImage.png")},
        // Behind the microscope's view the bottle and the spoon come in: its reward screen opens over them, with the
        // bottle still capped.
        {"LeaveMicroscope",
         [capOff, rewardWith](const Seen& seen) { return rewardWith("P3_Spoon_shadow.png")(seen) && !capOff(seen); }},
        {"reward 4",
         [](const Seen& seen) {
             return seen.sees("P3_Spoon_shadow.png") && !seen.sees("OK") && !seen.sees("PopUp_Bg.png") &&
                    !seen.sees("P3_MG_BG.png");
         }},
        {"OpenBottle", capOff},
        // The medicine shows in the spoon.
        {"Pour", showing("P3_Spoon_in-part.png")},
        {"GiveSpoon",
         [capOff, rewardWith](const Seen& seen) { return rewardWith("P3_Spoon_shadow.png")(seen) && capOff(seen); }},
        // The tweezers, on the shelf from the start, are long gone when the end story opens.
        {"reward 5",
         [](const Seen& seen) {
             return (seen.sees("StoryPopup.png") && !seen.sees("P3_twizzers.png") && !seen.sees("OK")) ||
                    seen.game.scene() != "Phase3";
         }},
        {"end story", [](const Seen& seen) { return seen.game.scene() == "LevelScreen"; }},
    };
    std::vector<Shows> signs;
    for (const PlayStep& step : steps) signs.push_back(own.contains(step.name) ? own.at(step.name) : Shows{});
    chainDone(steps, signs);
}

std::vector<PlayStep> treatmentLevel() {
    std::vector<PlayStep> steps{{"start story", 0, hearStory}};
    const std::vector<PlayStep> moves = treatmentSteps();
    for (size_t move = 0; move < moves.size(); ++move) {
        const PlayStep& now = moves[move];
        steps.push_back(now);
        if (move + 1 == moves.size() || moves[move + 1].round != now.round) {
            steps.push_back({format("reward %d", now.round), now.round, [](Driver& game) {
                                 acceptReward(game);
                                 // The lock at the end of a step can outlast its reward screen.
                                 game.wait(2.5);
                             }});
        }
    }
    steps.push_back({"end story", moves.back().round + 1, [](Driver& game) {
                         hearStory(game);
                         game.waitForScene("LevelScreen");
                     }});
    setTreatmentDone(steps);
    return steps;
}

LevelKnowledge treatmentKnowledge() {
    return {
        .scene = "Phase3",
        .homeClick = "Other button.mp3",
        // The spray popup's bottles and its close button, the bandage designs, and the microscope's view, pad
        // and next button. The medicine's cap sits on its bottle, which the bottle's own place stands for.
        .choices = {"P3_PanelBottal_", "setting_close.png", "P3_Bandage_0", "P3_MG_BlackImage.png", "P3_MG_button_",
                    "setting_pre.png"},
        .itemSteps = {"third bottle", "SoakCotton", "CleanOtherWounds", "TakeTemperature", "CoolFever", "Listen",
                      "LayBelt", "OpenAlcohol", "SwabArm", "SetNeedle", "FillTube", "ChooseBandage", "drip 3",
                      "ExamineSlide", "LeaveMicroscope", "Pour", "GiveSpoon"},
        // Sad until her wounds are clean. She laughs at once when they are cleaned; a skip only changes what is
        // drawn next, and the sad passes already queued play out: the one under way and the two behind it, of
        // 2.4 s each, and a few frames.
        .moods = {{LevelKnowledge::Mood::Step, "CleanOtherWounds", {"P_3_Idle_Sad", "P_3_Idle_Sad_EB"}, 7.5}},
        .locks = withFrameLocks({
            armingBackKey("P3_bg.png", 1),
            {"CleanOtherWounds", 5, "touch is off after the last wound", "a finished step waits for its reward screen"},
            {"Listen", 5, "touch is off after the stethoscope", "a finished step waits for its reward screen"},
            {"FillTube", 5, "touch is off after the test tube", "a finished step waits for its reward screen"},
            {"first bottle", 3, "the next bottle waits",
             "a bottle dropped into the bowl holds the shelf three seconds while it pours"},
            {"second bottle", 3, "the next bottle waits",
             "a bottle dropped into the bowl holds the shelf three seconds while it pours"},
            {LevelKnowledge::FingerLifting, 0.6, "a bottle let go flies back to its shelf",
             "the spray popup picks a bottle again only 0.6 s after the finger lifts", LevelKnowledge::Lock::Touch,
             "P3_FormulaPanel.png"},
            {LevelKnowledge::FingerLifting, 0.5, "the medicine bottle let go flies back to its shelf",
             "a released tool flies back to its shelf in half a second, and only then does its icon come back there "
             "to be taken again",
             LevelKnowledge::Lock::Touch, "P3_bottel-2.png"},
            {"setting_pre.png", 0.2, "the microscope's next button answers once it has faded in",
             "when the third object is found the next button fades in over 0.2 s, and touching it during its fade-in "
             "does nothing",
             LevelKnowledge::Lock::Touch, "P3_MG_BlackImage.png"},
            {LevelKnowledge::FingerLifting, 0.2, "the microscope's pad answers nothing while its knob slides back",
             "every touch end returns the pad to idle, with the knob sliding back to rest in 0.2 s, during which "
             "touches are ignored",
             LevelKnowledge::Lock::Touch, "P3_MG_BlackImage.png"},
            {"Its time for some medication.mp3", 5, "touch is off once the microscope is left",
             "the microscope's next button ends the step, which waits five seconds for its reward screen"},
            {"Swallowing syrup.mp3", 5, "touch is off after the spoon", "a finished step waits for its reward screen"},
            {"Thermo meter.mp3", 2.7, "touch is off while the thermometer reads",
             "the thermometer in her mouth holds touch while it reads"},
            {"Tie a belt on the hand.mp3", 0.5, "touch is off as the belt goes on", "a laid belt holds touch briefly"},
            {"Lid Open sfx.mp3", 1, "touch is off as the cap flies off", "the opened alcohol holds touch a second"},
            {"Ouch.mp3", 0.5, "touch is off as the needle goes in", "the injection holds touch briefly"},
            {"object put on plate sound.mp3", 1.5, "touch is off as the slide goes under the microscope",
             "the slide on the microscope holds touch while the view opens"},
            {"Spoon pour.mp3", 2, "touch is off while the medicine pours", "pouring holds touch"},
            {"Dropper.mp3", 0.5, "touch is off after a squeeze", "each squeeze of the dropper holds touch"},
            {"Hand Belt tight.mp3", 1, "touch is off as the belt is tightened",
             "tapping the buckle holds touch a second"},
            {"P3_Bandage_panel.png", 1, "touch is off as the bandage chooser opens",
             "tapping the bandage holds touch a second while its chooser opens"},
            {"batliupper.png", 2.3, "touch is off while the cotton is wetted",
             "wetting the cotton in the magic liquid holds touch 2.3 seconds"},
            {"P3_Sponge3s.png", 2.3, "touch is off while the swab is dipped",
             "dipping the swab into the alcohol holds touch 2.3 seconds"},
            {"Take the blood sample in a test tube.mp3", 1, "touch is off once the arm is swabbed",
             "the swabbed arm holds touch a second"},
            {"P3_stand_glass.png", 2, "touch is off as the test tube fills",
             "the test tube fitted to the needle holds touch two seconds"},
            {"Pour some medicine in spoon.mp3", 1, "touch is off as the cap jumps off",
             "tapping the medicine's cap holds touch a second"},
            // The dropper starts on its way a tenth of a second after the squeeze.
            {"draw 3", 1.9, "touch is off while the full dropper moves on",
             "the third and the sixth squeeze hold touch two seconds, while the dropper moves on"},
            {"drip 3", 1.9, "touch is off while the empty dropper moves on",
             "the third and the sixth squeeze hold touch two seconds, while the dropper moves on"},
        })};
}

/// What shows of level 4 once each of its steps is done. A skip lays out the end: she wears a bandage.
void setInjectionDone(std::vector<PlayStep>& steps) {
    using namespace level4;
    const auto wearsBandage = [](const Seen& seen) {
        const Skeleton* girl = seen.game.skeleton();
        for (int design = 1; design <= 5; ++design) {
            if (girl && girl->slotAlpha(format("Bandage%d", design)) > 0) return true;
        }
        return false;
    };
    const Vec2 middle{384, 374.23F};
    const std::vector<Shows> own{
        // The tools come onto the shelf once it has closed.
        [](const Seen& seen) { return !seen.sees("StoryPopup.png") && seen.sees("P4_alcoholBottal_1.png"); },
        // The lid lies beside the bottle.
        [](const Seen& seen) {
            return showsAt(seen, Lid, {340.07F, 141.61F});
        },
        showing(WetSponge),
        // Her scrape shows clean skin.
        [](const Seen& seen) { return seen.game.skeleton() && seen.game.skeleton()->slotAlpha("wound") >= 1; },
        // The medicine comes in a second after the needle is fitted.
        showing(MedicineBottle),
        // The bottle waits before her to be shaken.
        showing(ShakeHint),
        // Shaken, it stays before her and the hint points at the syringe, then at the bottle for it.
        [middle](const Seen& seen) {
            return showsAt(seen, MedicineBottle, middle) && seen.sees(Arrow) && !seen.sees(ShakeHint);
        },
        // Docked, the syringe leaves no sign of its own until the medicine is drawn.
        {},
        // Drawn, the bottle goes home while the syringe stands at her arm.
        [](const Seen& seen) {
            return showsAt(seen, MedicineBottle, {562, 281}) && seen.sees(Syringe) &&
                   !showsAt(seen, Syringe, {213, 238}, 60);
        },
        // The bandage box comes in a second after the injection.
        showing(BandageBox),
        showing("P4_bandage_panel.png"),
        // The round ends a second after the choice: the skip button goes, and the bandage she chose stays on her
        // arm. A skip lays out the same at once.
        [wearsBandage](const Seen& seen) { return wearsBandage(seen) && !seen.sees("setting_skip.png"); },
        // The end story opens a second after the reward screen's OK.
        [wearsBandage](const Seen& seen) {
            return (seen.sees("StoryPopup.png") && wearsBandage(seen)) || seen.game.scene() != "Phase4";
        },
        [](const Seen& seen) { return seen.game.scene() == "LevelScreen"; },
    };
    chainDone(steps, own);
}

std::vector<PlayStep> injectionLevel() {
    using namespace level4;
    std::vector<std::string> shelf{"P4_alcoholBottal_1.png",
                                   "P4_alcoholBottal_3.png",
                                   "P4_Injection_1.png",
                                   "P4_bandage_panel.png",
                                   Arrow,
                                   ShakeHint};
    for (const Move& move : Moves) shelf.emplace_back(move.tool);
    // The tools' sounds, and how she waits for the injection and takes it.
    const std::array heardAndActed{
        "cotton bud rub.mp3", "Injection applying sound.mp3", "Tool exit.mp3",         "Tool Put sound.mp3",
        "P_4_Injection.mp3",  "P_4_Injection_Stape_1",        "P_4_Injection_Stape_2", "P_4_Injection_Stape_3"};
    shelf.insert(shelf.end(), heardAndActed.begin(), heardAndActed.end());
    // The back key may have closed the start story before it was heard: the lid then comes in.
    std::vector<PlayStep> steps{{"start story", 0, [](Driver& game) {
                                     game.waitUntil([&] { return game.sees("StoryPopup.png") || game.sees(Lid); },
                                                    "the start story");
                                     if (game.sees("StoryPopup.png")) hearStory(game);
                                 }}};
    // The tray is taken up by the bandage that is chosen; the shake takes up none.
    for (size_t move = 0; move < Moves.size(); ++move) {
        const std::string_view name = Moves[move].name;
        steps.push_back({Moves[move].name, 1, [move](Driver& game) { playMove(game, move); }, shelf,
                         name == "shake" ? "" : Moves[move].tool});
        // Each turn but the tray's has a hint of its own, which comes once the tool answers.
        if (std::string_view(Moves[move].hint) != Moves[move].tool) steps.back().cue = Moves[move].hint;
    }
    steps.push_back({"reward", 1, acceptReward});
    steps.push_back({"end story", 2, [](Driver& game) {
                         // Level selection tells a story of its own.
                         const auto inLevel = [&] { return game.scene() == "Phase4" && !director().isChangingScene(); };
                         game.waitUntil([&] { return game.sees("StoryPopup.png") || !inLevel(); }, "the end story");
                         if (inLevel()) {
                             game.wait(1);
                             game.mark("story");
                             game.waitUntil([&] { return !game.sees("StoryPopup.png") || !inLevel(); },
                                            "the end story to close");
                         }
                         game.waitForScene("LevelScreen");
                     }});
    setInjectionDone(steps);
    return steps;
}

LevelKnowledge injectionKnowledge() {
    // Once she has been treated she no longer idles sadly or in pain.
    const std::vector<std::string_view> hurt{"P_4_Idle_Sad_EB", "P_4_Idle_Pain_EB", "P_4_Idle_Pain"};
    return {
        .scene = "Phase4",
        .homeClick = "Other button.mp3",
        .choices = {level4::Arrow, level4::ShakeHint, "P4_bandage_panel"},
        .itemSteps = {"lid", "wet sponge", "needle", "shake", "inject", "bandage"},
        // Her idles take 2.4 s each, and the next is drawn on the frame after one ends. She is finished when
        // her played round ends, 2 s before its reward screen opens, or when her end story opens; a skip
        // finishes her only with the end story, and until then she may still wince.
        .moods = {{LevelKnowledge::Mood::PlayedReward, {}, hurt, 0.5}, {LevelKnowledge::Mood::EndStory, {}, hurt, 2.5}},
        .locks = withFrameLocks({
            {"bandage", 5, "touch is off once the round has ended",
             "the round ends a second after the bandage is chosen and waits five seconds for its reward screen"},
            {"Tool exit.mp3", 0.6, "a tool flies home", "a tool on its way home holds the shelf"},
            {"Select a nice bandage.mp3", 1, "the tray's bandages answer once it has faded in",
             "the chooser slides in and fades to opacity 255 in 1 s, and a bandage is chosen only once it is at 255"},
            {LevelKnowledge::PopupClosing, 2, "touch returns after a popup", "closing a popup holds touch"},
            armingBackKey("P4_BG.png", 3),
            {"cotton bud rub.mp3", 0.5, "the back key waits while the sponge rubs",
             "the back key does nothing while the rub sound's half-second throttle runs",
             LevelKnowledge::Lock::BackKey},
        })};
}

/// The end story, or level selection after it. The start story lies over the level's own skip button, which the end
/// has put away.
bool makeupIsOver(const Seen& seen) {
    return seen.game.scene() == "LevelScreen" ||
           (seen.sees("StoryPopup.png") &&
            std::ranges::count(seen.shown, std::string("setting_skip.png"), &Driver::Shown::name) == 1);
}

std::vector<PlayStep> makeupLevel() {
    std::vector<PlayStep> steps{
        {"start story",
         0,
         [](Driver& game) {
             game.waitUntil([&] { return !game.sees("StoryPopup.png"); }, "the start story");
             game.mark("bare face");
         },
         {},
         {},
         [](const Seen& seen) { return seen.sees("MU_BG.png") && !seen.sees("StoryPopup.png"); }}};
    // The lashes come last, so that their pick completes the face and the next button starts to pulse.
    // In the order of makeup::Tools.
    constexpr std::array Picks{3, 1, 2, 5, 3, 2};
    constexpr std::array Order{0, 1, 2, 4, 5, 3};
    // Panels slide and voices name the tools; her face sparkles at each pick and at each stroke that paints.
    const std::vector<std::string> panelSounds{"Panel Exit.mp3", "Panel Entry.mp3"};
    const std::vector<std::string> pickSounds{"Sparkle 1.mp3", "Sparkle 2.mp3", "Sparkle 3.mp3", "Sparkle 4.mp3",
                                              "PARTICLE 1.mp3"};
    for (const int tool : Order) {
        const makeup::Tool* kind = &makeup::Tools.at(tool);
        const int item = Picks.at(tool);
        const std::string name = kind->name;
        const std::string thumbnail = format(kind->thumbnail, item);
        // Its panel is in once one of its thumbnails shows.
        const auto panelIn = [kind](const Seen& seen) {
            for (int one = 1; one <= 8; ++one) {
                if (seen.sees(format(kind->thumbnail, one))) return true;
            }
            return false;
        };
        // The pick shows on her face, or its brush waits, pulsing, in the colour picked. The liner pen is the liner
        // tool itself, which then stands beside its place on the carousel.
        const Shows picked = !kind->brush                                     ? showing(format(kind->look, item))
                             : kind->brush == std::string_view(kind->picture) ? Shows([kind](const Seen& seen) {
                                   const auto pen = seen.find(kind->picture);
                                   return pen && pen->box.centre().x > 400;
                               })
                                                                              : showing(format(kind->brush, item));
        steps.push_back({"open " + name, 1, [kind](Driver& game) { makeup::openTool(game, *kind); }, panelSounds,
                         kind->picture, panelIn});
        steps.push_back({"pick " + name, 1,
                         [kind, item](Driver& game) {
                             makeup::pickItem(game, *kind, item);
                             if (!kind->brush) game.wait(2);  // for the sparkles to clear
                         },
                         pickSounds, thumbnail, picked});
        if (kind->brush) {
            steps.push_back({"paint " + name,
                             1,
                             [kind, item](Driver& game) {
                                 makeup::paint(game, *kind, item, kind->area);
                                 game.wait(2);
                                 game.mark(kind->name);
                             },
                             {"PARTICLE 1.mp3"},
                             format(kind->brush, item)});
        }
    }
    const std::vector<PlayStep> end{{"next",
                                     1,
                                     [](Driver& game) { game.tapWhenReady("Common_Setting_next.png"); },
                                     {},
                                     {},
                                     [](const Seen& seen) { return seen.sees("OK") || makeupIsOver(seen); }},
                                    {"reward", 1, acceptReward, {}, {}, makeupIsOver},
                                    {"end story",
                                     2,
                                     [](Driver& game) {
                                         hearStory(game);
                                         game.waitForScene("LevelScreen");
                                     },
                                     {},
                                     {},
                                     [](const Seen& seen) { return seen.game.scene() == "LevelScreen"; }}};
    steps.insert(steps.end(), end.begin(), end.end());
    return steps;
}

LevelKnowledge makeupKnowledge() {
    constexpr std::string_view PickRule = "every panel but the lenses ignores taps for 1.5 s after its own colour pick";
    constexpr std::string_view ArrowRule =
        "the carousel's arrows hold the brushes and the skip button for half a second";
    return {
        .scene = "Makeup_View",
        .homeClick = "Other button.mp3",
        // Its home is a menu button, whose call-back runs as the finger lifts; sliding off it takes the press back.
        .homeAnswersOnLift = true,
        // The carousel's tools and arrows, the side panels' items and arrows, the brushes, and the next button.
        .choices = {"MU_tool", "MU_next.png", "MU_previos.png", "MU_Penal_", "MU_EYEBall_Thumb", "MU_Up.png",
                    "MU_Down.png", "MU_Shadow_brush", "MU_blush_brush", "lipstick.png", "Common_Setting_next.png"},
        .itemSteps = {"pick lenses", "paint liner", "paint shadow", "pick lashes", "paint blusher", "paint lipstick"},
        // Her face has no figure that acts a mood; only her eyes follow the finger.
        .moods = {},
        // Home and next keep the level's own touch off for good, but they lead out of it.
        // A pick sparkles with one of four sounds; the lenses' pick holds nothing, but sounds the same. A brush's
        // release brings the panels back in, as a tool's tap does half a second on. The carousel's arrows click as
        // the panels' arrows and the side buttons do.
        .locks = withFrameLocks({
            armingBackKey("MU_BG.png", 1),
            {"next", 1, "the reward screen comes a second after next", "next ends the level"},
            {"Sparkle 1.mp3", 1.5, "a colour pick holds the panels, the brushes and the skip button", PickRule},
            {"Sparkle 2.mp3", 1.5, "a colour pick holds the panels, the brushes and the skip button", PickRule},
            {"Sparkle 3.mp3", 1.5, "a colour pick holds the panels, the brushes and the skip button", PickRule},
            {"Sparkle 4.mp3", 1.5, "a colour pick holds the panels, the brushes and the skip button", PickRule},
            {"Panel Entry.mp3", 1, "a brush that is let go flies back, and the panels wait",
             "the level ignores touches for a second after a brush is let go"},
            {"Other button.mp3", 0.5, "the carousel turns", ArrowRule},
        })};
}

/// Whether she wears what the slot of her skeleton holds.
Shows wears(std::string slot) {
    return [slot = std::move(slot)](const Seen& seen) {
        const Skeleton* her = seen.game.scene() == "DressUp" ? seen.game.skeleton() : nullptr;
        return her && her->slotAlpha(slot) > 0;
    };
}

std::vector<PlayStep> dressUpLevel() {
    const Shows inBallroom = [](const Seen& seen) { return seen.sees("DV_bg.png"); };
    return {{"start story",
             0,
             [](Driver& game) {
                 game.waitUntil([&] { return !game.sees("StoryPopup.png"); }, "the start story");
                 game.mark("ballroom");
             },
             {},
             {},
             [=](const Seen& seen) { return inBallroom(seen) && !seen.sees("StoryPopup.png"); }},
            {"top", 1, [](Driver& game) { wear(game, Tops, 5); }, {}, Tops.button, wears("Top/Dress_5")},
            {"skirt",
             1,
             [](Driver& game) {
                 wear(game, Skirts, 3);
                 game.mark("top and skirt");
             },
             {},
             Skirts.button,
             wears("Bottom/Paint_3")},
            // The first dress is in the ninth slot.
            {"dress",
             1,
             [](Driver& game) { wear(game, Dresses, 1); },
             {},
             Dresses.button,
             wears("Full_dress/Full_dress_9")},
            {"shoes", 1, [](Driver& game) { wear(game, Shoes, 2); }, {}, Shoes.button, wears("Shose/Shoes_02")},
            {"hair",
             1,
             [](Driver& game) {
                 wear(game, Hairstyles, 7);
                 game.wait(3);
                 game.mark("dressed");
             },
             {},
             Hairstyles.button,
             wears("Hair/hair_07")},
            // The camera goes with the photo, and does not come back.
            {"photo",
             1,
             [](Driver& game) {
                 takePhoto(game);
                 game.mark("photo");
             },
             {},
             "DV_Camera.png",
             [=](const Seen& seen) { return inBallroom(seen) && !seen.sees("DV_Camera.png"); }},
            {"end story",
             2,
             [](Driver& game) {
                 game.waitFor("StoryPopup.png");
                 game.wait(1);
                 game.mark("end story");
                 game.waitForScene("LevelScreen");
             },
             {},
             {},
             [](const Seen& seen) { return seen.game.scene() == "LevelScreen"; }}};
}

LevelKnowledge dressUpKnowledge() {
    constexpr std::string_view WearRule = "the back key during a wear animation or within 2 s of a praise is ignored";
    // Happy all through the dressing.
    return {.scene = "DressUp",
            .homeClick = "Other button.mp3",
            .choices = {"DV_Thumb", "DV_tool", "DV_Camera.png", "Dressup_"},
            .itemSteps = {},
            .moods = {{LevelKnowledge::Mood::Start, {}, {"Sad", "Sad_EB"}, 0}},
            .locks = withFrameLocks({
                {"photo", 3, "the photo keeps touch off until the end story opens",
                 "the level ignores touches for 20 s after the photo, and its end story opens 3 s after it"},
                armingBackKey("DV_bg.png", 3),
                {"Tool select sound.mp3", 0.5, "a pick or a page turn holds touch",
                 "each pick or page turn turns touch off for 0.5 s; category picks do not pause touch"},
                {"top", 2, "she tries it on, or is praised", WearRule, LevelKnowledge::Lock::BackKey},
                {"skirt", 2, "she tries it on, or is praised", WearRule, LevelKnowledge::Lock::BackKey},
                {"dress", 2, "she tries it on, or is praised", WearRule, LevelKnowledge::Lock::BackKey},
                {"shoes", 2, "she tries it on, or is praised", WearRule, LevelKnowledge::Lock::BackKey},
                {"hair", 2, "she tries it on, or is praised", WearRule, LevelKnowledge::Lock::BackKey},
            })};
}

}  // namespace

Shows gone(std::string name) {
    return [name = std::move(name)](const Seen& seen) { return !seen.sees(name); };
}

Shows showing(std::string name) {
    return [name = std::move(name)](const Seen& seen) { return seen.sees(name); };
}

bool isDone(const PlayStep& step, const Driver& game) {
    if (!step.isDone) return false;
    const std::vector<Driver::Shown> shown = game.nodes();
    return step.isDone({game, shown});
}

double LevelKnowledge::longestLock() const {
    double longest = 0;
    for (const Lock& lock : locks) longest = std::max(longest, lock.seconds);
    return longest;
}

const LevelKnowledge& knowledgeOf(int level) {
    static const std::array<LevelKnowledge, 6> known{bodyKnowledge(),      faceKnowledge(),   treatmentKnowledge(),
                                                     injectionKnowledge(), makeupKnowledge(), dressUpKnowledge()};
    return known.at(level - 1);
}

const std::vector<PlayStep>& playthrough(int level) {
    static const std::array<std::vector<PlayStep>, 6> tables{bodyLevel(),      faceLevel(),   treatmentLevel(),
                                                             injectionLevel(), makeupLevel(), dressUpLevel()};
    return tables.at(level - 1);
}

int roundsOf(int level) { return playthrough(level).back().round - 1; }

void playLevel(Driver& game, int level) {
    for (const PlayStep& step : playthrough(level)) {
        // On the main road nothing is done before the player does it.
        if (isDone(step, game))
            throw PlayError(format("at %.1f s, \"%s\" was done before its turn", game.time(), step.name.c_str()));
        step.play(game);
    }
}

}  // namespace seaglow
