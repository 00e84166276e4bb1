#include "MenuRoads.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include <glm/common.hpp>

#include "AlbumView.h"
#include "Globals.h"
#include "LanguageSelection.h"
#include "LevelScreen.h"
#include "Shortcuts.h"
#include "TemporaryFolder.h"
#include "Walkthroughs.h"
#include "search/Look.h"
#include "search/Runner.h"

namespace seaglow {
namespace {

constexpr long PulseFrames = 6;
constexpr long PopupFrames = 5;
constexpr long FadeFrames = 10;
/// Past the middle of a fade, when the new scene shows.
constexpr long SwappedFrames = 40;
/// How long the player looks at what a deviation did before going on.
constexpr double LookingSeconds = 1;
/// The longest that input may be off: a fade, the camera's print or the share take less.
constexpr double LongestLock = 3;
constexpr const char* Click = "Other button.mp3";
constexpr Vec2 TitlePlace{578, 859};
constexpr Vec2 GirlPlace{300, 600};
constexpr Vec2 SharePlace{70, 911};

/// Drawn behind the buttons: a tap on one of these is a tap where nothing is.
const std::set<std::string> Backdrops{"Splash.png",    "MainScreen_Bg.png", "LevelScreen_Bg_Ipad.png",
                                      "PopUp_Box.png", "Album_Frame.png",   "KtTransitionRoundFade.png"};
/// Drawn over the whole screen: what lies beneath can't be seen.
bool covers(const std::string& name) { return name == "Complete_PopupBg.png" || name.starts_with("LevelStory_"); }

/// A lock of the menus, as the player meets it: what sets it going, on which screen, how long it holds the touch, and
/// the rule of the game that asks for it. Nothing else may hold a touch that a deviation led to.
struct MenuLock {
    enum Trigger { SceneBuilt, BackKeyOverPopup, ArrowTapped } after;
    const char* scene;
    double seconds;
    const char* behaviour;
    const char* rule;
};

const std::vector<MenuLock> MenuLocks{
    {MenuLock::SceneBuilt, "MainScreen", 1, "the main menu answers a second after it opens",
     "the main menu turns its touch on 1 s after it is built"},
    {MenuLock::SceneBuilt, "LevelScreen", 2, "level selection answers once it has opened",
     "level selection is busy for its first 2 s: a tap then does nothing"},
    {MenuLock::BackKeyOverPopup, "LevelScreen", 2, "level selection waits after the back key closes its popup",
     "closing the album or the language popup by the back key makes level selection busy for 2 s"},
    {MenuLock::ArrowTapped, "LevelScreen", 1, "a page arrow spins before it answers again",
     "a page arrow cannot be tapped while it spins"},
};

/// How long a screen holds the touch once it is built.
double openingLock(const std::string& scene) {
    const auto lock = std::ranges::find_if(
        MenuLocks, [&](const MenuLock& row) { return row.after == MenuLock::SceneBuilt && scene == row.scene; });
    return lock == MenuLocks.end() ? 0 : lock->seconds;
}

/// When the menus' locks that were set going since it began to watch are over.
class MenuLockWatch {
public:
    explicit MenuLockWatch(const Driver& game) : game_(game), seen_(game.events().size()) {}

    /// Each frame.
    void frame() {
        for (; seen_ < game_.events().size(); ++seen_) {
            const Driver::Event& event = game_.events()[seen_];
            if (event.kind == "scene") setGoing(MenuLock::SceneBuilt, event.name, event.time);
        }
    }
    void note(MenuLock::Trigger trigger) { setGoing(trigger, game_.scene(), game_.time()); }
    double end() const { return end_; }

private:
    void setGoing(MenuLock::Trigger trigger, const std::string& scene, double at) {
        for (const MenuLock& lock : MenuLocks) {
            if (lock.after == trigger && scene == lock.scene) end_ = std::max(end_, at + lock.seconds);
        }
    }

