#pragma once

#include "Driver.h"

// The steps of the face level. Each begins and ends with touch on and no finger down.

namespace seaglow {

/// A tool that is dragged: its number in the pictures' names, and the way from the finger to its working end.
struct FaceTool {
    int number;
    Vec2 reach;
};

inline constexpr FaceTool FaceTowel{1, {0, 150}};
inline constexpr FaceTool FaceTweezers{2, {-130, -80}};
inline constexpr FaceTool FaceLaser{3, {-120, 210}};
inline constexpr FaceTool FacePimpleRemover{4, {-170, -80}};
inline constexpr FaceTool FaceOintment{5, {-100, 95}};
inline constexpr FaceTool FaceLight{6, {-15, 150}};

/// Every tool can be touched here when it is its turn.
inline constexpr Vec2 FaceToolSlot{384, 260};
inline constexpr std::array<Vec2, 8> OintmentSpots{
    {{372, 471}, {264, 521}, {289, 566}, {395, 580}, {425, 535}, {305, 685}, {345, 725}, {255, 710}}};
inline constexpr std::array<Vec2, 4> LightTargets{{{386, 490}, {475, 572}, {404, 718}, {286, 573}}};

/// Takes the tool, sets its working end down on `target` and lets go. The tool is then still at work.
void setFaceToolOn(Driver& game, const FaceTool& tool, Vec2 target);
/// The same, and waits until the tool is back.
void useFaceTool(Driver& game, const FaceTool& tool, Vec2 target);

void wipeFace(Driver& game);
void pluckSeaweed(Driver& game);
void burnMarks(Driver& game);
void pushPimples(Driver& game);
void rubSpot(Driver& game, Vec2 spot);
/// Ends with the reward screen open.
void treatSpots(Driver& game);
void lightFace(Driver& game);
/// Ends as the mask, 1 to 8, is put on.
void chooseMask(Driver& game, int mask);

}  // namespace seaglow
