// Reading a level file into entities with their behaviours, and a chunk's moves between its pool
// and the ground. Main thread only.
#include "game/world/level/StageChunk.h"

#include <cjson/cJSON.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/math/MathUtils.h"
#include "engine/scene/Sprite.h"
#include "game/world/cast/Hero.h"
#include "game/world/entity/Entity.h"
#include "game/world/progress/JsonText.h"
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

namespace Runa {
namespace {

// The character the next waiting fan gets, for every chunk of the process: each new chunk draws
// it again, and the fans of one chunk count up from there (2 to 9, then 2 again), so a chunk's
// fans differ from each other.
int fanCharacterCounter = 2;
// The counter wraps within these bounds in load. A fan made with 9 leaves 2 for the next fan; any
// lower value is followed by that value plus 1.
constexpr int kFirstFanCharacter = 2;
constexpr int kLastFanCharacter = 9;

// A waiting fan stands 50 units higher than its file box says; a sand castle sits 5 lower.
constexpr float kFanLift = 50.0f;
constexpr float kCastleDrop = 5.0f;
// The file's "type" value that sends an entity to the front layer. layerFor tests decorations
// first, so a decoration of type 2 still goes to the back.
constexpr int kFrontLayerType = 2;
// The largest canvas width read accepts. A width below 1 or above this is refused even though it
// parsed as a number.
constexpr int kMaxWidth = 1000000;

// A rain seed: 50 x 50, somewhere in the 600 units from its character on, up to 19 above the
// world's top, falling at 0.5 to 1 units a frame more every frame.
constexpr float kRainSeedSize = 50.0f;
// Used as a modulus in createCoin: the seed's distance ahead of its character is randomInt()
// modulo this value.
constexpr int kRainSpread = 600;
// Also a modulus: the remainder becomes the seed's height above the top, and the seed is placed at
// minus that value because y grows downward.
constexpr int kRainHeight = 20;

// One entity as the file describes it.
struct EntitySpec {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int offsetX = 0;
    int offsetY = 0;
    // type and zIndex keep 0 when the file omits them, because optionalInteger leaves its output
    // untouched for an absent key.
    int type = 0;
    int zIndex = 0;
    std::string name;
    int tag = 0;
};

// The whole parsed file. load uses it only after every entity was read, so a refused file creates
// no entity and leaves width and height as they were.
struct ChunkSpec {
    int width = 0;
    int height = 0;
    std::vector<EntitySpec> entities;
};

// Reads the file's members, naming the first one missing or of the wrong kind.
class SpecReader {
  public:
    // Keeps only a reference to the chunk's name for log lines. The reader is made and used within
    // one expression in load, while the name still lives.
    explicit SpecReader(const std::string& chunkName) : chunkName_(chunkName) {}

    // Returns the spec, or nullopt after logging the reason. A missing key is logged inside
    // member, object or integer, so those paths return nullopt here without a second line.
    // Example: a canvas without "height" logs no "height" and returns at the first check.
    std::optional<ChunkSpec> read(const cJSON* root) {
        ChunkSpec spec;
        const cJSON* canvas = object(root, "canvas");
        const cJSON* layers = member(root, "layers");
        // The short-circuit fixes which key is named: the canvas object, then its width, then its
        // height. "layers" is looked up one line earlier, so a file lacking both "layers" and a
        // canvas width logs two reasons.
        if (canvas == nullptr || !integer(canvas, "width", spec.width) ||
            !integer(canvas, "height", spec.height) || layers == nullptr) {
            return std::nullopt;
        }
        // Example: a width of 1000000 passes, while 0 or 1000001 is refused.
        if (spec.width < 1 || spec.width > kMaxWidth) {
            return refuse("\"canvas\" \"width\" out of range");
        }
        // Layers must be a non-empty array. Only element 0 is read; any further layers are
        // ignored.
        if (!cJSON_IsArray(layers) || cJSON_GetArraySize(layers) < 1) {
            return refuse("no first layer in \"layers\"");
        }
        // member also gives null, with a log line, when the first layer is not an object, so this
        // one check covers both cases.
        const cJSON* entities = member(cJSON_GetArrayItem(layers, 0), "entities");
        if (entities == nullptr) {
            return std::nullopt;
        }
        if (!cJSON_IsArray(entities)) {
            return refuse("\"entities\" is no list");
        }
        const cJSON* item = nullptr;
        // Entities are read in file order. The first bad one refuses the whole file, so
        // spec.entities is either complete or discarded.
        cJSON_ArrayForEach(item, entities) {
            EntitySpec entity;
            if (!readEntity(item, entity)) {
                return std::nullopt;
            }
            spec.entities.push_back(std::move(entity));
        }
        return spec;
    }