    const Driver& game_;
    size_t seen_;
    double end_ = -1;
};

std::string levelButton(int level) { return format("LevelScreen_Level_%d.png", level); }

bool isLevelScene(const std::string& scene) {
    return std::ranges::any_of(Walkthroughs, [&](const LevelWalkthrough& level) { return scene == level.scene; });
}

int levelOfScene(const std::string& scene) {
    for (int level = 1; const LevelWalkthrough& walkthrough : Walkthroughs) {
        if (scene == walkthrough.scene) return level;
        ++level;
    }
    return 0;
}

Showing screenOf(const Driver& game) {
    const std::string& scene = game.scene();
    if (scene == "SplashScreen") return Showing::Splash;
    if (scene == "MainScreen") return Showing::MainMenu;
    if (scene != "LevelScreen") return Showing::Level;
    // During a fade the running scene is the fade's own.
    const auto* screen = director().isChangingScene() ? nullptr : game.layer<LevelScreen>();
    if (!screen) return Showing::LevelSelection;
    if (Node* popup = screen->childByTag(PopupLayerTag))
        return dynamic_cast<AlbumView*>(popup) ? Showing::Album : Showing::Languages;
    return screen->childByTag(RewardPopupTag) ? Showing::LevelStory : Showing::LevelSelection;
}

bool hasPopup() {
    Scene* scene = director().runningScene();
    if (!scene || scene->children().empty()) return false;
    const Node* layer = scene->children().front().get();
    return layer->childByTag(PopupLayerTag) || layer->childByTag(RewardPopupTag);
}

/// Seconds since the running scene began to show.
double secondsOnScreen(const Driver& game) {
    for (auto event = game.events().rbegin(); event != game.events().rend(); ++event) {
        if (event->kind == "scene") return game.time() - event->time;
    }
    return game.time();
}

/// What a child sees at the place, from the back to the front: buttons, pictures, captions and figures, but not the
/// backdrops, and nothing that a popup or a story covers.
std::vector<std::string> visibleAt(const Driver& game, Vec2 place) {
    std::vector<std::string> seen;
    for (const Driver::Shown& shown : game.nodes()) {
        if (shown.opacity == 0 || !shown.box.contains(place)) continue;
        if (covers(shown.name)) seen.clear();
        if (!Backdrops.contains(shown.name) && !covers(shown.name)) seen.push_back(shown.name);
    }
    for (const PlacedNode& placed : inDrawingOrder(*director().runningScene())) {
        const auto* figure = dynamic_cast<const Skeleton*>(placed.node);
        if (!figure || !figure->parent() || figure->scale().x == 0 || figure->scale().y == 0) continue;
        const Rect box = figure->box();
        const Vec2 low = worldToBoard(figure->parent()->toWorld({box.x, box.y}));
        const Vec2 high = worldToBoard(figure->parent()->toWorld({box.right(), box.top()}));
        if (Rect::between(glm::min(low, high), glm::max(low, high)).contains(place) && seen.empty())
            seen.push_back("a figure");
    }
    return seen;
}

/// The page of the level selection, by the level buttons that show.
int pageShown(const Driver& game) {
    for (int page = 1; page <= 3; ++page) {
        if (game.sees(levelButton(2 * page - 1)) && game.sees(levelButton(2 * page))) return page;
    }
    return 0;
}

/// The album's counter, "page / photos"; nothing if it does not show.
std::optional<std::pair<int, int>> counterShown(const Driver& game) {
    std::optional<std::pair<int, int>> found;
    for (const Driver::Shown& shown : game.nodes()) {
        int page = 0;
        int photos = 0;
        int length = 0;
        const bool matches = std::sscanf(shown.name.c_str(), "%d / %d%n", &page, &photos, &length) == 2 &&
                             static_cast<size_t>(length) == shown.name.size();
        if (shown.opacity > 0 && matches) found = std::pair{page, photos};
    }
    return found;
}

/// The number of the photo in the album's top print; 0 for none.
int photoShown(const Driver& game) {
    static constexpr std::string_view Stem = "Album_Photo_";
    int found = 0;
    for (const Driver::Shown& shown : game.nodes()) {
        const size_t stem = shown.name.rfind(Stem);
        if (shown.opacity == 0 || stem == std::string::npos || !shown.name.ends_with(".png")) continue;
        const std::string number = shown.name.substr(stem + Stem.size(), shown.name.size() - stem - Stem.size() - 4);
        if (!number.empty() && std::ranges::all_of(number, [](char digit) { return std::isdigit(digit) != 0; }))
            found = std::stoi(number);
    }
    return found;
}

int quitRequests(const Driver& game) {
    return static_cast<int>(std::ranges::count_if(game.events(), [](const Driver::Event& event) {
        return event.kind == "host" && event.name.ends_with(".getInstance");
    }));
}

// The steps of the playthrough. Each checks that the menus did what it asked.

void waitUntilButtonsAreIn(Driver& game) {
    game.waitForScene("MainScreen", 3);
    game.waitUntil([&] { return secondsOnScreen(game) >= 3; }, "the main menu's buttons");
}

MenuStep flip(const char* name, const std::string& from, const std::string& to) {
    return {name, Showing::MainMenu, [from, to](Driver& game) {
                if (game.sees(to)) return;
                game.tap(game.placeOf(from));
                game.waitFor(to, 0.1);
            }};
}

/// Taps the place until the sound is heard, as a child who is not heard at once tries again.
void tapUntilHeard(Driver& game, Vec2 place, const std::string& sound, double seconds) {
    const int before = game.count("sound", sound);
    const double end = game.time() + seconds;
    for (int tries = 0; game.count("sound", sound) == before; ++tries) {
        if (game.time() > end)
            throw PlayError(format("at %.1f s, a tap at (%.0f, %.0f) brought no \"%s\"", game.time(), place.x, place.y,
                                   sound.c_str()));
        if (tries > 0) touchAgain(game, format("the tap for \"%s\"", sound.c_str()));
        game.tap(place);
        game.wait(0.5);
    }
}

void tapUntil(Driver& game, Vec2 place, const std::function<bool()>& answered, const std::string& what) {
    for (int tries = 0; !answered(); ++tries) {
        if (tries == 8)
            throw PlayError(
                format("at %.1f s in %s, taps brought no %s", game.time(), game.scene().c_str(), what.c_str()));
        game.waitUntil([] { return !director().isChangingScene(); }, "the fade to end");
        if (tries > 0) touchAgain(game, "the tap for the " + what);
        game.tap(place);
        game.wait(0.6);
    }
}

void skipStoryPage(Driver& game) {
    if (!game.sees("StoryPopup.png")) return;
    game.wait(2.1);
    if (game.sees("setting_skip.png")) game.tapWhenReady("setting_skip.png");
}

void turnToPage(Driver& game, int page) {
    // A tap that turned no page is made again.
    for (int tries = 0, before = 0; pageShown(game) != page; ++tries) {
        if (tries == 6)
            throw PlayError(format("at %.1f s, level selection does not turn to page %d", game.time(), page));
        if (tries > 0 && pageShown(game) == before) touchAgain(game, format("the arrow to page %d", page));
        before = pageShown(game);
        game.tapWhenReady(pageShown(game) < page ? "Level_Next.png" : "Level_Previous.png");
        game.wait(1.1);
    }
}

void turnToPhoto(Driver& game, int photo, const char* arrow) {
    const auto shown = [&] { return counterShown(game).value_or(std::pair{0, 0}).first; };
    // A tap that turned no page is made again.
    for (int tries = 0, before = 0; shown() != photo; ++tries) {
        if (tries == 4) throw PlayError(format("at %.1f s, the album does not turn to photo %d", game.time(), photo));
        if (tries > 0 && shown() == before) touchAgain(game, format("the album's arrow to photo %d", photo));
        before = shown();
        game.tapWhenReady(arrow);
        game.wait(0.35);
    }
}

void openAlbumByTouch(Driver& game) {
    tapUntil(
        game, game.placeOf("Album_1.png"), [&] { return game.sees("Album_Frame.png"); }, "album");
}

void openLanguagesByTouch(Driver& game) {
    tapUntil(
        game, LanguageButtonPlace, [&] { return game.sees("PopUp_Box.png"); }, "language popup");
}

void enterLevel1(Driver& game) {
    turnToPage(game, 1);
    tapUntil(
        game, game.placeOf(levelButton(1)), [] { return director().isChangingScene(); }, "start of level 1");
    game.waitForScene("Phase1", 3);
}

std::vector<MenuStep> buildPlaythrough(int photos) {
    std::vector<MenuStep> steps{
        {"splash", Showing::Splash, [](Driver& game) { game.waitForScene("MainScreen", 3); }},
        {"main menu", Showing::MainMenu, waitUntilButtonsAreIn},
        flip("effects off", "MainScreen_Vocal_On.png", "MainScreen_Vocal_Off.png"),
        flip("effects on", "MainScreen_Vocal_Off.png", "MainScreen_Vocal_On.png"),
        flip("music off", "Mainscreen_Soundon.png", "Mainscreen_Soundoff.png"),
        flip("music on", "Mainscreen_Soundoff.png", "Mainscreen_Soundon.png"),
        {"title", Showing::MainMenu,
         [](Driver& game) {
             // The title does not answer while its jingle plays, for 3 s from its start.
             for (auto event = game.events().rbegin(); event != game.events().rend(); ++event) {
                 if (event->name != "tandrivel quorbelin.mp3") continue;
                 game.wait(std::max(0.0, event->time + 3.05 - game.time()));
                 break;
             }
             tapUntilHeard(game, TitlePlace, "tandrivel quorbelin.mp3", 4);
         }},
        {"girl", Showing::MainMenu, [](Driver& game) { tapUntilHeard(game, GirlPlace, "Girl_Tap.mp3", 5); }},
        {"rate", Showing::MainMenu,
         [](Driver& game) {
             game.tap(game.placeOf("Rate_Button.png"));
             game.wait(0.6);
         }},
        {"more games", Showing::MainMenu,
         [](Driver& game) {
             game.tap(game.placeOf("MainScreen_Multi.png"));
             game.wait(0.4);
         }},
        {"play", Showing::MainMenu,
         [](Driver& game) {
             game.tapWhenReady("MainScreen_Play.png");
             game.waitForScene("LevelScreen", 4);
         }},
    };
    for (int page = 1; page <= 4; ++page)
        steps.push_back({format("story page %d", page), Showing::LevelStory, skipStoryPage});
    steps.back().play = [](Driver& game) {
        skipStoryPage(game);
        game.waitUntil([&] { return !game.sees("StoryPopup.png"); }, "the level story to close");
    };
    for (const int page : {2, 3, 2, 1})
        steps.push_back(
            {format("page %d", page), Showing::LevelSelection, [page](Driver& game) { turnToPage(game, page); }});
    if (photos > 0) {
        steps.push_back({"album", Showing::LevelSelection, openAlbumByTouch});
        if (photos > 1) {
            for (const auto& [photo, arrow] : std::vector<std::pair<int, const char*>>{{2, "Album_Next.png"},
                                                                                       {photos, "Album_Next.png"},
                                                                                       {1, "Album_Next.png"},
                                                                                       {photos, "Album_Previous.png"}})
                steps.push_back({format("photo %d", photo), Showing::Album,
                                 [photo, arrow](Driver& game) { turnToPhoto(game, photo, arrow); }});
        }
        steps.push_back({"album closed", Showing::Album, [](Driver& game) {
                             game.tapWhenReady("setting_menu.png");
                             game.waitUntil([&] { return !game.sees("Album_Frame.png"); }, "the album to close", 1);
                         }});
    }
    steps.push_back({"languages", Showing::LevelSelection, openLanguagesByTouch});
    steps.push_back({"languages closed", Showing::Languages, [](Driver& game) {
                         game.tapWhenReady("PopUp_Close.png");
                         game.waitUntil([&] { return !game.sees("PopUp_Box.png"); }, "the language popup to close", 1);
                     }});
    steps.push_back({"level 1", Showing::LevelSelection, enterLevel1});
    return steps;
}

/// Leads the player by touch from where she is to the screen, as far as it can be reached. Stops early at a level.
void goTo(Driver& game, Showing target) {
    const double end = game.time() + 60;
    for (;;) {
        // A fade still shows the scene that is going.
        game.waitUntil([] { return !director().isChangingScene(); }, "the fade to end", 3);
        const Showing now = screenOf(game);
        if (now == target || now == Showing::Level) return;
        if (game.time() > end)
            throw PlayError(format("a dead end: %s can't be left for %s", nameOf(now), nameOf(target)));
        switch (now) {
            case Showing::Splash: game.wait(0.2); break;
            case Showing::MainMenu:
                waitUntilButtonsAreIn(game);
                game.tapWhenReady("MainScreen_Play.png");
                game.wait(1.5);
                break;
            case Showing::LevelStory:
                if (game.sees("setting_skip.png")) game.tapWhenReady("setting_skip.png");
                game.wait(0.6);
                break;
            case Showing::Album:
                game.tapWhenReady("setting_menu.png");
                game.wait(0.5);
                break;
            case Showing::Languages:
                game.tapWhenReady("PopUp_Close.png");
                game.wait(0.5);
                break;
            case Showing::LevelSelection:
                // As on the main road, a player who is led here waits until it has opened.
                game.waitUntil([&] { return secondsOnScreen(game) >= openingLock("LevelScreen"); },
                               "level selection to open");
                if (target == Showing::Album) {
                    openAlbumByTouch(game);
                } else if (target == Showing::Languages) {
                    openLanguagesByTouch(game);
                } else {
                    tapUntil(
                        game, game.placeOf("setting_home.png"), [] { return director().isChangingScene(); },
                        "way home");
                }
                break;
            case Showing::Level: break;
        }
    }
}

/// Plays the step where it begins. The splash and the level story show once: a player who has left them does not
/// see them again. A step that a deviation still breaks off, such as a press that leaves the screen a moment later,
/// is tried again, and again once the player is back.
void playOn(Driver& game, const MenuStep& step) {
    const bool showsOnce = step.screen == Showing::Splash || step.screen == Showing::LevelStory;
    for (int tries = 1;; ++tries) {
        if (showsOnce && screenOf(game) != step.screen) return;
        goTo(game, step.screen);
        if (screenOf(game) == Showing::Level) return;
        if (step.screen == Showing::MainMenu) waitUntilButtonsAreIn(game);
        try {
            step.play(game);
            return;
        } catch (const PlayError&) {
            if (tries == 3) throw;
            // A press that leaves the screen may take a while to lead out.
            game.wait(1.5);
        }
    }
}

/// A save folder that holds that many photos, each of another moment of the main menu.
const std::filesystem::path& photoFolder(int photos) {
    static std::map<int, std::unique_ptr<TemporaryFolder>> made;
    auto& folder = made[photos];
    if (!folder) {
        folder = std::make_unique<TemporaryFolder>();
        Driver game({.saveFolder = folder->path()});
        game.waitForScene("MainScreen");
        for (int photo = 1; photo <= photos; ++photo) {
            game.wait(0.5);
            capturePhotoNow(game);
        }
    }
    return folder->path();
}

/// A fresh game with the photos, in a save folder of its own.
class FreshGame {
public:
    explicit FreshGame(int photos) {
        std::filesystem::copy(photoFolder(photos), folder_.path(), std::filesystem::copy_options::recursive);
        game_.emplace(DriverOptions{.saveFolder = folder_.path()});
    }
    Driver& operator*() { return *game_; }

private:
    TemporaryFolder folder_;
    std::optional<Driver> game_;
};

/// What shows and sounds after no deviation at the fork, watched once.
const Watching& controlOf(const MenuFork& fork);

/// Watches a branch frame by frame for what a child would notice.
class Watcher {
public:
    Watcher(Driver& game, int photos) : game_(game), photos_(photos) {}

