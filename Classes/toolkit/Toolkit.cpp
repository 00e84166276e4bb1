/*
 * Builds the nodes that screens are made of, fits them to the window and keeps whole-number
 * counters in the store. Every creator gives its new node to the parent at once and returns a
 * plain pointer, which is good only while the node lives. The sprite creators narrow down to the
 * one that takes a texture, and both label creators go through createCaption. The loading screen
 * is found again by its tags alone, so putting it up and taking it down share no other state.
 */
#include "Toolkit.h"

#include <algorithm>
#include <limits>
#include <map>

#include "Language.h"
#include "render/TextureCache.h"
#include "storage/Store.h"

namespace seaglow {
namespace {

// The values run on from 7777, so the title has 7779. RemoveLoadingScreen looks children up by
// these tags, so no other child of the same parent may use them.
enum LoadingTag { LoadingBackground = 7777, LoadingSpinner, LoadingTitle };

// Starts from a caption and then moves the anchor to 0.7 of the height, so this text does not sit
// centred on its position as a plain caption does.
Label* addFittedLabel(Node* parent, const std::string& text, Font font, Vec2 position, Colour colour, int tag) {
    Label* label = createCaption(parent, text, std::move(font), position, colour, 1);
    label->setAnchor({0.5, 0.7});
    label->setScale(screenFit());
    label->setTag(tag);
    return label;
}

SkeletonAnimation* addSkeleton(Node* parent, std::unique_ptr<SkeletonAnimation> skeleton, float scale, Vec2 position,
                               int z) {
    skeleton->setScale(scale);
    skeleton->setPosition(position);
    return parent->addChild(std::move(skeleton), z);
}

// The sum is made in long long and clamped before it is narrowed, so a counter at 2147483647 stays
// there when it is incremented instead of overflowing.
void addToItem(const std::string& key, long long change) {
    using Limits = std::numeric_limits<int>;
    store().save(key,
                 static_cast<int>(std::clamp<long long>(GetValueForKey(key) + change, Limits::min(), Limits::max())));
}

}  // namespace

// The shorter side is measured against 768 and the longer against 1024, whichever way the window
// is turned. A window of 640 by 1136 gives about (0.83, 1.11), so the two factors can differ and
// stretch a picture.
Vec2 screenFit() {
    const auto [width, height] = windowSize();
    return {width / (width < height ? 768.F : 1024.F), height / (width > height ? 768.F : 1024.F)};
}

float meanScreenFit() { return (screenFit().x + screenFit().y) / 2; }

std::string getFormatedString(const char* pattern, int number) { return format(pattern, number); }

Sprite* createSprite(Node* parent, const std::string& file, Vec2 position, int z) {
    return createSprite(parent, file, position.x, position.y, z);
}

Sprite* createSprite(Node* parent, const std::string& file, float x, float y, int z) {
    return createSprite(parent, textures().get(file), x, y, z);
}

Sprite* createSprite(Node* parent, std::shared_ptr<Texture> texture, float x, float y, int z) {
    auto* sprite = parent->addChild(std::make_unique<Sprite>(std::move(texture)), z);
    sprite->setPosition({x, y});
    // The cast gives null for a parent that is not a layer, and the sprite then keeps the scale it
    // was made with.
    if (dynamic_cast<Layer*>(parent)) sprite->setScale(screenFit());
    return sprite;
}

Sprite* createBackground(Node* parent, const std::string& file, const char* tallFile) {
    const bool tall = tallFile && isIphone5;
    Sprite* background = createSprite(parent, tall ? tallFile : file, windowCentre());
    // Set in both cases, because what createSprite did to the scale depends on the kind of parent.
    background->setScale(tall ? Vec2(1) : screenFit());
    return background;
}

Label* createLabelSystem(Node* parent, const std::string& text, const std::string& fontName, float x, float y,
                         float size, Colour colour, int tag) {
    return addFittedLabel(parent, text, Font::system(fontName, size), {x, y}, colour, tag);
}

Label* createLabel(Node* parent, const std::string& text, const std::string& fontFile, float x, float y, float size,
                   Colour colour, int tag) {
    return addFittedLabel(parent, text, Font::file(fontFile, size), {x, y}, colour, tag);
}

Label* createCaption(Node* parent, const std::string& text, Font font, Vec2 position, Colour colour, int z) {
    auto* label = parent->addChild(std::make_unique<Label>(text, std::move(font)), z);
    label->setPosition(position);
    label->setTextColour(colour);
    return label;
}

// The position goes to the menu and the scale to the item. The returned item's own position is
// therefore relative to its menu, and moving the button within `parent` means moving the menu.
MenuItem* createButton(Node* parent, const std::string& normal, const std::string& selected,
                       MenuItem::Callback callback, float x, float y) {
    auto* menu = parent->addChild(std::make_unique<Menu>());
    menu->setPosition({x, y});
    auto* item = menu->addChild(std::make_unique<MenuItem>(normal, selected, std::move(callback)));
    item->setScale(screenFit());
    return item;
}

ParticleSystem* AddParticle(Node* parent, const std::string& file, Vec2 position, bool stopped, bool removesItself,
                            int z) {
    auto* particles = parent->addChild(std::make_unique<ParticleSystem>(file), z);
    particles->setPosition(position);
    particles->setRemovesItself(removesItself);
    if (stopped) particles->stop();
    return particles;
}

SkeletonAnimation* createSkeletonAnimation(Node* parent, const std::string& json, const std::string& atlas, float scale,
                                           Vec2 position, int z) {
    return addSkeleton(parent, std::make_unique<SkeletonAnimation>(json, atlas), scale, position, z);
}

// The data is shared and const, so one load can serve many skeletons. Each starts on track 0, the
// track that CompareRunningAnimation reads.
SkeletonAnimation* createSkeletonAnimationWithData(Node* parent, std::shared_ptr<const SkeletonData> data, float scale,
                                                   Vec2 position, int z) {
    auto* skeleton = addSkeleton(parent, std::make_unique<SkeletonAnimation>(std::move(data)), scale, position, z);
    skeleton->setSlotsToSetupPose();
    skeleton->setAnimation(0, "Idle", true);
    return skeleton;
}

void AddLoadingScreen(Node* parent) {
    static const std::map<int, const char*> Titles{{Chinese, "Title_Chinese(Simplified).png"},
                                                   {English, "Title_Engilsi.png"},
                                                   {French, "Title_French.png"},
                                                   {German, "Title_German.png"},
                                                   {Spanish, "Title_Spanish.png"},
                                                   {Dutch, "Title_Dutch.png"},
                                                   {Russian, "Title_Russian.png"},
                                                   {Korean, "Title_Korean.png"},
                                                   {Japanese, "Title_Japanese.png"},
                                                   {Arabic, "Title_Arabic.png"},
                                                   {Hindi, "Title_Hindi.png"}};
    // Both lie far above ordinary z values so that the loading screen covers its siblings, and the
    // front must stay the greater of the two.
    constexpr int BackgroundZ = 455564566;
    constexpr int FrontZ = 564646566;

    Sprite* background = createBackground(parent, "Loading_Bgipad.png");
    background->setTag(LoadingBackground);
    background->setZ(BackgroundZ);
    // Only the width is replaced; the height keeps its screen fit. If both flags are set, isIphone
    // wins and the factor is 1.15.
    if (isIphone || isIphone5) background->setScaleX((isIphone ? 1.15F : 1.3F) * screenFit().x);

    Sprite* spinner = createSprite(parent, "Loading_Loading.png", windowCentre().x, 200, FrontZ);
    spinner->setTag(LoadingSpinner);
    // At 20 degrees every 0.1 seconds, a full turn takes 1.8 seconds.
    spinner->run(forever(rotateBy(0.1, 20)));

    // A language without a picture gets no title. The test is needed because at() throws for a key
    // that is not in the map.
    if (Titles.contains(LanguageID)) {
        createSprite(parent, Titles.at(LanguageID), windowCentre().x, 550, FrontZ)->setTag(LoadingTitle);
    }
}

// A part that is not there is passed over, so this may be called with no loading screen up or with
// one that has no title.
void RemoveLoadingScreen(Node* parent) {
    for (const int tag : {LoadingBackground, LoadingSpinner, LoadingTitle}) {
        if (Node* child = parent->childByTag(tag)) child->remove();
    }
}

// A node directly under `space` answers for itself. For any other, its position is carried through
// world coordinates into `space` and a box of its size is laid around it, which fits a node
// anchored at its middle. The node must have a parent, since the second way reads it.
bool isObjectIntersect(Vec2 point, const Node* node, const Node* space) {
    if (node->parent() == space) return node->holds(point);
    const Vec2 centre = space->toLocal(node->parent()->toWorld(node->position()));
    return Rect::around(centre, node->size().width, node->size().height).contains(point);
}

void IncrementItem(const std::string& key) { addToItem(key, 1); }

// Zero is no floor: a counter at 0 goes to -1, so a caller that must not go below it checks
// GetValueForKey first.
void DecrementItem(const std::string& key) { addToItem(key, -1); }

int GetValueForKey(const std::string& key) { return store().getInt(key); }

}  // namespace seaglow
