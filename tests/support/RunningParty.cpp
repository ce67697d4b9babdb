// A running party on a flat street, for pictures and benchmarks. Test and benchmark threads.
#include "tests/support/RunningParty.h"

#include "engine/anim/SkeletonMovie.h"
#include "engine/scene/ParticleEmitter.h"

namespace MakoTest {
namespace {

// The run's sky and the street's grey.
constexpr std::uint32_t kSky = 0x9be6f0;
constexpr std::uint32_t kStreet = 0x8a8fb0;

// A picture-less node whose frameBox spans w by h from its own origin, filled with one colour. The
// caller hangs it with addChild.
Mako::Sprite* filled(float x, float y, float w, float h, std::uint32_t rgb) {
    auto* node = new Mako::Sprite;
    node->x = x;
    node->y = y;
    node->frameBox = {0, 0, w, h};
    node->fillColor.setRGB(rgb);
    return node;
}

}  // namespace

void landOnStreet(Runa::HeroParty& party, Runa::Entity& street) {
    const std::vector<Runa::Hero*>& members = party.members();
    // Walks from the last member to the first. `i-- > 0` tests before stepping, so an empty party
    // skips the loop and the unsigned index never wraps.
    for (std::size_t i = members.size(); i-- > 0;) {
        Runa::Entity& body = *members[i]->entity();
        // For example, with the street's top at 450, a body at y 320 and height 140 has its feet
        // at 460, below the top, and its middle at 390, above it. It lands if it is moving down.
        const bool feetBelow = body.box.y + body.box.h > street.box.y;
        if (body.collidable && feetBelow && body.velocityY > 0.0f &&
            body.box.y + body.box.h * 0.5f < street.box.y) {
            body.sendEvent(Runa::EntityEvent::Land, &street);
        }
    }
}

RunningParty::RunningParty(const std::vector<int>& fanCharacters, float spacing, float screenWidth,
                           float screenHeight, float frontScreenX)
    : frontScreenX_(frontScreenX) {
    // The sky hangs on the root, not on the world, so it stays put when the camera shifts the
    // world.
    root_.addChild(filled(0, 0, screenWidth, screenHeight, kSky));
    world_ = new Mako::Sprite;
    root_.addChild(world_);
    // A strip 200000 units wide centred on x 0, from the street's top down by one screen height.
    // It matches the street entity set up below.
    world_->addChild(filled(-1.0e5f, kStreetY, 2.0e5f, screenHeight, kStreet));
    // The order in which the layers are added is their drawing order: bodies, then dust and
    // confetti, then effects.
    for (Mako::Sprite** layer : {&characterLayer_, &frontLayer_, &topLayer_}) {
        *layer = new Mako::Sprite;
        world_->addChild(*layer);
    }
    street_.setup("street", Runa::EntityTag::Platform, -1.0e5f, kStreetY, 2.0e5f, 100.0f, 0, 0);

    party_ = std::make_unique<Runa::HeroParty>();
    party_->start();
    Runa::Hero& leader = *party_->playerHero();
    hang(leader);
    leader.landOn(street_);
    float x = 0.0f;
    for (int character : fanCharacters) {
        // Each fan goes one `spacing` further behind: the first at -spacing, the second at -2 ×
        // spacing.
        x -= spacing;
        Runa::Hero& fan = *party_->addFan(character, x, kStreetY - 142.0f);
        // Copying the leader's speed settings keeps every fan at the leader's pace, so the gaps
        // stay as placed.
        fan.speedCapOffset = leader.speedCapOffset;
        fan.acceleration = leader.acceleration;
        fan.landOn(street_);
        hang(fan);
    }
    // Runs one frame, so the camera is already on the front runner before the first picture.
    frame();
}

RunningParty::~RunningParty() {
    // The party goes before any other member is destroyed, while the street and the layers still
    // exist.
    party_.reset();
}

void RunningParty::hang(Runa::Hero& hero) {
    hero.listener = this;
    characterLayer_->addChild(hero.itemEffectMovie()->root);
    characterLayer_->addChild(hero.entity()->sprite());
    frontLayer_->addChild(hero.dustEmitter()->root());
    frontLayer_->addChild(hero.confettiEmitter()->root());
    topLayer_->addChild(hero.effectMovie()->root);
}

void RunningParty::frame() {
    party_->update();
    landOnStreet(*party_, street_);
    if (const Runa::Hero* front = Runa::currentHero(); front != nullptr) {
        // Shifts the world so the front runner's box.x lands at frontScreenX. For example, a
        // runner at 1200 with frontScreenX 200 puts the world at x -1000.
        world_->x = frontScreenX_ - front->entity()->box.x;
    }
}

void RunningParty::onHeroLeft(Runa::Hero* hero) {
    party_->remove(hero);
    hero->listener = nullptr;
    // When the current hero leaves, the first remaining member takes its place. If the party is
    // now empty, the current hero is left unchanged.
    if (hero == Runa::currentHero() && !party_->members().empty()) {
        Runa::setCurrentHero(party_->members().front());
    }
}

}  // namespace MakoTest
