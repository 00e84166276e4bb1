#pragma once

#include "StageNames.h"

namespace seaglow {

/// The title picture, for the first second.
class SplashScreen : public Layer, public Creatable<SplashScreen> {
public:
    SplashScreen();

private:
    void RunMyScene();
};

}  // namespace seaglow
