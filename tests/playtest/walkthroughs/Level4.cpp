#include "Walkthroughs.h"

namespace seaglow {

void playLevel4(Driver& game) { hearStory(game); }

}  // namespace seaglow
