// The macaw: the dove's flight in the macaw's colours. Main thread only.
#pragma once

#include "game/world/props/BehaviorDove.h"

namespace Runa {

// Flies, sways, warns and drops exactly like the dove, with the "parrot" movie.
class BehaviorParrot : public BehaviorDove {
  public:
    BehaviorParrot() : BehaviorDove("parrot") {}
};

}  // namespace Runa
