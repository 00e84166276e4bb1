/*
 * Builds the services as one set and hands them out through free functions that follow a single
 * pointer. The pointer is set only once the whole set is built, and the functions don't test it,
 * so neither a service's constructor nor code that runs after the stage has gone may call them.
 */
#include "Stage.h"

#include <optional>

#include "audio/Audio.h"
#include "input/Device.h"
#include "input/Input.h"
#include "render/Fonts.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "storage/Files.h"
#include "storage/Log.h"
#include "storage/Store.h"

namespace stage {

// In this order, whatever holds GL objects goes before the director's view does.
struct Stage::Services {
    Services(const std::filesystem::path& assetFolder, const std::filesystem::path& writableFolder, Device& device)
        : device(device), files(assetFolder, writableFolder), store(writableFolder / "store.json") {}

    Device& device;
    Files files;
    Store store;
    Director director;
    Audio audio;
    Input input;
    Fonts fonts;
    TextureCache textures;
    std::optional<Renderer> renderer;  // made on first use, when there is a view
};

namespace {
Stage::Services* current = nullptr;
}

Stage::Stage(const std::filesystem::path& assetFolder, const std::filesystem::path& writableFolder, Device& device) {
    forgetReports();
    // Comes before the services are built, and so before the store in the same folder is set up.
    removeStaleTemporaryFiles(writableFolder);
    services_ = std::make_unique<Services>(assetFolder, writableFolder, device);
    current = services_.get();
}

Stage::~Stage() {
    // Clearing comes first, while all services still live and the pointer is valid, so that what
    // goes with the scenes can still reach them.
    services_->director.clear();
    services_.reset();
    current = nullptr;
}

Device& device() { return current->device; }
Files& files() { return current->files; }
Store& store() { return current->store; }
Director& director() { return current->director; }
Audio& audio() { return current->audio; }
Input& input() { return current->input; }
Fonts& fonts() { return current->fonts; }
TextureCache& textures() { return current->textures; }
// The first call makes the renderer and so needs the director's view to be set; later calls return
// the same one.
Renderer& renderer() { return current->renderer ? *current->renderer : current->renderer.emplace(); }

}  // namespace stage
