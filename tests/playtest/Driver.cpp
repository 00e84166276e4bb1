/*
 * Plays the game in-process on a clock that only counts frames. Acting methods hand an event to
 * the game and then run frame(), which steps the game, notes a change of scene and calls
 * afterFrame. Host calls and the game's reports go into one list of events stamped with time(),
 * which names() and count() read back. For looking, nodes() turns the drawn tree into boxes in
 * board coordinates, the same ones that tap() and drag() take. The host, the report sink and the
 * game's globals belong to the whole process, so construction and destruction keep a strict order.
 */
#include "Driver.h"

#include <cxxabi.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <glm/common.hpp>
#include <limits>

#include "DesktopHost.h"
#include "ExitPopup.h"
#include "Language.h"
#include "LevelScreen.h"
#include "demoClass.h"
#include "render/RenderTexture.h"
#include "render/Renderer.h"
#include "scene/Transition.h"

namespace seaglow {
namespace {

constexpr int FramesPerSecond = 60;

// Takes world y 0 to the board's lower edge at -128. boardToWorld() is its inverse by hand: (-128
// + 128) * TallSqueeze is 0 again. The two agree only as long as TallSqueeze is the reciprocal of
// TallStretch.
const Transform WorldToBoard = makeTransform({0, Board.y}, 0, {1, TallStretch});

// Rounds to the nearest frame: 0.2 s is 12 frames, while 0.008 s is 0.48 of a frame and becomes
// none.
long framesIn(double seconds) { return std::lround(seconds * FramesPerSecond); }

/// A new process would have these; a second game in the same one must be given them.
void resetGlobals() {
    WhichLevel = music = effects = 1;
    LastCompleteLevel = noOfSkipComplete = 0;
    isMainScreen = isFirstTimeLevelScreen = isIphone = IsWellDonePopup = false;
    viewData.clear();
}

std::string classNameOf(const Node& node) {
    // The demangler allocates its result with malloc, so it has to be released with free, not
    // delete.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, nullptr), std::free);
    const std::string qualified = name.get();
    // Cuts "seaglow::Level1" after its last colon, leaving "Level1". For a name without a colon
    // rfind() gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    return qualified.substr(qualified.rfind(':') + 1);
}

template <class Work>
double medianMilliseconds(int count, Work work) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        Renderer::finish();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::ranges::sort(times);
    // With an even count this is the upper of the two middle values: of four times, the third
    // smallest. A count of 0 makes at() throw.
    return times.at(times.size() / 2);
}

double fastestMilliseconds(int count, std::function<void()> work) {
    double fastest = std::numeric_limits<double>::infinity();
    for (int i = 0; i < count; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        Renderer::finish();
        fastest = std::min(fastest,
                           std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return fastest;
}

}  // namespace

Vec2 boardToWorld(Vec2 place) { return {place.x, (place.y - Board.y) * TallSqueeze}; }

Vec2 worldToBoard(Vec2 place) { return apply(WorldToBoard, place); }

/// The desktop host, except that it keeps a record and never reaches outside the save folder.
class Driver::RecordingHost : public DesktopHost {
public:
    RecordingHost(Driver& driver, std::string language)
        : DesktopHost(driver.galleryFolder()), driver_(driver), language_(std::move(language)) {}

    bool callStatic(const HostCall& call) override {
        record(call, call.method);
        return DesktopHost::callStatic(call);
    }
    std::optional<int> callOnResult(const HostCall& getter, const std::string& method,
                                    const std::string& signature) override {
        record(getter, method);
        return DesktopHost::callOnResult(getter, method, signature);
    }
    std::string languageCode() override { return language_; }
    // Unlike the calls above, this and showMessage() are not passed on to DesktopHost; the event
    // is all that comes of them.
    void openUrl(const std::string& url) override { driver_.record("host", "Device.openUrl", {url}); }
    void showMessage(const std::string& title, const std::string& text) override {
        driver_.record("host", "Device.showMessage", {title, text});
    }

private:
    void record(const HostCall& call, const std::string& method) {
        // Shortens "org/vantrel/cpp/AppActivity" to "AppActivity" before the method's name. For
        // callOnResult() that is the method called on the result, while the class and the
        // arguments are the getter's.
        driver_.record("host", call.classPath.substr(call.classPath.rfind('/') + 1) + "." + method, call.arguments);
    }

    Driver& driver_;
    std::string language_;
};

// Members are initialised in the order of their declaration, and that order matters: scratch_ must
// exist before its path is taken, and saveFolder_ must be set before RecordingHost's constructor
// asks for galleryFolder().
Driver::Driver(const DriverOptions& options)
    : saveFolder_(options.saveFolder.empty() ? scratch_.path() : absolute(options.saveFolder)),
      host_(std::make_unique<RecordingHost>(*this, options.language)) {
    // Must come before SDL opens its audio. The final 0 leaves a driver that is already set in the
    // environment as it is.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Set before the stage and the app are made, so that what they report while starting is
    // recorded too.
    setReportSink([this](Report kind, const std::string& text) {
        record(kind == Report::Sound     ? "sound"
               : kind == Report::Music   ? "music"
               : kind == Report::Missing ? "missing"
                                         : "log",
               text);
    });
    setHost(host_.get());
    seedRandom(options.seed);
    resetGlobals();
    stage_.emplace(options.assets.empty() ? SEAGLOW_BUILT_ASSETS : options.assets, saveFolder_, *host_);
    director().setView(std::make_unique<View>("playtest", AppDelegate::FirstWindowWidth, AppDelegate::FirstWindowHeight,
                                              AppDelegate::glContextAttributes(), View::Kind::OffScreen));
    app_.emplace().finishLaunching();
    if (options.level != 0) openLevel(options.level);
    // Does nothing if openLevel() has just announced the same scene.
    noteScene();
}

// The app goes before the stage it runs on. The host and the sink stay in place until both are
// gone, so their last calls and reports still find them; then the globals are cleared, since the
// sink holds this and host_ dies with the members.
Driver::~Driver() {
    app_.reset();
    stage_.reset();
    setHost(nullptr);
    setReportSink(nullptr);
}

void Driver::openLevel(int level) {
    noOfSkipComplete = 0;
    director().clear();
    director().replaceScene(createLevelScene(level));
    noteScene();
}

void Driver::record(const std::string& kind, const std::string& name, std::vector<HostCall::Argument> arguments) {
    events_.push_back({time(), kind, name, std::move(arguments)});
}

// Records a scene once, when it is first seen running. A transition is passed over without
// touching announcedScene_, so the scene that it leads to is announced in the frame in which it
// runs by itself. A missing scene or one without children is recorded with an empty name.
void Driver::noteScene() {
    Scene* running = director().runningScene();
    if (running == announcedScene_.get() || dynamic_cast<Transition*>(running)) return;
    announcedScene_ = running;
    scene_ = !running || running->children().empty() ? "" : classNameOf(*running->children().front());
    record("scene", scene_);
}

void Driver::frame() {
    // Counted before the step, so events within the first frame are stamped 1/60 s, not 0.
    ++frame_;
    stepGame();
    noteScene();
    if (afterFrame) afterFrame();
}

double Driver::time() const { return static_cast<double>(frame_) / FramesPerSecond; }

void Driver::wait(double seconds) {
    for (long i = framesIn(seconds); i > 0; --i) frame();
}

void Driver::down(Vec2 place, int finger) {
    input().touchBegan(finger, boardToWorld(place));
    // The records are brought up to date before frame(), so that afterFrame already sees this
    // finger as down. lastDownAt_ is therefore the time before the frame that handles the touch.
    fingers_.insert(finger);
    ++downs_;
    lastDown_ = place;
    lastDownAt_ = time();
    frame();
}

void Driver::move(Vec2 place, int finger) {
    input().touchMoved(finger, boardToWorld(place));
    frame();
}

void Driver::up(int finger) {
    input().touchEnded(finger);
    // Lifting a finger that is not down still sends the event and takes a frame, but does not
    // count as a lift.
    if (fingers_.erase(finger) > 0) ++lifts_;
    frame();
}

void Driver::tap(Vec2 place, int finger) {
    down(place, finger);
    up(finger);
}

void Driver::slide(Vec2 from, Vec2 to, double seconds, int finger) {
    // At least one move is made, even for 0 seconds, which then jumps straight to the end. In 0.2
    // s there are 12 moves, each a twelfth of the way; they start at i = 1 because the finger is
    // expected to be at `from` already.
    const long steps = std::max(1L, framesIn(seconds));
    for (long i = 1; i <= steps; ++i)
        move(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)), finger);
}

