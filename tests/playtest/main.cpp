// Plays the game from a script, and prints what happens as one JSON object a line. tests/README.md has the commands.

#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Driver.h"
#include "IdleDirector.h"
#include "LevelScreen.h"
#include "storage/Store.h"

using namespace seaglow;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* Usage = "playtest [--save-dir DIR] [--seed N] [--level N] [--assets DIR] [SCRIPT]";

using BadCommand = std::invalid_argument;

/// The arguments of one command.
class Words {
public:
    explicit Words(const std::string& line) : stream_(line) {}

    // Skips blanks first, so spaces at the end of a line don't count as another argument. Asking
    // again at the end gives the same answer.
    bool atEnd() { return (stream_ >> std::ws).eof(); }
    void end() {
        if (!atEnd()) throw BadCommand("too many arguments");
    }
    std::string word() {
        std::string text;
        if (!(stream_ >> text)) throw BadCommand("too few arguments");
        return text;
    }
    // Takes everything left on the line, blanks inside it included, so a file name may hold
    // spaces. atEnd() has already skipped the leading ones, and the trailing ones are cut off
    // here.
    std::string rest() {
        std::string text;
        if (atEnd() || !std::getline(stream_, text)) throw BadCommand("too few arguments");
        return text.substr(0, text.find_last_not_of(" \t\r") + 1);
    }
    template <class Number>
    Number number(double lowest = -1e9, double highest = 1e9) {
        const std::string text = word();
        std::istringstream digits(text);
        Number value{};
        // The whole word must be used up: as an int, "2.5" stops at the point and is refused, as
        // is "12px". The bounds are inclusive.
        if (!(digits >> value) || !digits.eof() || value < lowest || value > highest) {
            throw BadCommand("\"" + text + "\" is not a number that fits here");
        }
        return value;
    }
    double seconds() { return number<double>(0); }
    // Braces evaluate from left to right, so x is read before y. The arguments of an ordinary call
    // have no such fixed order.
    Vec2 place() { return {number<float>(), number<float>()}; }
    /// The optional last argument of a touch.
    int finger() {
        const int finger = atEnd() ? 0 : number<int>();
        // Checked here, before the touch is made, so that a line with a word too many doesn't
        // touch the game.
        end();
        return finger;
    }

private:
    std::istringstream stream_;
};

// Keeps three decimals: 0.016667 becomes 0.017.
double rounded(double value) { return std::round(value * 1000) / 1000; }

template <class Variant>
Json toJson(const Variant& variant) {
    return std::visit([](const auto& value) { return Json(value); }, variant);
}

Json describeNodes(const Driver& game) {
    Json nodes = Json::array();
    for (const auto& [name, box, opacity, node] : game.nodes()) {
        nodes.push_back({{"name", name},
                         {"box", {rounded(box.x), rounded(box.y), rounded(box.width), rounded(box.height)}},
                         {"opacity", opacity}});
    }
    return {{"nodes", nodes}};
}

Json describeSkeleton(const Driver& game) {
    // All three keys are there from the start, so the answer has the same shape when no skeleton
    // shows.
    Json answer{{"slots", Json::object()}, {"bones", Json::object()}, {"animation", ""}};
    const Skeleton* skeleton = game.skeleton();
    if (!skeleton) return answer;
    for (const auto& slot : skeleton->data().slots)
        answer["slots"][slot.name] = rounded(skeleton->slotAlpha(slot.name));
    for (const auto& bone : skeleton->data().bones) {
        const Vec2 place = game.bonePlace(bone.name);
        answer["bones"][bone.name] = {rounded(place.x), rounded(place.y)};
    }
    answer["animation"] = skeleton->currentAnimation(ActingTrack);
    return answer;
}

Json describeStore() {
    Json values = Json::object();
    for (const auto& [key, value] : store().values()) values[key] = toJson(value);
    return {{"store", values}};
}

