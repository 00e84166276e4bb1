#include <gmock/gmock.h>

#include "Screen.h"
#include "TemporaryFolder.h"
#include "Toolkit.h"
#include "render/TextureCache.h"
#include "search/Twins.h"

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

TEST_F(TheLook, SeesAPopupGoneOnceItShowsNoMore) {
    const std::set<std::string> popups{"PopUp_Bg.png", "chList_Popup.png"};
    const auto open = [](Node* parent) {
        Node* popup = parent->addChild(std::make_unique<Node>());
        createSprite(popup, "PopUp_Bg.png", boardToWorld(Middle));
        createSprite(popup, "chList_Popup.png", boardToWorld(Middle));
        return popup;
    };
    const struct {
        const char* name;
        int popups;
        std::function<void(Node* last)> then;
        bool gone;
    } cases[] = {
        {"a popup that closed", 1, [](Node* popup) { popup->remove(); }, true},
        // As a finished level keeps its end story, to hold touches off until the level is left.
        {"a popup parked out of sight", 1, [](Node* popup) { popup->setPosition(ParkingPlace); }, true},
        {"a popup faded to nothing", 1,
         [](Node* popup) {
             for (const auto& picture : popup->children()) picture->setOpacity(0);
         },
         true},
        {"a popup that is still coming in", 1,
         [](Node* popup) {
             popup->setPosition({0, 40});
         },
         false},
        {"a popup that closed under another", 2, [](Node* popup) { popup->remove(); }, true},
        {"a popup that stays", 1, [](Node*) {}, false},
    };
    for (const auto& test : cases) {
        Node* last = nullptr;
        lookWith([&](Node* parent) {
            for (int popup = 0; popup < test.popups; ++popup) last = open(parent);
        });
        const auto before = game.nodes();
        test.then(last);
        game.wait(1.0 / 60);
        EXPECT_EQ(hasGone(before, game.nodes(), popups), test.gone) << test.name;
    }
}

/// A pad that answers a touch by showing a word `answersAfter` seconds later, in a game that sounds a chime of its
/// own shortly after the moment.
struct Pad : Screen {
    explicit Pad(double answersAfter) : answersAfter(answersAfter) {
        run(sequence(wait(0.3), startSound("Other button.mp3")));
    }
    bool onTouchBegan() override {
        if (answersAfter >= 0)
            run(sequence(wait(static_cast<float>(answersAfter)), call([this] { addText(this, "answered"); })));
        return true;
    }
    double answersAfter;
};

Reach padGame(double answersAfter) {
    return [answersAfter](const std::function<void(Driver&)>& there) {
        Driver game;
        auto scene = std::make_unique<Scene>();
        scene->addChild(std::make_unique<Pad>(answersAfter));
        director().replaceScene(std::move(scene));
        game.wait(1.0 / 60);
        there(game);
    };
}

TEST(Twins, WatchAMomentAfreshForEachWindow) {
    const Choose tapThePad = [](Driver&) { return Touch{Touch::Tap, Middle, "the pad"}; };
    struct Window {
        double seconds;
        std::vector<std::string> unheeded;
    };
    const struct {
        const char* moment;
        double answersAfter;  // never, if less than 0
        Window asked, askedAgain;
        bool answersAgain;
    } cases[] = {
        // Asked again for longer, the touch is seen to answer after the first window had ended.
        {"a pad that answers late", 2, {1, {}}, {3, {}}, true},
        // Asked again heeding the game's own chime, the chime sounds in both twins.
        {"a pad that only chimes", -1, {1, {"Other button.mp3"}}, {1, {}}, false},
    };
    for (const auto& test : cases) {
        const Reach reach = padGame(test.answersAfter);
        whatTouchChanged(test.moment, reach, tapThePad, test.asked.seconds, test.asked.unheeded);
        const Answer again =
            whatTouchChanged(test.moment, reach, tapThePad, test.askedAgain.seconds, test.askedAgain.unheeded);
        EXPECT_EQ(again.change.has_value(), test.answersAgain) << test.moment << ": " << again.change.value_or("");
    }
}

}  // namespace
}  // namespace seaglow
