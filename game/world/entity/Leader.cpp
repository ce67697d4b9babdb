// The leader's entity, kept for the lower floors of the world. Main thread only.
#include "game/world/entity/Leader.h"

namespace Runa {
namespace {
Entity* leader = nullptr;
}  // namespace

Entity* leaderEntity() { return leader; }
void setLeaderEntity(Entity* entity) { leader = entity; }

}  // namespace Runa
