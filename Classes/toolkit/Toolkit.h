#pragma once

#include <string>

#include "Globals.h"
#include "Marks.h"
#include "SkeletonAnimation.h"

// What the screens build their nodes with, and what gives them their common feel. A node made here belongs to its
// parent.

class b2Body;
class b2World;

namespace seaglow {

/// The window's size over the design area's. (1, 1) once the design size is set.
Vec2 screenFit();
float meanScreenFit();

std::string getFormatedString(const char* pattern, int number);

// Creators. A sprite whose parent is a layer takes the screen-fit scale.

Sprite* createSprite(Node* parent, const std::string& file, Vec2 position, int z = 0);
Sprite* createSprite(Node* parent, const std::string& file, float x, float y, int z = 0);
Sprite* createSprite(Node* parent, std::shared_ptr<Texture> texture, float x, float y, int z);
/// At the centre of the window. `tallFile`, if there is one, is for tall screens.
Sprite* createBackground(Node* parent, const std::string& file, const char* tallFile = nullptr);
Label* createLabelSystem(Node* parent, const std::string& text, const std::string& fontName, float x, float y,
                         float size, Colour colour, int tag);
Label* createLabel(Node* parent, const std::string& text, const std::string& fontFile, float x, float y, float size,
                   Colour colour, int tag);
/// A label that is centred on its position.
Label* createCaption(Node* parent, const std::string& text, Font font, Vec2 position, Colour colour, int z = 0);
/// The item sits alone in a menu, and the menu at (x, y).
MenuItem* createButton(Node* parent, const std::string& normal, const std::string& selected,
                       MenuItem::Callback callback, float x, float y);
ParticleSystem* AddParticle(Node* parent, const std::string& file, Vec2 position, bool stopped, bool removesItself,
                            int z);
SkeletonAnimation* createSkeletonAnimation(Node* parent, const std::string& json, const std::string& atlas, float scale,
                                           Vec2 position, int z);
SkeletonAnimation* createSkeletonAnimationWithData(Node* parent, std::shared_ptr<const SkeletonData> data, float scale,
                                                   Vec2 position, int z);
void AddLoadingScreen(Node* parent);
void RemoveLoadingScreen(Node* parent);

/// Whether `point`, in the space of `space`, is on `node`. The scale of a node with another parent is ignored.
bool isObjectIntersect(Vec2 point, const Node* node, const Node* space);

// Skeletons.

void HideSlot(Skeleton* skeleton, const std::string& slot);
void ShowSlot(Skeleton* skeleton, const std::string& slot);
/// Every slot whose name contains `part`.
void HideSlotSubStr(Skeleton* skeleton, const std::string& part);
void ShowSlotSubStr(Skeleton* skeleton, const std::string& part);
/// Seconds; 0 if there is no such animation.
float GetAnimationDuration(const Skeleton* skeleton, const std::string& animation);
/// Looks at track 0.
bool CompareRunningAnimation(const Skeleton* skeleton, const std::string& animation);
/// One whose name contains "tap" in any case, or "NOTFOUND".
std::string GetRandomTapAnimation(const Skeleton* skeleton);
void PrintAllAnimation(const Skeleton* skeleton);
void PrintAllSlots(const Skeleton* skeleton);
void PrintAllBones(const Skeleton* skeleton);
void PrintAllBonesPosition(const Skeleton* skeleton);

// Sounds.

inline SoundId playEffect(const std::string& file) { return audio().playEffect(file); }
/// A step that starts a sound and takes no time.
inline Action startSound(const std::string& file) {
    return call([file] { playEffect(file); });
}
/// The click of a button.
inline void TapSound() { playEffect("Other button.mp3"); }
/// A tool is picked up or put back.
inline void TapButtonSound() { playEffect("Tool Put sound.mp3"); }
inline void PopupOpenSound() { playEffect("window pop up open.mp3"); }
inline void PopupCloseSound() { playEffect("window pop up close.mp3"); }
inline void PutSound() { playEffect("put sound.mp3"); }
inline void ToolEntrySound() { playEffect("tool entry.mp3"); }
inline void PlaySparkle() { playEffect(getFormatedString("Sparkle %d.mp3", 2 + randomBelow(4))); }

// Effects. Their scales are absolute: whatever its scale was, a node ends at the screen-fit scale.

/// To `scale` and back to 1, `seconds` each way.
Action pulse(float seconds, float scale);
/// How a menu's button answers a tap.
Action pressPulse();
/// How a hint bobs: out by `distance` and back, for ever.
Action bouncing(Vec2 distance);
/// Calls for attention until the node's actions are stopped.
void ScaleInOutEffect(Node* node);
/// The same about the node's own scale, unless it is pulsing already.
void ScaleInOutEffect(Node* node, float delay);
void ScaleInOutEffectOnce(Node* node);
void TapEffect(Node* node);
void RotateEffect(Node* node);
void MoveToPositionEffect(Node* node, Vec2 position, float delay);
/// Flies the tool to a place and parks it, then shows `other`.
void ToolBackToPositionEffect(Node* tool, Node* other, Vec2 position, float delay);

// Counters in the store.

void IncrementItem(const std::string& key);
void DecrementItem(const std::string& key);
int GetValueForKey(const std::string& key);

// Physics, at 32 units a metre. A body's user data is its node.

b2Body* AddBox(b2World* world, Node* parent, const std::string& file, float x, float y);
b2Body* AddWall(b2World* world, float halfWidth, float halfHeight, float x, float y);
inline void AddGB2ShapeFile(const std::string& /*shapeFile*/) {}
/// The body gets no fixtures.
b2Body* AddBodyUsingShapes(b2World* world, Node* node, const std::string& shapeFile, float x, float y, bool dynamic);

}  // namespace seaglow