    void frame() {
        lockedFrames_ = input().isEnabled() ? 0 : lockedFrames_ + 1;
        if (lockedFrames_ == static_cast<long>(LongestLock * 60) + 1)
            complain(format("input was off for more than %.0f s in %s", LongestLock, game_.scene().c_str()));
        const bool changing = director().isChangingScene();
        if (changing && !wasChanging_ && game_.scene() == "LevelScreen")
            levelChanges_.push_back({game_.time(), WhichLevel});
        wasChanging_ = changing;
        if (!changing && screenOf(game_) == Showing::Album) checkAlbum();
        const int quits = quitRequests(game_);
        if (quits != quits_ && !mayQuit_) complain(format("the host was asked to quit from %s", game_.scene().c_str()));
        quits_ = quits;
    }

    /// The player taps where the deviation says; `shown` is what she saw there.
    void noteTap(Vec2 place, std::vector<std::string> shown) { tap_ = Tap{game_.time(), place, std::move(shown)}; }
    /// The playthrough had pressed a level already, which may start after the deviation.
    void noteLevelPressed() { levelPressed_ = true; }
    void allowQuit(bool allowed) { mayQuit_ = allowed; }
    /// From here on the player goes on with the playthrough, and what she taps shows.
    void noteGoingOn() { goingOnAt_ = game_.time(); }

