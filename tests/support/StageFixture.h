/*
 * Gives a test a whole stage with no window, sound card or game assets. The constructor puts a
 * Stage over a temporary folder, takes the places of host, device and report sink itself, and
 * starts an empty scene. A test then writes its assets, adds nodes, moves the clock with `frames`
 * or `pass`, and either reads pixels back through `look` or examines what has gathered in `notes`,
 * `reports` and `hostCalls`. The director, store, host, sink and random seed are reached through
 * global functions, so the constructor sets them anew and the destructor unhooks whatever points
 * into the fixture.
 */
#pragma once

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>

#include "Host.h"
#include "Stage.h"
#include "TemporaryFolder.h"
#include "Toolkit.h"
#include "input/Device.h"
#include "render/RenderTexture.h"
#include "render/View.h"
#include "storage/Files.h"
#include "storage/Store.h"

namespace seaglow {

MATCHER_P(IsAt, place, format("is at (%g, %g)", place.x, place.y)) {
    *result_listener << format("(%g, %g)", arg.x, arg.y);
    // The distance counts both axes together: 0.008 off in x and 0.008 in y make about 0.011,
    // which fails.
    return glm::distance(arg, place) < 0.01F;
}

/// Within what rounding does to a channel.
MATCHER_P(LooksLike, colour, format("looks like %d %d %d %d", colour.r, colour.g, colour.b, colour.a)) {
    *result_listener << format("%d %d %d %d", arg.r, arg.g, arg.b, arg.a);
    // Taking the channels as int keeps the difference signed, so that 0 and 255 lie 255 apart and
    // don't wrap round.
    const auto close = [](int one, int other) { return std::abs(one - other) <= 2; };
    return close(arg.r, colour.r) && close(arg.g, colour.g) && close(arg.b, colour.b) && close(arg.a, colour.a);
}

/// A stage without the game: an empty scene of 768 × 1024 runs off screen, and the test makes the assets it needs.
class StageFixture : public testing::Test, private Host, private Device {
protected:
    using Texts = std::vector<std::string>;

    static constexpr Colour Red{255, 0, 0};
    static constexpr Colour Green{0, 255, 0};
    static constexpr Colour Blue{0, 0, 255};

    // The asset folder has to exist before tests write to it, since a file stream creates no
    // folders. Sink and host are in place before the stage is built, so that what it reports or
    // asks from then on arrives here. The fixed seed gives every test the same random numbers.
    StageFixture() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        create_directory(assetPath(""));
        setReportSink([this](Report kind, const std::string& text) { reports[kind].push_back(text); });
        setHost(this);
        seedRandom(1);
        // The cast is made here because Device is a private base: inside `emplace` the conversion
        // from the fixture would not be accessible.
        stage_.emplace(assetPath(""), folder_.path() / "saves", static_cast<Device&>(*this));
        director().setView(std::make_unique<View>("test", 60, 100, GlAttributes{}, View::Kind::OffScreen));
        director().setDesignSize({768, 1024});
        director().replaceScene(std::make_unique<Scene>());
    }