  private:
    // Fills e from one list element and returns false after one log line. The order of the checks
    // decides which key is named: bounds and offset, then bounds x, y, w, h, offset x, y, then
    // tag, then name, then the optional type and zIndex.
    bool readEntity(const cJSON* item, EntitySpec& e) {
        const cJSON* bounds = object(item, "bounds");
        const cJSON* offset = object(item, "offset");
        if (bounds == nullptr || offset == nullptr || !integer(bounds, "x", e.x) ||
            !integer(bounds, "y", e.y) || !integer(bounds, "w", e.w) ||
            !integer(bounds, "h", e.h) || !integer(offset, "x", e.offsetX) ||
            !integer(offset, "y", e.offsetY) || !integer(item, "tag", e.tag)) {
            return false;
        }
        const cJSON* name = member(item, "name");
        if (name == nullptr) {
            return false;
        }
        // member reports only an absent name, so a present name that is not a string is logged
        // here.
        if (!cJSON_IsString(name)) {
            refuse("an entity's \"name\" is no text");
            return false;
        }
        e.name = name->valuestring;
        // An absent key yields true and keeps the default 0. A present key that is not a number is
        // still refused.
        return optionalInteger(item, "type", e.type) && optionalInteger(item, "zIndex", e.zIndex);
    }

    // Gives null, with a "no key" line, for a null or non-object parent as well as for a missing
    // key. This lets callers chain lookups through a parent that failed.
    const cJSON* member(const cJSON* parent, const char* key) {
        const cJSON* value = cJSON_IsObject(parent) ? cJSON_GetObjectItem(parent, key) : nullptr;
        if (value == nullptr) {
            refuse(std::string("no \"") + key + "\"");
        }
        return value;
    }

    // Separates an absent member (already logged by member) from one of the wrong kind, so each
    // failure logs exactly once.
    const cJSON* object(const cJSON* parent, const char* key) {
        const cJSON* value = member(parent, key);
        if (value != nullptr && !cJSON_IsObject(value)) {
            refuse(std::string("\"") + key + "\" is no object");
            return nullptr;
        }
        return value;
    }

    // The JSON library gives a number's whole part, cut toward zero and held within an int.
    bool integer(const cJSON* parent, const char* key, int& out) {
        const cJSON* value = member(parent, key);
        if (value == nullptr) {
            return false;
        }
        if (!cJSON_IsNumber(value)) {
            refuse(std::string("\"") + key + "\" is no number");
            return false;
        }
        // On any failure out is left unchanged, so the field keeps its default.
        out = value->valueint;
        return true;
    }

    bool optionalInteger(const cJSON* parent, const char* key, int& out) {
        // The presence test uses the library lookup directly, so an absent optional key logs
        // nothing.
        return cJSON_GetObjectItem(parent, key) == nullptr || integer(parent, key, out);
    }

    // Returns nullopt_t so read can return refuse(...) directly; readEntity ignores the result.
    std::nullopt_t refuse(const std::string& why) {
        Mako::printLog("[StageChunk] level %s refused: %s", chunkName_.c_str(), why.c_str());
        return std::nullopt;
    }

