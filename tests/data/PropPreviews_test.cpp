// The street's things drawn by the engine itself, headless on Mesa: every obstacle, hazard and
// pickup movie posed at a few moments of each animation on the cities' grounds, the market tent
// with its roof hung on the motion movie's first slot and a pack bursting, the kiosk with its
// balloons and counter, the river dolphin's leap, and the plain pictures. The picture is compared
// with its golden docs/engine-previews/props.png; run with MAKO_UPDATE_GOLDEN=1 to draw it again
// after the art changes, then look at it beside docs/previews/props.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SkeletonMovie.h"
#include "engine/core/StringUtils.h"
#include "engine/scene/SpriteFrame.h"
#include "tests/data/LoadedBundle.h"
#include "tests/data/PreviewScene.h"
#include "tests/support/PixelChecks.h"

// Named apart: the tests of this folder compile as one unit.
namespace prop_previews {
namespace {

using MakoTest::PreviewScene;

constexpr int kColumns = 2;
constexpr float kColumnWidth = 1110;
constexpr float kGap = 8;
constexpr int kWidth = static_cast<int>(kColumnWidth) * kColumns + 20;
constexpr int kHeight = 3700;
constexpr float kStreet = 40;  // how much of the street shows under the line things stand on
constexpr float kTitle = 40;   // room for a row's title

// The cities in turn under the rows: each one's ground piece and where its walking line lies.
struct Street {
    const char* ground;
    float surface;
};
constexpr Street kStreets[] = {{"prop_rio_ground.png", 6},
                               {"prop_sp_ground.png", 6},
                               {"prop_brasilia_ground.png", 10},
                               {"prop_manaus_ground.png", 6}};

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;

    void add(float x, float y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
};

// Where a posed movie's visible slots reach around its root: each frame box turned, then scaled,
// then moved, as the engine draws a node.
void addMovieTo(Box& box, const Mako::SkeletonMovie& movie) {
    for (const Mako::Sprite* node : movie.slotNodes) {
        if (!node->visible) {
            continue;
        }
        const Mako::Rect& b = node->frameBox;
        const float c = std::cos(node->rotation);
        const float s = std::sin(node->rotation);
        for (const auto& [u, v] : {std::pair{b.x, b.y}, std::pair{b.x + b.w, b.y},
                                   std::pair{b.x + b.w, b.y + b.h}, std::pair{b.x, b.y + b.h}}) {
            box.add(node->x + node->scaleX * (c * u - s * v),
                    node->y + node->scaleY * (s * u + c * v));
        }
    }
}

// One row of the sheet: a movie's animations at a few moments each, side by side, standing on a
// street or in the air. A moment is a fraction of the animation: of its length for a loop, of the
// way to its last frame for one that plays once.
struct Moments {
    const char* animation;
    bool once;
    std::vector<float> fractions;
};

struct MovieRow {
    const char* title;
    const char* skeleton;  // file
    bool street;
    std::vector<Moments> moments;
};

const std::vector<float> kStill = {0.0f};
const std::vector<float> kOnce = {0.5f, 1.0f};
const std::vector<float> kBurst = {0.3f, 0.6f};

const MovieRow kMovieRows[] = {
    {"seed", "coin_skeleton", false, {{"idle", false, kStill}, {"explode", true, kBurst}}},
    {"can", "can_skeleton", false, {{"idle", false, kStill}, {"explode", true, kBurst}}},
    {"cone", "cone_skeleton", true, {{"idle", false, kStill}, {"broken", true, kOnce}}},
    {"sand castle", "castle_skeleton", true, {{"idle", false, kStill}, {"broken", true, kOnce}}},
    {"hydrant",
     "hydrant_skeleton",
     true,
     {{"idle", false, kStill}, {"broken", true, {0.4f, 1.0f}}, {"broken_idle", false, {0.5f}}}},
    {"bucket", "bucket_skeleton", true, {{"idle", false, kStill}, {"broken", true, kOnce}}},
    {"parked bike",
     "parkingBike_skeleton",
     true,
     {{"idle", false, kStill}, {"broken", true, kOnce}}},
    {"telephone booth",
     "telephonebooth_skeleton",
     true,
     {{"idle", false, kStill}, {"broken", true, kOnce}}},
    {"park bench", "parkbench_skeleton", true, {{"idle", false, kStill}, {"broken", true, kOnce}}},
    {"dumpster", "dumpster_skeleton", true, {{"idle", false, kStill}, {"broken", true, kOnce}}},
    {"bush", "bush_skeleton", true, {{"idle", false, kStill}, {"broken", true, kOnce}}},
    {"dove", "dove_skeleton", false, {{"idle", false, {0.0f, 0.5f}}, {"dead", true, kBurst}}},
    {"macaw", "parrot_skeleton", false, {{"idle", false, {0.0f, 0.5f}}, {"dead", true, kBurst}}},
    {"kite", "kaite_skeleton", false, {{"idle", false, kStill}, {"broken", true, kOnce}}},
    {"tent packs", "tentPackFruits_skeleton", false, {{"explodeFruits", true, kBurst}}},
    {"", "tentPackPastel_skeleton", false, {{"explodePastel", true, kBurst}}},
    {"tent splash", "tentSplashPack_skeleton", false, {{"explodeSplash", true, kBurst}}},
};

// Lays rows out top to bottom in columns, each row on the next city's street.
class Sheet {
  public:
    Sheet(MakoTest::LoadedBundle& bundle, PreviewScene& scene) : bundle_(bundle), scene_(scene) {}

