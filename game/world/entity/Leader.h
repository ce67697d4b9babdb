// The entity of the party's leader, for the things of a run that react to where the leader is
// (the seed pull). The party sets it whenever its leader changes. Main thread only.
#pragma once

namespace Runa {

class Entity;

// Null while no run has a leader. Not owned: the party clears it before the leader's entity goes.
Entity* leaderEntity();
void setLeaderEntity(Entity* entity);

}  // namespace Runa