    /// Once a level runs.
    void checkLevelEntered() {
        const int level = levelOfScene(game_.scene());
        if (!tap_ || levelChanges_.empty() || levelPressed_) return;
        const LevelChange& change = levelChanges_.back();
        if (change.time < tap_->time || change.time >= goingOnAt_ || change.level != level) return;
        if (std::ranges::count(tap_->shown, levelButton(level)) == 0) {
            complain(format("a tap at (%.0f, %.0f), where %s showed, started level %d", tap_->place.x, tap_->place.y,
                            tap_->shown.empty() ? "nothing" : tap_->shown.back().c_str(), level));
        }
    }

    void checkEnd() {
        if (!isLevelScene(game_.scene())) complain("the branch did not end in a level, but in " + game_.scene());
        checkLevelEntered();
        if (!input().isEnabled()) complain("input is off in the level");
        for (const std::string& missing : game_.names("missing")) complain("missing " + missing);
    }

    void complain(const std::string& what) {
        if (std::ranges::count_if(faults_, [&](const std::string& fault) { return fault.ends_with(what); }) == 0)
            faults_.push_back(format("at %.2f s: ", game_.time()) + what);
    }
    const std::vector<std::string>& faults() const { return faults_; }

private:
    /// Its counter, its arrows and its print agree with one another and with the photos taken.
    void checkAlbum() {
        const auto counter = counterShown(game_);
        const bool arrows = game_.sees("Album_Next.png") || game_.sees("Album_Previous.png");
        if (photos_ > 1) {
            if (!counter) return complain("the album shows no counter");
            if (counter->second != photos_ || counter->first < 1 || counter->first > photos_)
                complain(format("the album counts %d / %d of %d photos", counter->first, counter->second, photos_));
            if (photoShown(game_) != counter->first)
                complain(
                    format("the album shows photo %d at %d / %d", photoShown(game_), counter->first, counter->second));
            if (!arrows) complain("the album shows no arrows");
        } else {
            if (counter || arrows) complain("the album of one photo shows a counter or an arrow");
            if (photoShown(game_) != 1) complain(format("the album of one photo shows photo %d", photoShown(game_)));
        }
    }