    const Mako::SkeletonData& skeleton(const std::string& name) const {
        return *bundle_.skeletons().at("skeleton/" + name + ".json").data;
    }

    // A movie's moments side by side, wrapped onto more lines when they do not fit across.
    void movieRow(const MovieRow& row) {
        const Mako::SkeletonData& data = skeleton(row.skeleton);
        struct Pose {
            const char* animation;
            float time;
        };
        std::vector<Pose> poses;
        Box box;
        for (const Moments& moments : row.moments) {
            const Mako::SkeletonAnimation* animation = data.findAnimation(moments.animation);
            ASSERT_NE(animation, nullptr) << row.skeleton << " " << moments.animation;
            const float length =
                static_cast<float>(animation->duration) - (moments.once ? 1.0f : 0.0f);
            for (float fraction : moments.fractions) {
                poses.push_back({moments.animation, length * fraction});
                // Posed once on its own to measure it; the scene's copy is made where it goes.
                Mako::SkeletonMovie probe;
                probe.setData(&data);
                probe.play(moments.animation);
                probe.time = poses.back().time;
                probe.currentFrame = static_cast<int>(probe.time);
                probe.update();
                addMovieTo(box, probe);
            }
        }
        place(row.title, box, row.street, poses.size(), [&](std::size_t i, float x, float y) {
            scene_.movie(data, poses[i].animation, poses[i].time, x, y);
        });
    }

    // Lays out `count` pictures of the given box in cells: draws the streets, then calls
    // put(i, x, y) with each one's origin to make it, then the title.
    template <typename Put>
    void place(const std::string& title, const Box& box, bool street, std::size_t count, Put put) {
        const float cell = box.right - box.left + 12;
        const std::size_t across =
            std::max<std::size_t>(1, static_cast<std::size_t>((kColumnWidth - 20) / cell));
        const std::size_t lines = (count + across - 1) / across;
        const float band = box.bottom - box.top + 12 + (street ? kStreet : 0);
        const float height = kTitle + band * static_cast<float>(lines);
        if (top_ + height > kHeight - 10) {
            ++column_;
            top_ = 10;
        }
        const float left = 10 + kColumnWidth * static_cast<float>(column_);
        auto groundOf = [&](std::size_t line) {
            return top_ + kTitle + band * static_cast<float>(line) - box.top + 6;
        };
        if (street) {
            for (std::size_t line = 0; line < lines; ++line) {
                streetAt(left, groundOf(line));
            }
        }
        for (std::size_t i = 0; i < count; ++i) {
            put(i, left + 10 + cell * static_cast<float>(i % across) - box.left,
                groundOf(i / across));
        }
        scene_.label("small", title, left + 12, top_ + 20);
        // A white rule between this row and the next.
        scene_.fill(left, top_ + height, kColumnWidth - 10, kGap, 0xffffff);
        top_ += height + kGap;
        ++rows_;
    }

    int column() const { return column_; }

  private:
    void streetAt(float left, float ground) {
        const Street& street = kStreets[rows_ % std::size(kStreets)];
        for (float x = left; x < left + kColumnWidth - 10; x += 512) {
            Mako::Sprite& piece = scene_.sprite(street.ground, x, ground - street.surface);
            // Only the street's top shows, cut at the column's edge and under the band.
            piece.frameBox.w = std::min(512.0f, left + kColumnWidth - 10 - x);
            piece.textureRect.w = piece.frameBox.w;
            piece.frameBox.h = kStreet + street.surface;
            piece.textureRect.h = piece.frameBox.h;
        }
    }

