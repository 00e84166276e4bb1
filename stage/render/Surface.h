#pragma once

#include <SDL.h>

#include <memory>

// For the sources of this folder only.

namespace stage {

struct FreeSurface {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

}  // namespace stage
