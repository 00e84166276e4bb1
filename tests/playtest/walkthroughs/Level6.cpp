#include "Walkthroughs.h"

namespace seaglow {

void playLevel6(Driver& game) { hearStory(game); }

}  // namespace seaglow