    MakoTest::LoadedBundle& bundle_;
    PreviewScene& scene_;
    float top_ = 10;
    int column_ = 0;
    std::size_t rows_ = 0;
};

// The tent as the game builds it: the roof on the motion movie's first slot node, packs at their
// spots and the splash, the motion "broken" played at 4/3, the packs at 2/3 and the splash at
// 1/3 of the game's ticks.
void tentRow(Sheet& sheet, PreviewScene& scene, const char* title, const char* motionAnimation,
             const std::vector<float>& ticks, const char* pack, const char* burst) {
    const char* const roofs[] = {"tent02.png", "tent03.png", "tent04.png",
                                 "tent01.png", "tent05.png", "tent06.png"};
    constexpr float kGround = 240;
    const bool broken = std::string(motionAnimation) == "broken";
    const Mako::SkeletonData& motion = sheet.skeleton("tentMotion_skeleton");
    auto endOf = [](const Mako::SkeletonData& data, const char* name) {
        return static_cast<float>(data.findAnimation(name)->duration - 1);
    };
    const Box box{-28, -285, 318, 2};
    sheet.place(title, box, true, ticks.size(), [&](std::size_t i, float x, float y) {
        const float tick = ticks[i];
        const float top = y - kGround;
        const float motionTime =
            broken ? std::min(tick * 4.0f / 3.0f, endOf(motion, "broken")) : tick;
        Mako::SkeletonMovie& tent = scene.movie(motion, motionAnimation, motionTime, x, top);
        tent.slotNodes.at(0)->addChild(Mako::createSprite(roofs[i % std::size(roofs)]));
        if (broken) {
            // The pack the game bursts first is the last of the three, at (180, 120).
            const Mako::SkeletonData& packData = sheet.skeleton(std::string(pack) + "_skeleton");
            scene.movie(packData, burst, std::min(tick * 2.0f / 3.0f, endOf(packData, burst)),
                        x + 180, top + 120);
            const Mako::SkeletonData& splash = sheet.skeleton("tentSplashPack_skeleton");
            scene.movie(splash, "explodeSplash",
                        std::min(tick / 3.0f, endOf(splash, "explodeSplash")), x + 150, top + 100);
        }
    });
}

// The kiosk standing on its picture's bottom edge with the balloons over its mast, the counter at
// a few counts; the second one three frames into its first pop (the kiosk 0.94 wide and 1.06
// tall, the balloons the other way round at half the rate).
void kioskRow(Sheet& sheet, PreviewScene& scene) {
    struct Moment {
        const char* count;
        float kioskX, kioskY, balloonX, balloonY, seconds;
    };
    const Moment moments[] = {{"0", 1, 1, 1, 1, 0.0f},
                              {"1", 0.94f, 1.06f, 1.039375f, 0.960625f, 0.05f},
                              {"5", 1, 1, 1, 1, 0.45f}};
    const Mako::SpriteFrame* kiosk = Mako::findFrame("kyosk.png");
    ASSERT_NE(kiosk, nullptr);
    const float w = kiosk->fullWidth;
    const float h = kiosk->fullHeight;
    // The box the chunks give a kiosk: offset (10, 122), 200 x 190.
    constexpr float kBalloonX = 10 + 200 - 30;
    const Box box{-w / 2, -h - 60, w / 2 + 60, 2};
    sheet.place("kiosk", box, true, std::size(moments), [&](std::size_t i, float x, float y) {
        const Moment& m = moments[i];
        const float ex = x - w / 2;
        const float ey = y - h - 12;
        Mako::Sprite& body = scene.sprite("kyosk.png", ex + w / 2, ey + h + 12);
        body.setAnchor(-0.5f, -1.0f);
        body.scaleX = m.kioskX;
        body.scaleY = m.kioskY;
        Mako::Sprite& balloon = scene.sprite("balloon_brazil.png", ex + kBalloonX,
                                             ey + 10 * std::sin(3 * m.seconds) + 30);
        balloon.centerAnchor();
        balloon.scaleX = m.balloonX;
        balloon.scaleY = m.balloonY;
        scene.label("small", m.count, balloon.x + 24, balloon.y - 8, Mako::TextAlignment::Centre);
    });
}

// The dolphin's leap as the game moves it (the box's top at -|sin T| 480 + 150 against the
// water line, the body turning 0.02 a frame once above it), the splash where it drops back in,
// and the river strip in front of it with deep water under it, where the chunks put the screen's
// bottom edge.
void dolphinRow(Sheet& sheet, PreviewScene& scene) {
    const float seconds[] = {0.25f, 0.9f, 1.5707964f, 2.5f, 2.95f};
    constexpr float kBox = 120;
    const float cross = std::asin(150.0f / 480.0f);
    const Mako::SkeletonData& splash = sheet.skeleton("boto_skeleton");
    const float splashEnd = static_cast<float>(splash.findAnimation("idle")->duration - 1);
    constexpr float kStrip = 176;    // the river strip's height
    constexpr float kWaveTops = 16;  // its wave tops under its top edge
    constexpr float kDeep = 60;      // water shown under the strip
    constexpr std::uint32_t kDeepRiver = 0x1c5f6b;
    const Box box{-96, -420, 96, kStrip - kWaveTops + kDeep};
    sheet.place(
        "river dolphin leap", box, false, std::size(seconds), [&](std::size_t i, float x, float y) {
            const float t = seconds[i];
            const float top = -std::fabs(std::sin(t)) * 480 + 150;
            const bool above = t > cross && t < 3.1415927f - cross;
            Mako::Sprite& body = scene.sprite("botoBody.png", x, y + top + kBox / 2);
            body.centerAnchor();
            body.rotation = above ? 0.02f * (t - cross) * 60 : 0.0f;
            if (t > 3.1415927f - cross) {
                scene.movie(splash, "idle",
                            std::min((t - (3.1415927f - cross)) * 60 * 0.4f, splashEnd), x, y);
            }
            Mako::Sprite& river = scene.sprite("prop_river_front.png", x - 96, y - kWaveTops);
            river.frameBox.w = 192;
            river.textureRect.w = 192;
            scene.fill(x - 96, y - kWaveTops + kStrip, 192, kDeep, kDeepRiver);
        });
}

// The plain pictures, each standing on its foot: stump, boat, skateboard, ball.
void picturesRow(Sheet& sheet, PreviewScene& scene) {
    struct Picture {
        const char* frame;
        float footX, footY;  // from the picture's top-left corner
    };
    std::vector<Picture> pictures;
    Box box;
    for (const char* name :
         {"prop_stump.png", "prop_boat.png", "obstacle_skate.png", "prop_ball.png"}) {
        const Mako::SpriteFrame* frame = Mako::findFrame(name);
        ASSERT_NE(frame, nullptr) << name;
        pictures.push_back({name, frame->fullWidth / 2, frame->fullHeight});
        box.add(-frame->fullWidth / 2, -frame->fullHeight);
        box.add(frame->fullWidth / 2, 0);
    }
    sheet.place("stump boat skateboard ball", box, true, pictures.size(),
                [&](std::size_t i, float x, float y) {
                    scene.sprite(pictures[i].frame, x - pictures[i].footX, y - pictures[i].footY);
                });
}

TEST(PropPreviews, EveryThingOfTheStreetAtAFewMoments) {
    MakoTest::LoadedBundle& bundle = MakoTest::LoadedBundle::shared("ww", kWidth, kHeight);
    ASSERT_TRUE(bundle.ok()) << bundle.log();
    PreviewScene scene(kWidth, kHeight);
    Sheet sheet(bundle, scene);
    for (const MovieRow& row : kMovieRows) {
        sheet.movieRow(row);
    }
    tentRow(sheet, scene, "market tent roofs", "idle", {0, 8, 16, 24, 32, 40}, nullptr, nullptr);
    tentRow(sheet, scene, "market tent burst", "broken", {0, 12, 30}, "tentPackFruits",
            "explodeFruits");
    kioskRow(sheet, scene);
    dolphinRow(sheet, scene);
    picturesRow(sheet, scene);
    ASSERT_LT(sheet.column(), kColumns) << "the rows no longer fit the sheet";
    EXPECT_TRUE(MakoTest::matchesGolden(scene.draw(bundle.gl()),
                                        MakoTest::kGoldenFolder + "props.png",
                                        MakoTest::kGoldenTolerance));
}

}  // namespace
}  // namespace prop_previews