void Driver::drag(Vec2 from, Vec2 to, double seconds, int finger) {
    down(from, finger);
    slide(from, to, seconds, finger);
    up(finger);
}

void Driver::back() {
    input().keyReleased(Key::Back);
    ++backs_;
    frame();
}

void Driver::accel(const Acceleration& acceleration) {
    input().accelerated(acceleration);
    ++shakes_;
    frame();
}

void Driver::background() {
    app_->enterBackground();
    frame();
}

void Driver::foreground() {
    app_->enterForeground();
    frame();
}

void Driver::waitUntil(const std::function<bool()>& condition, const std::string& what, double seconds) {
    // The condition is looked at before the first frame and once more after the last. With 0
    // seconds it gets one look and no frame passes.
    for (long left = framesIn(seconds); !condition(); --left) {
        if (left <= 0)
            throw PlayError(format("at %.1f s in %s, still waiting for %s", time(), scene_.c_str(), what.c_str()));
        frame();
    }
}

void Driver::waitFor(const std::string& name, double seconds) {
    waitUntil([&] { return sees(name); }, name, seconds);
}

void Driver::waitForScene(const std::string& name, double seconds) {
    waitUntil([&] { return scene_ == name; }, "the scene " + name, seconds);
}

Vec2 Driver::placeOf(const std::string& name) const {
    const auto shown = find(name);
    if (!shown) throw PlayError(format("at %.1f s in %s, %s is not to be seen", time(), scene_.c_str(), name.c_str()));
    return shown->box.centre();
}

