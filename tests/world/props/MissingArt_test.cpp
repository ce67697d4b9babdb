// Every behaviour as the chunk loader makes it, from its header alone, over a catalogue and sprite
// frames that hold none of the props' art: each still runs, draws nothing and survives every
// call. No GL context.
#include <cmath>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "engine/scene/SpriteFrame.h"
#include "game/world/entity/Entity.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "game/world/props/BehaviorBall.h"
#include "game/world/props/BehaviorCan.h"
#include "game/world/props/BehaviorCastle.h"
#include "game/world/props/BehaviorCheckpoint.h"
#include "game/world/props/BehaviorCoin.h"
#include "game/world/props/BehaviorCoinRain.h"
#include "game/world/props/BehaviorCone.h"
#include "game/world/props/BehaviorDolphin.h"
#include "game/world/props/BehaviorDove.h"
#include "game/world/props/BehaviorHydrant.h"
#include "game/world/props/BehaviorKite.h"
#include "game/world/props/BehaviorObstacle.h"
#include "game/world/props/BehaviorParrot.h"
#include "game/world/props/BehaviorSkate.h"
#include "game/world/props/BehaviorTent.h"

// Named apart: the tests of this folder compile as one unit.
namespace missing_art {
namespace {

using Runa::EntityEvent;

// Pairs an entity tag with a factory for the behaviour under test, so one behaviour type can be
// tried under several tags, as BehaviorObstacle is under 11, 12 and 15 to 20.
struct Made {
    int tag;
    std::function<std::unique_ptr<Runa::IEntityBehavior>()> make;
};

// Builds the entry for behaviour type B; each call of make returns a fresh, default-constructed
// instance.
template <typename B>
Made by(int tag) {
    return {tag, [] { return std::make_unique<B>(); }};
}

TEST(MissingArt, EveryBehaviourRunsAndDrawsNothing) {
    // Both stores are emptied first, so every lookup of a skeleton or a sprite frame by the
    // behaviours below finds nothing.
    Runa::SkeletonMovieCatalog::clear();
    Mako::clearSpriteFrames();
    // Tag 3 appears twice, once with BehaviorCoin and once with BehaviorCoinRain, so both run
    // under the coin's tag.
    const Made kMade[] = {
        by<Runa::BehaviorCone>(2),       by<Runa::BehaviorCoin>(3),
        by<Runa::BehaviorCheckpoint>(4), by<Runa::BehaviorCastle>(5),
        by<Runa::BehaviorBall>(6),       by<Runa::BehaviorSkate>(7),
        by<Runa::BehaviorHydrant>(8),    by<Runa::BehaviorDove>(9),
        by<Runa::BehaviorCan>(10),       by<Runa::BehaviorObstacle>(11),
        by<Runa::BehaviorObstacle>(12),  by<Runa::BehaviorKite>(13),
        by<Runa::BehaviorTent>(14),      by<Runa::BehaviorObstacle>(15),
        by<Runa::BehaviorObstacle>(16),  by<Runa::BehaviorObstacle>(17),
        by<Runa::BehaviorObstacle>(18),  by<Runa::BehaviorObstacle>(19),
        by<Runa::BehaviorObstacle>(20),  by<Runa::BehaviorDolphin>(21),
        by<Runa::BehaviorParrot>(22),    by<Runa::BehaviorCoinRain>(3),
    };
    for (const Made& made : kMade) {
        SCOPED_TRACE(made.tag);
        auto entity = std::make_unique<Runa::Entity>();
        // The name matches no frame; the box is at (100, 200), 50 x 60, with no sprite offset.
        entity->setup("missing.png", made.tag, 100, 200, 50, 60, 0, 0);
        entity->setBehavior(made.make());
        ASSERT_NE(entity->behavior(), nullptr);
        entity->reset();
        // SpecialStart is the one event here sent with no other entity.
        entity->sendEvent(EntityEvent::SpecialStart, nullptr);
        entity->warn();
        // A bare entity with no behaviour set is the sender of the three events below, and each
        // event follows one frame.
        Runa::Entity runner;
        for (EntityEvent event :
             {EntityEvent::Struck, EntityEvent::Collect, EntityEvent::TentHit}) {
            entity->step();
            entity->syncSprite();
            entity->sendEvent(event, &runner);
        }
        // Three more frames after the last event, so any motion an event started is stepped before
        // the box is checked.
        for (int i = 0; i < 3; ++i) {
            entity->step();
            entity->syncSprite();
        }
        // Positions differ by behaviour, so only a NaN or an infinite coordinate fails here.
        EXPECT_TRUE(std::isfinite(entity->box.x) && std::isfinite(entity->box.y));
        // A second reset after the events, as when a chunk is placed again.
        entity->reset();
    }
}

}  // namespace
}  // namespace missing_art