    // The stage ends while host and sink are still set, because both lead into this object and may
    // be used while it closes. They are cleared afterwards, or the next user would call into a
    // fixture that is gone.
    ~StageFixture() override {
        mydata = {};
        stage_.reset();
        setHost(nullptr);
        setReportSink(nullptr);
        // The environment belongs to the process, so a driver chosen by one test would otherwise
        // carry over to the next.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // The scene and the clock.

    static Scene& scene() { return *director().runningScene(); }

    template <class T = Node, class... Arguments>
    static T* add(Arguments&&... arguments) {
        // The scene owns the node. The returned pointer holds until the node is removed or its
        // scene is destroyed.
        return scene().addChild(std::make_unique<T>(std::forward<Arguments>(arguments)...));
    }

    static void frames(long count) {
        for (; count > 0; --count) director().step();
    }
    // Sixty steps make a second, rounded to the nearest: 0.75 is 45 steps and 0.01 is 1.
    static void pass(double seconds) { frames(std::lround(seconds * 60)); }

    /// A step that writes a word into `notes`.
    Action note(std::string word) {
        // The closure owns the word and copies it at each run, so the action may run late or
        // repeatedly.
        return call([this, word = std::move(word)] { notes.push_back(word); });
    }

    // Drawing.

    /// The lower left corner of the running scene, one pixel a unit.
    static Image look(int width, int height) {
        // The scene is drawn afresh at each call, so a change shows without a step of the clock.
        // `pixel` relies on rows counting from the top: for (5, 25) it draws 6 by 26 pixels and
        // reads the top row.
        RenderTexture canvas(width, height);
        canvas.render(scene());
        return canvas.read();
    }
    /// With y up.
    static Colour pixel(int x, int y) { return look(x + 1, y + 1).at(x, 0); }

    /// A sprite with its lower left corner at the origin.
    template <class Picture>
    static Sprite* addInCorner(Picture picture) {
        auto* sprite = add<Sprite>(std::move(picture));
        sprite->setAnchor({0, 0});
        return sprite;
    }

    // Assets.

    std::filesystem::path assetPath(const std::string& name) const { return folder_.path() / "assets" / name; }

    void writeAsset(const std::string& name, const std::string& content) const {
        // Binary mode keeps the zero bytes and line ends of a sound as they are. The stream is a
        // temporary, so the file is closed and complete when the method returns.
        std::ofstream(assetPath(name), std::ios::binary) << content;
    }

    void writePicture(const std::string& name, Colour colour, int width = 10, int height = 10) const {
        Image{width, height, std::vector(static_cast<size_t>(width) * height, colour)}.savePng(assetPath(name));
    }

    /// An MP3 of five seconds' silence that notes its own length, as the built ones do.
    void writeSound(const std::string& name) const {
        // The first frame carries the tag instead of sound, so the tag counts 191 frames, but its
        // byte count covers all 192: 80064.
        constexpr int FrameBytes = 417;
        constexpr int Frames = 192;
        std::string sound;
        for (int i = 0; i < Frames; ++i) sound += "\xff\xfb\x90\x64" + std::string(FrameBytes - 4, '\0');
        std::string tag = "Xing";
        for (const int word : {3, Frames - 1, Frames * FrameBytes}) {
            // Highest byte first: 80064 becomes 00 01 38 C0.
            for (const int shift : {24, 16, 8, 0}) tag += static_cast<char>(word >> shift);
        }
        // The tag's 16 bytes overwrite zeros within the first frame, so neither the file's length
        // nor the frames after it shift.
        writeAsset(name, sound.replace(36, tag.size(), tag));
    }

    /// One emitter of red squares, with further keys and their values.
    void writeParticles(const std::string& name, const std::map<std::string, std::string>& keys) const {
        // The values go in unescaped and as strings, numbers too, so they must not contain markup.
        // The picture's name is the same for all emitters.
        writePicture("particle.png", Red);
        std::string emitter = "<key>picture</key><string>particle.png</string>";
        for (const auto& [key, value] : keys) {
            emitter += format("<key>%s</key><string>%s</string>", key.c_str(), value.c_str());
        }
        writeAsset(name, "<plist><dict><key>emitters</key><array><dict>" + emitter + "</dict></array></dict></plist>");
    }

    /// NAME.json and NAME.atlas: a red square on the root, and another on a hand 20 to its right that can turn green.
    void writeSkeleton(const std::string& name) const {
        // The left half is red and the right half green, as the atlas below divides it. Skeletons
        // written by the same test share this page.
        Image page{20, 10, {}};
        for (int i = 0; i < 200; ++i) page.pixels.push_back(i % 20 < 10 ? Red : Green);
        page.savePng(assetPath("page.png"));
        writeAsset(name + ".atlas",
                   R"({"page": "page.png", "regions": {"red": [0, 0, 10, 10], "green": [10, 0, 10, 10]}})");
        // At rest the body covers x 0 to 10 and the glove 20 to 30, so pixel (25, 5) tests the
        // glove. "Lift" raises the hand by 40 in a second, which brings the glove's middle to (25,
        // 45), and swaps its part halfway. "TurnOnTap" has its keys at time 0, so its pose is
        // reached at once.
        writeAsset(name + ".json", R"({
            "bones": [{"name": "root", "parent": null, "at": [0, 0]}, {"name": "hand", "parent": "root", "at": [20, 0]}],
            "slots": [
                {"name": "body", "bone": "root", "alpha": 1, "attachments": {"red": [5, 5]}, "show": "red"},
                {"name": "glove_1", "bone": "hand", "alpha": 1, "attachments": {"red": [5, 5], "green": [5, 5]},
                 "show": "red"},
                {"name": "glove_2", "bone": "hand", "alpha": 1, "attachments": {}, "show": null}],
            "animations": {
                "Idle": {"duration": 1, "bones": {}, "slots": {}},
                "Lift": {"duration": 1, "bones": {"hand": {"move": [[0, 0, 0], [1, 0, 40]]}},
                         "slots": {"glove_1": [[0.5, "green"]]}},
                "TurnOnTap": {"duration": 0.5, "bones": {"root": {"rotate": [[0, 90]], "scale": [[0, 2, 2]]}},
                              "slots": {}}}})");
    }

    Texts notes;
    // In order of arrival within each kind, from the fixture's construction on.
    std::map<Report, Texts> reports;
    /// The methods called. The host has none of them.
    Texts hostCalls;
    // Handed out anew at each request, so a test can change it while the stage runs.
    std::string deviceLanguage = "en";

private:
    bool callStatic(const HostCall& call) override {
        hostCalls.push_back(call.method);
        return false;
    }
    std::optional<int> callOnResult(const HostCall&, const std::string& method, const std::string&) override {
        hostCalls.push_back(method);
        return std::nullopt;
    }
    std::string languageCode() override { return deviceLanguage; }
    void openUrl(const std::string&) override {}
    void showMessage(const std::string&, const std::string&) override {}

    // Declared before the stage, and so destroyed after it: the stage's files keep their folder
    // for as long as it lives.
    TemporaryFolder folder_;
    std::optional<Stage> stage_;
};

}  // namespace seaglow
