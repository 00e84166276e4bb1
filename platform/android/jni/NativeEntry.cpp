#include <jni.h>

#include "AppDelegate.h"
#include "JniHost.h"
#include "Stage.h"
#include "storage/Log.h"

namespace seaglow {
namespace {

/// The game in a JVM. It has no view yet: that comes with launching. Before it loads the library, the host names the
/// game's two folders in the system properties "seaglow.assets" and "seaglow.saves".
class Game {
public:
    explicit Game(JavaVM& machine)
        : host_(machine),
          stage_(host_.property("seaglow.assets", "assets"), host_.property("seaglow.saves", "saves"), host_) {
        setHost(&host_);
    }
    ~Game() { setHost(nullptr); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

private:
    JniHost host_;
    stage::Stage stage_;
    AppDelegate app_;
};

}  // namespace
}  // namespace seaglow

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* machine, void* /*reserved*/) {
    stage::logDebug("main: the game's library is loaded");
    static seaglow::Game game(*machine);  // until the process ends
    return JNI_VERSION_1_6;
}
