#pragma once

#include <filesystem>
#include <map>

#include "render/Texture.h"

namespace stage {

/// Pictures by file name, and sprite frames by a name given to them.
class TextureCache {
public:
    TextureCache();

    /// Never null: a file that can't be read is reported and gives an empty picture.
    std::shared_ptr<Texture> get(const std::string& file);
    /// A picture that the game wrote itself, outside the asset folder, by its path. Past the cache, so the texture goes
    /// with its last user. Never null, as with get().
    static std::shared_ptr<Texture> load(const std::filesystem::path& file);

    /// Frees the textures that nothing else holds. Every change of scene does this.
    void dropUnused();
    /// Gives the memory that the heap keeps free back to the system, once after dropUnused(). The director calls it
    /// after it has drawn a frame, as the GL driver lets go of deleted textures only when it draws again.
    void releaseFreedMemory();
    /// Forgets all textures. Those in use stay with their users.
    void clear() { textures_.clear(); }

    void addFrame(const std::string& name, SpriteFrame frame) { frames_[name] = std::move(frame); }
    /// Null if there is none of that name.
    const SpriteFrame* frame(const std::string& name) const;

private:
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, SpriteFrame> frames_;
    bool memoryToRelease_ = false;
};

TextureCache& textures();

}  // namespace stage