void Driver::tapWhenReady(const std::string& name) {
    // Looks the node up afresh at each try, because the pointer in Shown lasts only until the next
    // frame.
    const auto isReady = [&] {
        const auto shown = find(name);
        // A caption's button is its parent.
        return shown && shown->opacity == 255 && shown->node->parent()->opacity() == 255 &&
               !director().isChangingScene();
    };
    waitUntil(isReady, name + " to be ready");
    tap(placeOf(name));
}

std::vector<Driver::Shown> Driver::nodes() const {
    std::vector<Shown> shown;
    for (const auto& [node, toWorld] : inDrawingOrder(*director().runningScene())) {
        const auto* sprite = dynamic_cast<Sprite*>(node);
        const auto* label = dynamic_cast<Label*>(node);
        if (!sprite && !label) continue;
        const Rect box = apply(WorldToBoard * toWorld, Rect{0, 0, node->size().width, node->size().height});
        // Drops nodes with no area and those wholly off the board; one that is partly on it stays.
        // Fully transparent nodes stay too, so callers who care must check the opacity.
        if (box.width <= 0 || box.height <= 0 || !box.overlaps(Board)) continue;
        shown.push_back({sprite ? sprite->picture() : label->text(), box, node->opacity(), node});
    }
    return shown;
}

std::optional<Driver::Shown> Driver::topmostIn(const std::vector<Shown>& shown, const std::string& name) {
    // Searches from the back, since what is drawn last lies on top.
    const auto found = std::ranges::find_if(
        shown.rbegin(), shown.rend(), [&](const Shown& thing) { return thing.name == name && thing.opacity > 0; });
    return found == shown.rend() ? std::nullopt : std::optional(*found);
}

