#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>

#include "AppDelegate.h"
#include "Host.h"
#include "Stage.h"
#include "StageNames.h"
#include "TemporaryFolder.h"
#include "skeleton/Skeleton.h"

namespace seaglow {

/// The visible board, in the coordinates that the levels' code uses. So are all places here.
inline constexpr Rect Board{0, -128, 768, 1280};

Vec2 boardToWorld(Vec2 place);
Vec2 worldToBoard(Vec2 place);

/// Something that a player waited for did not happen.
class PlayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct DriverOptions {
    /// Opened in place of the splash; 0 for none.
    int level = 0;
    unsigned seed = 1;
    /// Empty for a fresh temporary folder.
    std::filesystem::path saveFolder = {};
    /// Empty for the built ones.
    std::filesystem::path assets = {};
    std::string language = "en";
};

/// Runs the real game off screen on a simulated clock, as a player who can touch, look and listen. There is one at a
/// time; making another afterwards on the same save folder is a restart.
class Driver {
public:
    struct Event {
        double time;
        std::string kind;  // scene, sound, music, host, log or missing
        std::string name;
        std::vector<HostCall::Argument> arguments = {};
    };

    /// A sprite, button, progress bar or label that can be seen.
    struct Shown {
        std::string name;  // its file or text
        Rect box;
        int opacity;
        Node* node;  // good until the next frame
    };

    struct FrameCost {
        double milliseconds;
        double floorMilliseconds;  // of one full-window picture
    };

    explicit Driver(const DriverOptions& options = {});
    ~Driver();

    // Acting. Each event is followed by one frame.

    void wait(double seconds);
    void down(Vec2 place, int finger = 0);
    void move(Vec2 place, int finger = 0);
    void up(int finger = 0);
    void tap(Vec2 place, int finger = 0);
    void drag(Vec2 from, Vec2 to, double seconds, int finger = 0);
    /// Moves a finger that is down, once a frame.
    void slide(Vec2 from, Vec2 to, double seconds, int finger = 0);
    void back();
    void accel(const Acceleration& acceleration);
    void background();
    void foreground();
    /// Replaces the running scene at once.
    void openLevel(int level);

    // Acting on what is seen. These throw PlayError.

    void waitUntil(const std::function<bool()>& condition, const std::string& what, double seconds = 30);
    void waitFor(const std::string& name, double seconds = 30);
    void waitForScene(const std::string& name, double seconds = 30);
    /// The centre of the topmost picture or text of that name.
    Vec2 placeOf(const std::string& name) const;
    /// Waits until it shows at full opacity, as a popup's button does once it answers, and taps it.
    void tapWhenReady(const std::string& name);

    // Looking and listening.

    double time() const;
    /// The class of the running scene's layer. During a transition it is still the outgoing one.
    const std::string& scene() const { return scene_; }
    template <class T>
    T* layer() const {
        return dynamic_cast<T*>(director().runningScene()->children().front().get());
    }
    /// In drawing order.
    std::vector<Shown> nodes() const;
    /// The topmost of that name that is not fully transparent.
    std::optional<Shown> find(const std::string& name) const { return topmostIn(nodes(), name); }
    /// The same in what nodes() gave, for one who looks at a moment several times.
    static std::optional<Shown> topmostIn(const std::vector<Shown>& shown, const std::string& name);
    bool sees(const std::string& name) const { return find(name).has_value(); }
    /// The biggest one; null if there is none.
    Skeleton* skeleton() const;
    Vec2 bonePlace(const std::string& bone) const;
    /// 768 × 1280.
    Image screenshot() const;
    bool shot(const std::filesystem::path& file) const;
    /// Saves a screenshot into the folder $SEAGLOW_SHOTS, if that is set. Playthroughs mark each step with it.
    void mark(const std::string& step);
    /// Steps and draws; gives the medians.
    FrameCost frames(int count);
    /// The median milliseconds that drawing the present moment takes.
    static double drawingCost(int count);
    /// The fastest of `count` drawings of the present moment, and of as many clearings and drawings of one
    /// full-window picture, in milliseconds. On a busy machine the fastest of a few is the steadiest figure.
    FrameCost fastestDrawing(int count) const;

    /// Whether a finger is on the screen.
    bool isDown(int finger = 0) const { return fingers_.contains(finger); }
    /// Every finger lifted so far.
    long lifts() const { return lifts_; }
    /// Every finger put down so far, and where the last one went.
    long downs() const { return downs_; }
    Vec2 lastDown() const { return lastDown_; }
    /// When the last finger came down; before the first, -1.
    double lastDownAt() const { return lastDownAt_; }
    /// Every shake of the device so far.
    long shakes() const { return shakes_; }
    /// Every press of the back key so far.
    long backs() const { return backs_; }

    const std::vector<Event>& events() const { return events_; }
    void clearEvents() { events_.clear(); }
    std::vector<std::string> names(const std::string& kind) const;
    int count(const std::string& kind, const std::string& name) const;
    bool heard(const std::string& sound) const { return count("sound", sound) > 0; }
    /// Those of `sounds` that were played, in the order of their playing and as often.
    std::vector<std::string> heardAmong(const std::vector<std::string>& sounds) const;
    const std::filesystem::path& saveFolder() const { return saveFolder_; }
    std::filesystem::path galleryFolder() const { return saveFolder_ / "gallery"; }

    /// Called after every frame. It may throw, to break off a playthrough.
    std::function<void()> afterFrame;
    /// Steps the game by a frame, in every frame. Another may wrap the step to look at it.
    std::function<void()> stepGame = [] { director().step(); };

private:
    class RecordingHost;

    void frame();
    void noteScene();
    double floorCost(int count, double (*measure)(int, std::function<void()>)) const;
    void record(const std::string& kind, const std::string& name, std::vector<HostCall::Argument> arguments = {});

    TemporaryFolder scratch_;
    std::filesystem::path saveFolder_;
    std::vector<Event> events_;
    long frame_ = 0;
    std::set<int> fingers_;
    long lifts_ = 0;
    long downs_ = 0;
    Vec2 lastDown_ = {};
    double lastDownAt_ = -1;
    long shakes_ = 0;
    long backs_ = 0;
    int marks_ = 0;
    std::string scene_;
    Handle<Scene> announcedScene_;
    std::unique_ptr<RecordingHost> host_;
    std::optional<Stage> stage_;
    std::optional<AppDelegate> app_;
};

}  // namespace seaglow
