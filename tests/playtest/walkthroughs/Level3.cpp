#include "Walkthroughs.h"

namespace seaglow {

void playLevel3(Driver& game) { hearStory(game); }

}  // namespace seaglow
