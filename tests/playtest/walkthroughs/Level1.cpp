#include "Walkthroughs.h"

namespace seaglow {

void playLevel1(Driver& game) { hearStory(game); }

}  // namespace seaglow