Skeleton* Driver::skeleton() const {
    Skeleton* biggest = nullptr;
    // One that is shrunk away for a while still wins over another such, by having more to show.
    const auto bulk = [](const Skeleton* skeleton) {
        // Pairs compare by area first, and the number of slots decides only between equal areas,
        // such as two of 0. On a full tie the one drawn earlier is kept.
        return std::pair{skeleton->box().width * skeleton->box().height, skeleton->data().slots.size()};
    };
    for (const PlacedNode& placed : inDrawingOrder(*director().runningScene(), HiddenNodes::Include)) {
        auto* skeleton = dynamic_cast<Skeleton*>(placed.node);
        if (skeleton && (!biggest || bulk(skeleton) > bulk(biggest))) biggest = skeleton;
    }
    return biggest;
}

// The scene must have a skeleton. The bone's place goes from the figure's own space to the world
// and from there to the board.
Vec2 Driver::bonePlace(const std::string& bone) const {
    const Skeleton* figure = skeleton();
    return worldToBoard(figure->toWorld(figure->bonePosition(bone)));
}

Image Driver::screenshot() const {
    RenderTexture window(static_cast<int>(Board.width), static_cast<int>(Board.height));
    window.render(*director().runningScene(), windowSize(), Black);
    return window.read();
}

bool Driver::shot(const std::filesystem::path& file) const { return screenshot().savePng(file, Image::Alpha::Drop); }

void Driver::mark(const std::string& step) {
    // The number goes up only when a picture is taken; its three digits keep the files in playing
    // order when sorted by name.
    if (const char* folder = std::getenv("SEAGLOW_SHOTS"))
        shot(format("%s/%03d %s.png", folder, ++marks_, step.c_str()));
}

Driver::FrameCost Driver::frames(int count) {
    const double cost = medianMilliseconds(count, [this] {
        frame();
        director().draw();
    });
    // The template is instantiated for std::function so that it has the type floorCost() takes.
    // Cost and floor are thus measured by the same statistic and can be compared.
    return {cost, floorCost(count, medianMilliseconds<std::function<void()>>)};
}

double Driver::floorCost(int count, double (*measure)(int, std::function<void()>)) const {
    // One pixel short of opaque, so that it is blended as any sprite is.
    Image pixels = screenshot();
    pixels.pixels.front() = Transparent;
    Sprite picture(std::make_shared<Texture>(pixels));
    picture.setAnchor({0, 0});
    return measure(count, [&] {
        renderer().begin(director().view()->picture(), picture.size(), Black);
        renderer().drawTree(picture);
        renderer().end();
    });
}

Driver::FrameCost Driver::fastestDrawing(int count) const {
    const double cost = fastestMilliseconds(count, [] { director().draw(); });
    return {cost, floorCost(count, fastestMilliseconds)};
}

double Driver::drawingCost(int count) {
    return medianMilliseconds(count, [] { director().draw(); });
}

std::vector<std::string> Driver::names(const std::string& kind) const {
    std::vector<std::string> found;
    for (const Event& event : events_) {
        if (event.kind == kind) found.push_back(event.name);
    }
    return found;
}

std::vector<std::string> Driver::heardAmong(const std::vector<std::string>& sounds) const {
    auto played = names("sound");
    // Filtering the played sounds, not the wanted ones, keeps their order and repeats; naming a
    // sound twice in `sounds` changes nothing.
    std::erase_if(played, [&](const std::string& sound) { return std::ranges::count(sounds, sound) == 0; });
    return played;
}

int Driver::count(const std::string& kind, const std::string& name) const {
    return static_cast<int>(
        std::ranges::count_if(events_, [&](const Event& event) { return event.kind == kind && event.name == name; }));
}

}  // namespace seaglow
