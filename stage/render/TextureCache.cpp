#include "render/TextureCache.h"

#include <malloc.h>

#include <utility>

#include "storage/Files.h"
#include "storage/Log.h"

namespace stage {
namespace {

std::shared_ptr<Texture> textureOf(const std::string& name, const std::optional<std::filesystem::path>& path) {
    if (path) {
        if (const auto size = Image::measurePng(*path)) return std::make_shared<Texture>(name, *path, *size);
        reportMissing(name, "it is not a whole PNG picture");
    }
    return std::make_shared<Texture>(name);
}

}  // namespace

TextureCache::TextureCache() {
#ifdef __GLIBC__
    // Otherwise each decoding thread gets a heap of its own, and every one of them keeps its largest picture's memory.
    mallopt(M_ARENA_MAX, 1);
#endif
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    auto& texture = textures_[file];
    if (!texture) texture = textureOf(file, files().findAsset(file));
    return texture;
}

std::shared_ptr<Texture> TextureCache::load(const std::filesystem::path& file) {
    std::error_code ignored;
    if (is_regular_file(file, ignored)) return textureOf(file.string(), file);
    reportMissing(file.string(), "there is no such file");
    return std::make_shared<Texture>(file.string());
}

void TextureCache::dropUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second.use_count() == 1; });
    memoryToRelease_ = true;
}

void TextureCache::releaseFreedMemory() {
    if (!std::exchange(memoryToRelease_, false)) return;
#ifdef __GLIBC__
    malloc_trim(0);  // gives the gaps that pictures leave in the heap back to the system
#endif
}

const SpriteFrame* TextureCache::frame(const std::string& name) const {
    const auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : &found->second;
}

}  // namespace stage
