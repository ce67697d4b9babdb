// Loading a city's chunks into pools, shuffling them for every run, and choosing which comes next
// at the end of the ground. Main thread only.
#include "game/world/level/ChunkSequencer.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/resources/Resources.h"
#include "game/world/city/LevelDef.h"
#include "game/world/progress/PlayerStats.h"

namespace Runa {
namespace {

// Tiers run from 1 to kTiers; placeNext wraps with % so 3 is followed by 1.
constexpr int kTiers = 3;
// The number of ChunkRole values. It sizes the lists and pools_, and loadSome ends loading when
// loadingRole_ reaches it.
constexpr int kRoles = 6;

// The index follows ChunkRole's order, so the two must change together. The name is used only in
// log lines.
const char* roleName(ChunkRole role) {
    static const char* const kNames[] = {"easy", "medium", "hard", "special", "can", "bottle"};
    return kNames[static_cast<int>(role)];
}

// Re-seeds the generator from the clock, then shuffles the pool from position `keep` on, unless
// the pool or the range is too short to change.
void shuffle(ChunkPool& pool, int keep) {
    Mako::MathUtils::seedRandom();
    const int size = static_cast<int>(pool.chunks.size());
    // The clock re-seed above happens even when nothing is shuffled. A pool of two, even with keep
    // 0, stays in list order.
    if (size < 3 || size - keep < 2) {
        return;
    }
    // Each position p swaps with a random position from keep to p inclusive. For example, with
    // keep 1 and size 4: p = 2 swaps with 1 or 2, and p = 3 with 1, 2 or 3. Positions before keep
    // never move.
    for (int p = keep + 1; p < size; ++p) {
        const int j = Mako::MathUtils::randomInt() % (p - keep + 1);
        std::swap(pool.chunks[static_cast<std::size_t>(p)],
                  pool.chunks[static_cast<std::size_t>(keep + j)]);
    }
}

// The definition's list for a pool, in the pools' order.
const std::vector<std::string>& roleNames(const LevelDef& levelDef, ChunkRole role) {
    // The order must match ChunkRole, as roleName's does.
    const std::vector<std::string>* const lists[kRoles] = {
        &levelDef.easy,    &levelDef.medium, &levelDef.hard,
        &levelDef.special, &levelDef.can,    &levelDef.bottle,
    };
    return *lists[static_cast<int>(role)];
}

}  // namespace

StageChunk* ChunkPool::take() {
    if (chunks.empty()) {
        return nullptr;
    }
    StageChunk* chunk = chunks[static_cast<std::size_t>(next)].get();
    // The position wraps: a pool of three hands out 0, 1, 2, 0, and so on.
    next = next + 1 >= static_cast<int>(chunks.size()) ? 0 : next + 1;
    return chunk;
}

ChunkSequencer::ChunkSequencer() {
    reset();
}

ChunkSequencer::~ChunkSequencer() {
    clear();
}

ChunkPool& ChunkSequencer::poolOf(ChunkRole role) {
    return pools_[static_cast<int>(role)];
}

const ChunkPool& ChunkSequencer::pool(ChunkRole role) const {
    return pools_[static_cast<int>(role)];
}

bool ChunkSequencer::build(const LevelDef& levelDef, Mako::Sprite* backLayer,
                           Mako::Sprite* platformLayer, Mako::Sprite* objectLayer,
                           Mako::Sprite* frontLayer) {
    begin(levelDef, backLayer, platformLayer, objectLayer, frontLayer);
    // loadSome with an unlimited count runs until finishLoading clears loading_, so this loop
    // usually turns once.
    while (!loaded()) {
        loadSome(std::numeric_limits<int>::max());
    }
    return ready_;
}

void ChunkSequencer::begin(const LevelDef& levelDef, Mako::Sprite* backLayer,
                           Mako::Sprite* platformLayer, Mako::Sprite* objectLayer,
                           Mako::Sprite* frontLayer) {
    // The pools are not emptied here, so the chunks loaded now are added to any already in them.
    loading_ = &levelDef;
    layers_[0] = backLayer;
    layers_[1] = platformLayer;
    layers_[2] = objectLayer;
    layers_[3] = frontLayer;
    loadingRole_ = 0;
    loadingName_ = 0;
    // ready_ starts true; only finishPool and finishLoading can turn it false.
    ready_ = true;
}

int ChunkSequencer::loadSome(int count) {
    int loadedNow = 0;
    // loadingRole_ and loadingName_ keep the place between calls. For example, with three easy
    // names and count 2, the first call loads two and returns 2; the next call loads the third,
    // finishes the easy pool and moves on to medium. A count of 0 does nothing.
    while (loading_ != nullptr && loadedNow < count) {
        const std::vector<std::string>& names =
            roleNames(*loading_, static_cast<ChunkRole>(loadingRole_));
        if (loadingName_ < names.size()) {
            loadedNow += loadNextChunk() ? 1 : 0;
            ++loadingName_;
            continue;
        }
        finishPool();
        loadingName_ = 0;
        // After the Bottle list, loadingRole_ reaches 6; finishLoading then nulls loading_, which
        // ends this loop.
        if (++loadingRole_ == kRoles) {
            finishLoading();
        }
    }
    return loadedNow;
}

bool ChunkSequencer::loadNextChunk() {
    const std::string& name =
        roleNames(*loading_, static_cast<ChunkRole>(loadingRole_))[loadingName_];
    const std::string* text = Mako::Resources::getText(name);
    if (text == nullptr) {
        Mako::printLog("[ChunkSequencer] level %s is not loaded; left out", name.c_str());
        return false;
    }
    auto chunk = std::make_unique<StageChunk>(layers_[0], layers_[1], layers_[2], layers_[3]);
    chunk->name = name;
    // index is the position in the definition's list, counting names left out, and it survives
    // shuffling. takeEasy finds the held-back chunk by it.
    chunk->index = static_cast<int>(loadingName_);
    // A refused chunk was parsed all the same: it counts as loaded work.
    if (chunk->load(*text)) {
        // A refused chunk's unique_ptr goes out of scope here, which deletes it.
        pools_[loadingRole_].chunks.push_back(std::move(chunk));
    }
    return true;
}

void ChunkSequencer::finishPool() {
    ChunkPool& pool = pools_[loadingRole_];
    pool.next = 0;
    if (pool.chunks.empty()) {
        Mako::printLog("[ChunkSequencer] city %d refused: no %s level loaded", loading_->id,
                       roleName(static_cast<ChunkRole>(loadingRole_)));
        ready_ = false;
    }
}

void ChunkSequencer::finishLoading() {
    // This check runs even if an earlier pool was refused, so both refusals can be logged for one
    // city.
    const auto easy = poolOf(ChunkRole::Easy).chunks.size();
    if (easy < static_cast<std::size_t>(kMinEasyChunks)) {
        Mako::printLog("[ChunkSequencer] city %d refused: %zu easy levels loaded, %d needed",
                       loading_->id, easy, kMinEasyChunks);
        ready_ = false;
    }
    loading_ = nullptr;
}

void ChunkSequencer::reset() {
    current = nullptr;
    cansPlaced_ = 0;
    chunksPlaced_ = 0;
    totalLength_ = 0;
    tier_ = 1;
    nextCanAt_ = kFirstCanAt;
    skippedPlacements_ = 0;
    // The item is read only here; equipping another mid-run changes takeEasy from the next reset
    // on.
    sequencerItem_ = PlayerStats::getEquippedItem();
    for (ChunkPool& pool : pools_) {
        pool.next = 0;
    }
    // With keep 1, the first easy chunk that loaded opens every run.
    shuffle(poolOf(ChunkRole::Easy), 1);
    for (ChunkRole role : {ChunkRole::Medium, ChunkRole::Hard, ChunkRole::Can, ChunkRole::Special,
                           ChunkRole::Bottle}) {
        shuffle(poolOf(role), 0);
    }
    // The newest chunk is popped first, and each is deactivated before it is reset.
    while (!active_.empty()) {
        StageChunk* chunk = active_.back();
        chunk->deactivate();
        chunk->reset();
        active_.pop_back();
    }
}

void ChunkSequencer::fillTo(int x) {
    if (totalLength_ < x) {
        // At most one chunk per call; the caller keeps calling until the ground reaches x.
        placeNext();
    }
}

void ChunkSequencer::placeNext() {
    if (!ready_) {
        return;
    }
    // Starting from tier 1, tier 2 begins at 8 placed and tier 3 at 16. At 24, 3 % 3 + 1 gives 1;
    // from then on every count passes the threshold, so each placement turns the tier. This step
    // runs before a can turn too.
    if (chunksPlaced_ >= tier_ * kChunksPerTier) {
        tier_ = tier_ % kTiers + 1;
    }
    // kFirstCanAt 5 makes the sixth placement a can. If no can is placed, chunksPlaced_ stays
    // where it is, so the next call tries the can again.
    if (chunksPlaced_ == nextCanAt_) {
        const int cansBefore = cansPlaced_;
        placeCanChunk();
        if (cansPlaced_ != cansBefore) {
            ++chunksPlaced_;
        }
        return;
    }
    StageChunk* chunk = tier_ == 3   ? poolOf(ChunkRole::Hard).take()
                        : tier_ == 2 ? poolOf(ChunkRole::Medium).take()
                                     : takeEasy();
    if (chunk == nullptr) {
        return;
    }
    // Tier chunks get kind 0, cans 1 and specials 2.
    chunk->kind = 0;
    if (place(chunk)) {
        ++chunksPlaced_;
    }
}

StageChunk* ChunkSequencer::takeEasy() {
    ChunkPool& easy = poolOf(ChunkRole::Easy);
    StageChunk* chunk = easy.take();
    if (chunk == nullptr) {
        return nullptr;
    }
    // Without the item, the held-back chunk is passed over by taking the next one; the minimum of
    // five easy chunks keeps a different one available.
    if (sequencerItem_ != kHeldBackItem) {
        return chunk->index == kHeldBackIndex ? easy.take() : chunk;
    }
    // With the item, an even count places the chunk taken (possibly the held-back one itself), and
    // an odd count places the held-back one.
    if (chunksPlaced_ % 2 == 0) {
        return chunk;
    }
    for (std::size_t i = easy.chunks.size(); i-- > 0;) {
        if (easy.chunks[i]->index == kHeldBackIndex) {
            // next jumps past the held-back chunk, so the chunk taken above is not placed, and the
            // cycle carries on from there.
            easy.next = i + 1 >= easy.chunks.size() ? 0 : static_cast<int>(i) + 1;
            return easy.chunks[i].get();
        }
    }
    // The held-back chunk did not load: the one taken stands in for it.
    return chunk;
}

void ChunkSequencer::placeCanChunk() {
    if (!ready_) {
        return;
    }
    StageChunk* chunk = poolOf(ChunkRole::Can).take();
    if (chunk == nullptr) {
        return;
    }
    chunk->kind = 1;
    if (!place(chunk)) {
        return;
    }
    // The gaps grow by five each time: 5 → 15 → 30 → 50 → 75. chunksPlaced_ is counted by
    // placeNext, not here.
    nextCanAt_ += cansPlaced_ * 5 + 10;
    ++cansPlaced_;
}

void ChunkSequencer::placeSpecial(int bottle) {
    if (!ready_) {
        return;
    }
    // Only 1 selects the bottle pool; any other value selects special.
    StageChunk* chunk = poolOf(bottle == 1 ? ChunkRole::Bottle : ChunkRole::Special).take();
    if (chunk == nullptr) {
        return;
    }
    chunk->kind = 2;
    // The result is not used, and no count changes either way.
    place(chunk);
}

bool ChunkSequencer::place(StageChunk* chunk) {
    if (isActive(chunk)) {
        // Placing it again would pull it away from where it lies, leaving a hole in the ground,
        // and have its things stepped twice a frame.
        Mako::printLog("[ChunkSequencer] level %s is still on the ground; not placed again",
                       chunk->name.c_str());
        ++skippedPlacements_;
        return false;
    }
    chunk->reset();
    // Chunks lie end to end at y 0. For example, widths 400 then 600 put the second chunk at x 400
    // and totalLength_ at 1000.
    chunk->setPosition(static_cast<float>(totalLength_), 0.0f);
    chunk->activate();
    active_.push_back(chunk);
    totalLength_ += chunk->width;
    return true;
}

bool ChunkSequencer::isActive(const StageChunk* chunk) const {
    return std::find(active_.begin(), active_.end(), chunk) != active_.end();
}

void ChunkSequencer::remove(StageChunk* chunk) {
    // totalLength_ is not reduced, so the next chunk still goes at the far end. A null chunk is
    // only erased from the list.
    active_.erase(std::remove(active_.begin(), active_.end(), chunk), active_.end());
    if (chunk != nullptr) {
        chunk->deactivate();
    }
}

void ChunkSequencer::clear() {
    // The placed list is dropped without deactivating its chunks. Popping from the back then
    // deletes each pool's chunks last first, and current is nulled since it would point at a
    // deleted chunk.
    active_.clear();
    for (ChunkPool& pool : pools_) {
        while (!pool.chunks.empty()) {
            pool.chunks.pop_back();
        }
        pool.next = 0;
    }
    current = nullptr;
}

}  // namespace Runa
