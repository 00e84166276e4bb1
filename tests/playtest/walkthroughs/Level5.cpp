#include "Walkthroughs.h"

namespace seaglow {

void playLevel5(Driver& game) { hearStory(game); }

}  // namespace seaglow