    struct Tap {
        double time;
        Vec2 place;
        std::vector<std::string> shown;
    };
    struct LevelChange {
        double time;
        int level;
    };

    Driver& game_;
    int photos_;
    long lockedFrames_ = 0;
    bool wasChanging_ = false;
    int quits_ = 0;
    bool mayQuit_ = false;
    double goingOnAt_ = 1e9;
    bool levelPressed_ = false;
    std::optional<Tap> tap_;
    std::vector<LevelChange> levelChanges_;
    std::vector<std::string> faults_;
};

/// Plays the branch in a fresh game, up to the look after the deviation; and on, unless `look` asks for the look alone.
std::vector<std::string> walk(const MenuBranch& branch, Watching* look) {
    const MenuFork& fork = branch.fork;
    const MenuDeviation& deviation = branch.deviation;
    FreshGame fresh(fork.photos);
    Driver& game = *fresh;
    Watcher watcher(game, fork.photos);
    StepRunner<MenuStep> runner(menuPlaythrough(fork.photos));
    runner.breakOffAt({fork.step, fork.moment == MenuMoment::StepStart ? 0 : fork.frame});
    game.afterFrame = [&] {
        runner.tick();
        watcher.frame();
    };
    try {
        try {
            runner.playFrom(game, 0);
            watcher.complain("the playthrough ended before the fork");
            return watcher.faults();
        } catch (const ForkReached&) {
            // As planned.
        }
        if (screenOf(game) != fork.screen)
            watcher.complain(format("the fork shows %s, not %s", nameOf(screenOf(game)), nameOf(fork.screen)));

        game.mark("fork");
        if (menuPlaythrough(fork.photos).at(fork.step).name == "level 1" && fork.moment != MenuMoment::StepStart)
            watcher.noteLevelPressed();
        // The click of a button is heard wherever the finger lands on one; what answers is what follows it.
        Watching watching({Click});
        watching.start(game);
        MenuLockWatch locks(game);
        game.afterFrame = [&] {
            runner.tick();
            watcher.frame();
            watching.frame(game);
            locks.frame();
        };
        std::vector<std::string> shownThere;
        switch (deviation.kind) {
            case MenuDeviation::Tap:
                shownThere = visibleAt(game, deviation.place.place);
                watcher.noteTap(deviation.place.place, shownThere);
                if (!shownThere.empty() &&
                    (shownThere.back() == "Level_Next.png" || shownThere.back() == "Level_Previous.png"))
                    locks.note(MenuLock::ArrowTapped);
                game.tap(deviation.place.place);
                break;
            case MenuDeviation::Nothing: game.wait(2.0 / 60); break;
            case MenuDeviation::BackKey: {
                // The host hears of the back key on the main menu once it has opened, and until play is pressed.
                const bool onMainMenu = screenOf(game) == Showing::MainMenu && !director().isChangingScene();
                const bool playPressed =
                    menuPlaythrough(fork.photos).at(fork.step).name == "play" && fork.moment != MenuMoment::StepStart;
                const bool shouldQuit = onMainMenu && secondsOnScreen(game) > 1.1 && !playPressed;
                const bool mayQuit = onMainMenu && secondsOnScreen(game) > 0.95 && !playPressed;
                const int before = quitRequests(game);
                const Showing screen = screenOf(game);
                if (screen == Showing::Album || screen == Showing::Languages) locks.note(MenuLock::BackKeyOverPopup);
                watcher.allowQuit(mayQuit);
                game.back();
                watcher.allowQuit(false);
                if (shouldQuit && quitRequests(game) == before)
                    watcher.complain("the back key on the main menu did not ask the host to quit");
                break;
            }
            case MenuDeviation::Background:
                game.background();
                game.wait(0.5);
                game.foreground();
                break;
        }
        while (watching.frames() < static_cast<size_t>(LookingSeconds * 60)) game.wait(1.0 / 60);
        game.mark("deviated");
        // A touch may be made again while a lock that the deviation set going holds it, and so may one that a lock
        // holds which what it led to set going before the player touched again.
        retrying() = {.allowedUntil = locks.end()};
        const long downsAtGoingOn = game.downs();
        game.afterFrame = [&] {
            runner.tick();
            watcher.frame();
            locks.frame();
            if (game.downs() == downsAtGoingOn) retrying().allowedUntil = locks.end();
        };
        if (look) {
            *look = std::move(watching);
            game.afterFrame = nullptr;
            retrying() = {};
            return watcher.faults();
        }
        if (deviation.kind == MenuDeviation::Tap && shownThere.empty() && !deviation.place.isBlankOnPurpose) {
            if (const auto change = watching.firstDifference(controlOf(fork)))
                watcher.complain(format("a tap at (%.0f, %.0f), where nothing shows, answered: %s",
                                        deviation.place.place.x, deviation.place.place.y, change->c_str()));
        }

        const auto& steps = menuPlaythrough(fork.photos);
        watcher.noteGoingOn();
        try {
            for (size_t step = static_cast<size_t>(fork.step + (fork.stepIsDone ? 1 : 0)); step < steps.size();
                 ++step) {
                if (screenOf(game) == Showing::Level) break;
                playOn(game, steps[step]);
            }
        } catch (const PlayError&) {
            // A level that a tap started ends the branch as well as level 1 does.
            game.waitUntil([] { return !director().isChangingScene(); }, "the fade to end", 2);
            if (screenOf(game) != Showing::Level) throw;
        }
        game.waitUntil([] { return !director().isChangingScene(); }, "the fade into the level to end", 2);
        game.wait(0.5);
        watcher.checkEnd();
    } catch (const PlayError& error) {
        game.mark("stuck");
        watcher.complain(std::string("stuck: ") + error.what());
    }
    game.afterFrame = nullptr;
    retrying() = {};
    return watcher.faults();
}

const Watching& controlOf(const MenuFork& fork) {
    static std::map<std::string, Watching> made;
    const std::string key = describe(fork);
    if (!made.contains(key)) walk({fork, {MenuDeviation::Nothing}}, &made[key]);
    return made.at(key);
}

}  // namespace

const std::vector<MenuStep>& menuPlaythrough(int photos) {
    static std::map<int, std::vector<MenuStep>> built;
    auto& steps = built[photos];
    if (steps.empty()) steps = buildPlaythrough(photos);
    return steps;
}

const char* nameOf(Showing screen) {
    static constexpr std::array Names{"the splash", "the main menu",      "the level story", "level selection",
                                      "the album",  "the language popup", "a level"};
    return Names.at(static_cast<size_t>(screen));
}

const char* nameOf(MenuMoment moment) {
    static constexpr std::array Names{"start", "pulse", "popup opening", "fade closing", "fade opening"};
    return Names.at(static_cast<size_t>(moment));
}

std::string describe(const MenuFork& fork) {
    return format("%d photos, step %d \"%s\", %s (frame %ld) on %s", fork.photos, fork.step,
                  menuPlaythrough(fork.photos).at(fork.step).name.c_str(), nameOf(fork.moment), fork.frame,
                  nameOf(fork.screen));
}

std::string describe(const MenuBranch& branch) {
    const MenuDeviation& deviation = branch.deviation;
    switch (deviation.kind) {
        case MenuDeviation::Tap:
            return describe(branch.fork) + format(", tap %s (%.0f, %.0f)", deviation.place.name,
                                                  deviation.place.place.x, deviation.place.place.y);
        case MenuDeviation::BackKey: return describe(branch.fork) + ", back key";
        case MenuDeviation::Background: return describe(branch.fork) + ", background";
        case MenuDeviation::Nothing: return describe(branch.fork) + ", nothing";
    }
    return describe(branch.fork);
}

std::vector<MenuPlace> placesOn(Showing screen) {
    static const std::vector<MenuPlace> MainMenu{
        {"title", TitlePlace},     {"effects", {70, 799}},        {"rate", {70, 699}}, {"music", {70, 891}},
        {"more games", {70, 986}}, {"share", SharePlace, true},  // under the music button, which answers first
        {"play", {571, 166}},      {"play's anchor", {571, 276}}, {"girl", GirlPlace},
    };
    static const std::vector<MenuPlace> LevelSelection{
        {"home", {85, 1104}},
        {"language", LanguageButtonPlace, true},
        {"album", {90, 824}},
        {"next", {705, 549}},
        {"previous", {70, 549}},
        {"upper level", {372, 757}},
        {"upper level's anchor", {372, 571}},
        {"lower level", {372, 375}},
        {"lower level's anchor", {372, 189}},
    };
    static const std::vector<MenuPlace> Story{
        {"skip", {708, 1094}},
        {"story", {384, 700}},
        {"story text", {384, 160}},
    };
    static const std::vector<MenuPlace> Album{
        {"album back", {60, 1094}},     {"album next", {697, 544}}, {"album previous", {68, 544}},
        {"album counter", {388, 1104}}, {"photo", {384, 540}},
    };
    static const std::vector<MenuPlace> Languages = [] {
        std::vector<MenuPlace> places{{"language close", {675, 850}}, {"between the languages", {280, 655}}};
        static constexpr std::array<const char*, 11> Names{"Chinese", "French", "German",   "Spanish",
                                                           "Russian", "Korean", "Japanese", "Dutch",
                                                           "Arabic",  "Hindi",  "English"};
        for (int button = 0; button < 11; ++button)
            places.push_back({Names.at(button),
                              {180 + 200.F * (button % 3), std::array{740.F, 570.F, 400.F, 240.F}.at(button / 3)}});
        return places;
    }();
    const auto with = [](std::vector<MenuPlace> places, const std::vector<MenuPlace>& beneath) {
        places.insert(places.end(), beneath.begin(), beneath.end());
        return places;
    };
    switch (screen) {
        case Showing::Splash:
        case Showing::MainMenu: return MainMenu;
        case Showing::LevelStory: return with(Story, LevelSelection);
        case Showing::LevelSelection: return LevelSelection;
        case Showing::Album: return with(Album, LevelSelection);
        case Showing::Languages: return with(Languages, LevelSelection);
        case Showing::Level: return {};
    }
    return {};
}

std::vector<MenuFork> findMenuForks(int photos) {
    FreshGame fresh(photos);
    Driver& game = *fresh;
    StepRunner<MenuStep> runner(menuPlaythrough(photos));
    std::vector<MenuFork> forks;
    struct Seen {
        long lifts = 0;
        bool popup = false;
        bool changing = false;
        std::map<MenuMoment, long> at;
        long lastLift = -1;
        std::vector<Showing> screens;
    } seen;
    int step = -1;
    const auto closeStep = [&] {
        if (step < 0) return;
        const auto screenAt = [&](long frame) {
            return seen.screens.at(std::min(static_cast<size_t>(frame), seen.screens.size() - 1));
        };
        forks.push_back({photos, step, MenuMoment::StepStart, 0, false, screenAt(0)});
        for (const auto& [moment, frame] : seen.at) {
            if (frame < static_cast<long>(seen.screens.size()))
                forks.push_back(
                    {photos, step, moment, frame, seen.lastLift >= 0 && frame > seen.lastLift, screenAt(frame)});
        }
    };
    game.afterFrame = [&] {
        runner.tick();
        if (runner.step() != step) {
            closeStep();
            step = runner.step();
            seen.at.clear();
            seen.lastLift = -1;
            // The step begins before its first frame.
            seen.screens.assign(1, seen.screens.empty() ? Showing::Splash : seen.screens.back());
        }
        const long frame = runner.frameInStep();
        seen.screens.resize(static_cast<size_t>(frame), seen.screens.back());
        seen.screens.push_back(screenOf(game));
        if (game.lifts() != seen.lifts) {
            if (seen.lastLift < 0) seen.at.try_emplace(MenuMoment::Pulse, frame + PulseFrames);
            seen.lastLift = frame;
        }
        seen.lifts = game.lifts();
        if (hasPopup() && !seen.popup) seen.at.try_emplace(MenuMoment::PopupOpening, frame + PopupFrames);
        seen.popup = hasPopup();
        const bool changing = director().isChangingScene();
        if (changing && !seen.changing) {
            seen.at.try_emplace(MenuMoment::FadeClosing, frame + FadeFrames);
            seen.at.try_emplace(MenuMoment::FadeOpening, frame + SwappedFrames);
        }
        seen.changing = changing;
    };
    runner.playFrom(game, 0);
    closeStep();
    game.afterFrame = nullptr;
    // A fork inside the level is no longer the menus'.
    std::erase_if(forks, [](const MenuFork& fork) { return fork.screen == Showing::Level; });
    return forks;
}

std::vector<MenuBranch> menuBranchesAt(const MenuFork& fork) {
    std::vector<MenuBranch> branches;
    for (const MenuPlace& place : placesOn(fork.screen)) branches.push_back({fork, {MenuDeviation::Tap, place}});
    branches.push_back({fork, {MenuDeviation::BackKey}});
    branches.push_back({fork, {MenuDeviation::Background}});
    return branches;
}

std::vector<std::string> walkMenuBranch(const MenuBranch& branch) {
    // Made first, for there is one game at a time.
    if (branch.deviation.kind == MenuDeviation::Tap) controlOf(branch.fork);
    return walk(branch, nullptr);
}

}  // namespace seaglow