    // A reference, not a copy: it is valid only while the string given to the constructor lives.
    const std::string& chunkName_;
};

}  // namespace

// The int is cast to EntityTag. Any tag without a case, Decoration, Platform and Hero among them,
// reaches default and yields null. The eight fixed obstacles share one behaviour type, and each
// call makes a new instance.
std::unique_ptr<IEntityBehavior> StageChunk::behaviorFor(int tag) {
    switch (static_cast<EntityTag>(tag)) {
        case EntityTag::Cone:
            return std::make_unique<BehaviorCone>();
        case EntityTag::Coin:
            return std::make_unique<BehaviorCoin>();
        case EntityTag::Checkpoint:
            return std::make_unique<BehaviorCheckpoint>();
        case EntityTag::Castle:
            return std::make_unique<BehaviorCastle>();
        case EntityTag::Ball:
            return std::make_unique<BehaviorBall>();
        case EntityTag::Skate:
            return std::make_unique<BehaviorSkate>();
        case EntityTag::Hydrant:
            return std::make_unique<BehaviorHydrant>();
        case EntityTag::Dove:
            return std::make_unique<BehaviorDove>();
        case EntityTag::Can:
            return std::make_unique<BehaviorCan>();
        case EntityTag::TelephoneBooth:
        case EntityTag::Bucket:
        case EntityTag::ParkingBike:
        case EntityTag::ParkBench:
        case EntityTag::Dumpster:
        case EntityTag::Stump:
        case EntityTag::Boat:
        case EntityTag::Bush:
            return std::make_unique<BehaviorObstacle>();
        case EntityTag::Kite:
            return std::make_unique<BehaviorKite>();
        case EntityTag::Tent:
            return std::make_unique<BehaviorTent>();
        case EntityTag::Dolphin:
            return std::make_unique<BehaviorDolphin>();
        case EntityTag::Parrot:
            return std::make_unique<BehaviorParrot>();
        default:
            return nullptr;
    }
}

namespace {

// Decorations and platforms are their picture; the ball and the skateboard show theirs over what
// their behaviour sets up.
bool takesImage(int tag) {
    // Only these four tags get setImage with the file's "name"; for every other tag the name is
    // passed only to setup.
    const auto t = static_cast<EntityTag>(tag);
    return t == EntityTag::Decoration || t == EntityTag::Platform || t == EntityTag::Ball ||
           t == EntityTag::Skate;
}

// Things that never move with the entity's motion step (a platform, a seed, a kiosk, a tent).
bool standsStill(int tag) {
    const auto t = static_cast<EntityTag>(tag);
    return t == EntityTag::Platform || t == EntityTag::Coin || t == EntityTag::Checkpoint ||
           t == EntityTag::Tent;
}

// Builds every non-fan entity from the file. A castle's box is moved down, so file y 300 becomes
// 305. A behaviour is attached only when behaviorFor gives one, the picture is set only for
// takesImage tags, and isStatic comes from standsStill.
std::unique_ptr<Entity> makeThing(const EntitySpec& spec) {
    auto entity = std::make_unique<Entity>();
    const float dropY = spec.tag == static_cast<int>(EntityTag::Castle) ? kCastleDrop : 0.0f;
    entity->setup(spec.name, spec.tag, static_cast<float>(spec.x),
                  static_cast<float>(spec.y) + dropY, static_cast<float>(spec.w),
                  static_cast<float>(spec.h), static_cast<float>(spec.offsetX),
                  static_cast<float>(spec.offsetY));
    entity->layerType = spec.type;
    entity->zIndex = spec.zIndex;
    if (auto behavior = StageChunk::behaviorFor(spec.tag)) {
        entity->setBehavior(std::move(behavior));
    }
    if (takesImage(spec.tag)) {
        entity->setImage(spec.name);
    }
    entity->isStatic = standsStill(spec.tag);
    return entity;
}

// Null for any entity whose behaviour is not a coin rain; dropFinishedRainSeeds keeps those.
BehaviorCoinRain* rainOf(const Entity& entity) {
    return dynamic_cast<BehaviorCoinRain*>(entity.behavior());
}

}  // namespace

StageChunk::StageChunk(Mako::Sprite* backLayer, Mako::Sprite* platformLayer,
                       Mako::Sprite* objectLayer, Mako::Sprite* frontLayer)
    : backLayer_(backLayer),
      platformLayer_(platformLayer),
      objectLayer_(objectLayer),
      frontLayer_(frontLayer) {
    // The float from randomRange is truncated by the cast. This rewrites the counter shared by all
    // chunks, so fans loaded after this chunk was made start from the new draw.
    fanCharacterCounter = static_cast<int>(Mako::MathUtils::randomRange(2.0f, 8.0f));
}

StageChunk::~StageChunk() {
    while (!entities_.empty()) {
        entities_.pop_back();
    }
}

bool StageChunk::load(const std::string& text) {
    // Every refusal line names the chunk through name, which must be set before load.
    if (text.empty()) {
        Mako::printLog("[StageChunk] level %s refused: no text", name.c_str());
        return false;
    }
    // parse reads only the first JSON value, so bytes after the level object do not refuse the
    // file.
    const JsonText::Tree root = JsonText::parse(text);
    if (root == nullptr) {
        Mako::printLog("[StageChunk] level %s refused: not JSON", name.c_str());
        return false;
    }
    // On failure nothing has been created, and width, height and the entity list keep their
    // previous values.
    std::optional<ChunkSpec> spec = SpecReader(name).read(root.get());
    if (!spec) {
        return false;
    }
    width = spec->width;
    height = spec->height;
    entities_.reserve(spec->entities.size());
    for (const EntitySpec& each : spec->entities) {
        // Every tag except Hero goes through makeThing; a Hero tag becomes a waiting fan instead.
        if (each.tag != static_cast<int>(EntityTag::Hero)) {
            entities_.push_back(makeThing(each));
            continue;
        }
        // A waiting fan: a character of its own size and look; only the file's place counts.
        std::unique_ptr<Entity> body = Hero::create(fanCharacterCounter);
        fanCharacterCounter =
            fanCharacterCounter >= kLastFanCharacter ? kFirstFanCharacter : fanCharacterCounter + 1;
        // startX and startY stay chunk-local; setPosition adds the chunk's place to them. File y
        // 400 gives startY 350. The file's w, h, offset, name, type and zIndex are not used for a
        // fan.
        body->startX = body->box.x = static_cast<float>(each.x);
        body->startY = body->box.y = static_cast<float>(each.y) - kFanLift;
        // The Hero pointer kept in waitingFans_ is owned through body. It stays valid while
        // entities_ holds that entity, and moving the unique_ptr does not move the object.
        Hero* fan = Hero::of(body.get());
        fan->randomizeFan();
        waitingFans_.push_back(fan);
        body->sprite()->visible = true;
        entities_.push_back(std::move(body));
    }
    // Marks where the file's entities end. rainSeedCount, dropRainSeeds and dropFinishedRainSeeds
    // treat every entity past this index as a seed from createCoin.
    fileEntityCount_ = entities_.size();
    return true;
}

// Only moves boxes; sprites are not synced here, which activate does after placement.
void StageChunk::setPosition(float chunkX, float chunkY) {
    x = chunkX;
    y = chunkY;
    for (const auto& entity : entities_) {
        entity->box.x = chunkX + entity->startX;
        entity->box.y = chunkY + entity->startY;
    }
}

// Order matters. A decoration goes to the back whatever its type. Any other entity of type 2 goes
// to the front, even a platform. Only then does a platform's zIndex choose, so zIndex 3 gives the
// object layer.
Mako::Sprite* StageChunk::layerFor(const Entity& entity) const {
    if (entity.hasTag(EntityTag::Decoration)) {
        return backLayer_;
    }
    if (entity.layerType == kFrontLayerType) {
        return frontLayer_;
    }
    if (entity.hasTag(EntityTag::Platform)) {
        return entity.zIndex == 1 ? platformLayer_ : entity.zIndex == 0 ? backLayer_ : objectLayer_;
    }
    return objectLayer_;
}

void StageChunk::activate() {
    for (const auto& entity : entities_) {
        // A null layer, as passed to the constructor, leaves the sprite unattached, but the entity
        // is still stepped and synced.
        if (Mako::Sprite* layer = layerFor(*entity); layer != nullptr) {
            layer->addChild(entity->sprite());
        }
        entity->step();
        entity->syncSprite();
    }
}

void StageChunk::deactivate() {
    // Seeds are deleted first, so the loop below reaches only the file's entities.
    dropRainSeeds();
    for (const auto& entity : entities_) {
        entity->sprite()->removeFromParent();
    }
}

void StageChunk::reset() {
    // Dropping first means no seed is reset; every entity left afterwards came from the file.
    dropRainSeeds();
    for (const auto& entity : entities_) {
        entity->reset();
    }
    for (std::size_t i = waitingFans_.size(); i-- > 0;) {
        waitingFans_[i]->randomizeFan();
    }
}

void StageChunk::sendEvent(EntityEvent event, Entity* other) {
    // Indexing stays valid if the vector grows during a call. An entity added during the loop sits
    // past the starting index and gets no event this time.
    for (std::size_t i = entities_.size(); i-- > 0;) {
        entities_[i]->sendEvent(event, other);
    }
}

// The seed uses the character's world box x, not a chunk-local start. Example: box x 1000, ahead
// 250, above 7 gives a 50 by 50 box at (1250, -7).
void StageChunk::createCoin(const Entity* at) {
    if (at == nullptr) {
        Mako::printLog("[StageChunk] no character to rain seeds over");
        return;
    }
    const int ahead = Mako::MathUtils::randomInt() % kRainSpread;
    const int above = Mako::MathUtils::randomInt() % kRainHeight;
    auto seed = std::make_unique<Entity>();
    seed->setup("coin", EntityTag::Coin, at->box.x + static_cast<float>(ahead),
                -static_cast<float>(above), kRainSeedSize, kRainSeedSize, 0.0f, 0.0f);
    seed->layerType = 0;
    seed->zIndex = 1;
    seed->setBehavior(std::make_unique<BehaviorCoinRain>());
    seed->accelerationX = 0.0f;
    seed->accelerationY = Mako::MathUtils::randomRange(0.5f, 1.0f);
    // The layer is checked for null. The seed is kept in entities_ either way and counts in
    // rainSeedCount.
    if (platformLayer_ != nullptr) {
        platformLayer_->addChild(seed->sprite());
    }
    entities_.push_back(std::move(seed));
}

// Compacts in place from fileEntityCount_, keeping order, then resize deletes the tail. Example:
// seeds at 10, 11 and 12 with 11 finished: 10 stays, 12 moves to 11, and the size becomes 12.
void StageChunk::dropFinishedRainSeeds() {
    std::size_t kept = fileEntityCount_;
    for (std::size_t i = fileEntityCount_; i < entities_.size(); ++i) {
        const BehaviorCoinRain* rain = rainOf(*entities_[i]);
        if (rain != nullptr && rain->finished()) {
            continue;
        }
        // Skips the self-move while nothing has been removed yet.
        if (kept != i) {
            entities_[kept] = std::move(entities_[i]);
        }
        ++kept;
    }
    entities_.resize(kept);
}

void StageChunk::dropRainSeeds() {
    // Shrinking to the file count deletes every seed and leaves the file's entities untouched.
    entities_.resize(fileEntityCount_);
}

}  // namespace Runa