/// Returns the command's answer.
Json perform(Driver& game, Words& words) {
    const std::string command = words.word();
    Json answer = Json::object();
    if (command == "wait") {
        game.wait(words.seconds());
    } else if (command == "down" || command == "move" || command == "tap") {
        const Vec2 place = words.place();
        const auto touch = command == "down" ? &Driver::down : command == "move" ? &Driver::move : &Driver::tap;
        (game.*touch)(place, words.finger());
    } else if (command == "up") {
        game.up(words.finger());
    } else if (command == "drag") {
        // Read one by one into variables, because each read moves on through the line and the
        // order in which a call's arguments are evaluated is not fixed.
        const Vec2 from = words.place();
        const Vec2 to = words.place();
        const double seconds = words.seconds();
        game.drag(from, to, seconds, words.finger());
    } else if (command == "back") {
        game.back();
    } else if (command == "accel") {
        game.accel({words.number<double>(), words.number<double>(), words.number<double>()});
    } else if (command == "background") {
        game.background();
    } else if (command == "foreground") {
        game.foreground();
    } else if (command == "shot") {
        if (!game.shot(std::filesystem::absolute(words.rest()))) throw BadCommand("the file can't be written");
    } else if (command == "nodes") {
        answer = describeNodes(game);
    } else if (command == "skeleton") {
        answer = describeSkeleton(game);
    } else if (command == "store") {
        answer = describeStore();
    } else if (command == "frames") {
        const auto cost = game.frames(words.number<int>(1));
        answer = {{"ms", rounded(cost.milliseconds)}, {"floor_ms", rounded(cost.floorMilliseconds)}};
    } else {
        throw BadCommand("there is no such command");
    }
    // Catches leftover words for commands that didn't call finger(). By now the command has run:
    // "wait 1 2" waits a second and then fails.
    words.end();
    return answer;
}

void print(double time, const std::string& event, const Json& details) {
    Json line{{"t", rounded(time)}, {"event", event}};
    line.update(details);
    // An indent of -1 keeps the object on one line, as a reader that takes a line at a time needs.
    // Bytes that are not valid UTF-8 are replaced, where the default would throw.
    std::cout << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

void printEvents(Driver& game) {
    for (const Driver::Event& event : game.events()) {
        Json details{{"name", event.name}};
        // A host event has "args" even when it is empty. Other kinds get the key with their first
        // argument, since push_back turns the missing value into an array.
        if (event.kind == "host") details["args"] = Json::array();
        for (const auto& argument : event.arguments) details["args"].push_back(toJson(argument));
        print(event.time, event.kind, details);
    }
    // Without this the next command would print the same events again.
    game.clearEvents();
}

void play(const DriverOptions& options, std::istream& script) {
    Driver game(options);
    // What happened while the game started is printed before the first command is read.
    printEvents(game);
    // Flushes before waiting for the next line, so that a program on the other end of a pipe sees
    // the whole answer before it sends more. The loop also ends if the output fails.
    for (std::string line; std::cout.flush() && std::getline(script, line);) {
        Words words(line);
        // A comment needs its # in the first column; after a blank it would be taken for a
        // command.
        if (words.atEnd() || line.starts_with('#')) continue;
        try {
            const Json answer = perform(game, words);
            // The events come before "done", so whoever reads "done" has seen all that the command
            // caused.
            printEvents(game);
            print(game.time(), "done", answer);
        } catch (const BadCommand& error) {
            // Puts the script's line before the message and gives up the rest of the script.
            throw BadCommand(line + ": " + error.what());
        }
    }
}

void run(const std::vector<std::string>& arguments) {
    DriverOptions options;
    std::ifstream script;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        // Moves the loop's own iterator on to the option's value, so the loop then steps past
        // both. An option without a value ends in the usage text.
        const auto value = [&] { return ++argument == arguments.end() ? throw BadCommand(Usage) : *argument; };
        if (*argument == "--save-dir") {
            options.saveFolder = value();
        } else if (*argument == "--assets") {
            options.assets = value();
        } else if (*argument == "--seed") {
            options.seed = static_cast<unsigned>(Words(value()).number<long>(0, 1e18));
        } else if (*argument == "--level") {
            options.level = Words(value()).number<int>(1, LevelCount);
        } else if (argument->starts_with("--") || script.is_open()) {
            throw BadCommand(Usage);
        } else if (script.open(*argument); !script) {
            throw BadCommand("can't read " + *argument);
        }
    }
    play(options, script.is_open() ? script : std::cin);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        run({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        std::cerr << "playtest: " << error.what() << '\n';
        // Exits with 2 for bad arguments or a bad script, and with 1 for other failures.
        // BadCommand is just another name for std::invalid_argument, so one of those from anywhere
        // in the run also gives 2.
        return dynamic_cast<const BadCommand*>(&error) ? 2 : 1;
    }
    return 0;
}
