#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <span>

#include "scene/Geometry.h"

// For the sources of this folder only.

namespace stage {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

/// A PNG as premultiplied Colours; null if it can't be decoded. Safe on any thread.
Surface decodePng(const std::filesystem::path& path);

/// Of a surface from decodePng(), whose rows have no padding.
inline std::span<Colour> pixelsOf(const SDL_Surface& surface) {
    return {static_cast<Colour*>(surface.pixels), static_cast<size_t>(surface.w) * surface.h};
}

}  // namespace stage
