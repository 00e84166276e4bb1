#include <gmock/gmock.h>

#include "TemporaryFolder.h"
#include "Toolkit.h"
#include "render/TextureCache.h"
#include "search/Look.h"

namespace seaglow {
namespace {

constexpr Vec2 Middle{384, 500};

Label* addText(Node* parent, const std::string& text) {
    auto* label = parent->addChild(std::make_unique<Label>(text, Font::system("DejaVu Sans", 30)));
    label->setPosition(boardToWorld(Middle));
    return label;
}

/// A game whose scene shows only what a case puts on it.
class TheLook : public testing::Test {
protected:
    TheLook() {
        auto scene = std::make_unique<Scene>();
        layer = scene->addChild(std::make_unique<Layer>());
        director().replaceScene(std::move(scene));
        game.wait(0.1);
    }

    /// How the game looks with `show` on it alone.
    Look lookWith(const std::function<void(Node*)>& show) {
        if (shown) shown->remove();
        shown = layer->addChild(std::make_unique<Node>());
        show(shown);
        game.wait(1.0 / 60);
        return lookAt(game);
    }

    Driver game;
    Layer* layer;
    Node* shown = nullptr;
};

TEST_F(TheLook, TellsTextsWholeAndPhotosByTheirFileAlone) {
    // The same photo, as two games keep it in their own folders.
    const TemporaryFolder one, other;
    const Image pixel{1, 1, {White}};
    for (const TemporaryFolder* folder : {&one, &other}) ASSERT_TRUE(pixel.savePng(folder->path() / "photo.png"));
    const auto photo = [](const TemporaryFolder& folder) {
        return [&folder](Node* parent) {
            auto* sprite = parent->addChild(std::make_unique<Sprite>(textures().load(folder.path() / "photo.png")));
            sprite->setPosition(boardToWorld(Middle));
            sprite->setScale(100);
        };
    };
    const auto text = [](const char* words) { return [words](Node* parent) { addText(parent, words); }; };
    const struct {
        const char* name;
        std::function<void(Node*)> shown, otherwise;
        bool differ;
    } cases[] = {
        {"the album's counter on two pages", text("1 / 2"), text("2 / 2"), true},
        {"a text and the same one", text("1 / 2"), text("1 / 2"), false},
        {"a photo from two games' folders", photo(one), photo(other), false},
    };
    for (const auto& test : cases) {
        const Look shown = lookWith(test.shown);
        ASSERT_THAT(shown.shown, testing::Not(testing::IsEmpty())) << test.name;
        EXPECT_EQ(differences(lookWith(test.otherwise), shown).empty(), !test.differ) << test.name;
    }
}

}  // namespace
}  // namespace seaglow
