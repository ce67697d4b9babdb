// The endless ground of a run: every level chunk of a city loaded once into pools, and the order in
// which they are laid end to end ahead of the party (easy, medium and hard stretches, a can chunk
// now and then, the special chunks on demand). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/world/level/StageChunk.h"

namespace Mako {
class Sprite;
}

namespace Runa {

struct LevelDef;

// The chunks of one list of a city's level definition, in the list's order until shuffled.
struct ChunkPool {
    std::vector<std::unique_ptr<StageChunk>> chunks;
    // The position handed out next; cycles through the pool.
    int next = 0;

    // The chunk at next, moving next on (back to 0 after the last); null for an empty pool.
    StageChunk* take();
};

// The pools, by the list of the level definition they come from.
enum class ChunkRole { Easy, Medium, Hard, Special, Can, Bottle };

// A plain member of the stage, living as long as it. build loads the pools once; reset starts a
// new run's ground (reshuffled, nothing placed); fillTo places at most one chunk a call at the end
// of the ground. The difficulty tier rises every eight chunks (1, 2, 3), and from the 24th chunk on
// it turns on every placement (1, 2, 3, 1, ...). A can chunk comes at the 6th placement and then at
// growing gaps (chunks placed 5, 15, 30, 50, 75, ...). The easy chunk in the 5th place of its list
// is held back, except with the shop item 6, which brings it every other easy placement. Special
// chunks are placed on demand and do not count as placements.
//
// A chunk is on the ground at most once: a chunk still on it when its turn comes again (a pool of
// one chunk asked twice in a row) is not placed again, with a log line, and its turn counts for
// nothing.
class ChunkSequencer {
  public:
    static constexpr int kChunksPerTier = 8;
    static constexpr int kFirstCanAt = 5;
    // The easy chunk held back, and the shop item that brings it.
    static constexpr int kHeldBackIndex = 4;
    static constexpr int kHeldBackItem = 6;
    // The fewest easy chunks a city needs: the held-back one and four more.
    static constexpr int kMinEasyChunks = 5;

    ChunkSequencer();
    // Deletes whatever clear has not.
    ~ChunkSequencer();
    ChunkSequencer(const ChunkSequencer&) = delete;
    ChunkSequencer& operator=(const ChunkSequencer&) = delete;

    // Loads every chunk the definition names (easy, medium, hard, special, can, bottle), each from
    // the text resource of its name, into its pool, every chunk hanging its sprites in the given
    // layers (not owned; they outlive the chunks). A chunk whose text is missing or refused is
    // left out with a log line. False, with a log line, when the city cannot make a run: a pool
    // ended up empty, or fewer than five easy chunks loaded; placing then does nothing. Once.
    bool build(const LevelDef& levelDef, Mako::Sprite* backLayer, Mako::Sprite* platformLayer,
               Mako::Sprite* objectLayer, Mako::Sprite* frontLayer);
    // build spread over calls, for a city built while frames go on: begin takes what build takes
    // (`levelDef` must outlive the loading); each loadSome then loads at most `count` chunks, in
    // build's order and with its log lines (a chunk without text costs nothing and is not
    // counted), and gives how many it loaded. Once loaded(), ready() tells what build would have.
    void begin(const LevelDef& levelDef, Mako::Sprite* backLayer, Mako::Sprite* platformLayer,
               Mako::Sprite* objectLayer, Mako::Sprite* frontLayer);
    int loadSome(int count);
    bool loaded() const { return loading_ == nullptr; }
    // build succeeded.
    bool ready() const { return ready_; }

    // A new run's ground: counts back to the start, the equipped shop item read, every pool
    // shuffled (the first easy chunk kept first), every placed chunk taken off the ground and
    // reset (newest first).
    void reset();
    // Places the next chunk when the ground ends before x.
    void fillTo(int x);
    // Places the next chunk of the run at the end of the ground.
    void placeNext();
    // Places the can pool's next chunk and sets the next can's turn.
    void placeCanChunk();
    // Places the next special chunk (bottle 1: of the bottle glider), not counted as a placement.
    void placeSpecial(int bottle);
    // Takes a chunk off the ground: out of the placed list, its sprites out of the layers.
    void remove(StageChunk* chunk);
    // Forgets the ground and deletes every chunk (each pool last first).
    void clear();

    // The placed chunks, oldest first.
    const std::vector<StageChunk*>& active() const { return active_; }
    const ChunkPool& pool(ChunkRole role) const;
    int chunksPlaced() const { return chunksPlaced_; }
    int cansPlaced() const { return cansPlaced_; }
    // Where the next chunk goes: the end of the ground.
    int totalLength() const { return totalLength_; }
    int tier() const { return tier_; }
    int nextCanAt() const { return nextCanAt_; }
    // The shop item equipped at the last reset.
    int sequencerItem() const { return sequencerItem_; }
    // Placements skipped because the chunk was still on the ground, since the last reset.
    int skippedPlacements() const { return skippedPlacements_; }

    // The placed chunk under the party's front, kept by the stage; null after reset.
    StageChunk* current = nullptr;

  private:
    ChunkPool& poolOf(ChunkRole role);
    // Loads the chunk named at loadingName_ into the pool of loadingRole_; true when it had text.
    bool loadNextChunk();
    // A pool's list is done: refuses the city when it stayed empty.
    void finishPool();
    // Every list is done: refuses the city with too few easy chunks.
    void finishLoading();
    // The next easy chunk under the rule of the held-back one.
    StageChunk* takeEasy();
    // Resets, positions and shows the chunk at the end of the ground; false (nothing done) when
    // there is no chunk or it is on the ground already.
    bool place(StageChunk* chunk);
    bool isActive(const StageChunk* chunk) const;

    int chunksPlaced_ = 0;
    int cansPlaced_ = 0;
    int totalLength_ = 0;
    int tier_ = 1;
    int nextCanAt_ = kFirstCanAt;
    int sequencerItem_ = 0;
    int skippedPlacements_ = 0;
    bool ready_ = false;
    // While loading: the definition and layers given to begin, and the next chunk's place.
    const LevelDef* loading_ = nullptr;
    Mako::Sprite* layers_[4] = {};
    int loadingRole_ = 0;
    std::size_t loadingName_ = 0;
    std::vector<StageChunk*> active_;  // chunks of the pools, not owned here
    ChunkPool pools_[6];
};

}  // namespace Runa
