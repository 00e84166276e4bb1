#include "Walkthroughs.h"

namespace seaglow {

void playLevel2(Driver& game) { hearStory(game); }

}  // namespace seaglow
