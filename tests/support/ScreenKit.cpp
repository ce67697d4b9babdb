// The menu screens' test stage. Test thread only.
#include "tests/support/ScreenKit.h"

#include <algorithm>

#include "engine/anim/SkeletonData.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/resources/Params.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/entity/SkeletonMovieCatalog.h"
#include "tests/support/RecordingAnalytics.h"
#include "tests/support/SkeletonFiles.h"

namespace MakoTest {
namespace {

// Side of every slot picture's square frame; the sheet's height starts from it plus pictureSize,
// so the sheet covers both a slot and a picture.
constexpr float kSlotSize = 40.0f;

// Example: slot 2 of "coverLogo" gives "coverLogo_slot2". The constructor adds ".png" to match the
// image each skeleton slot displays.
std::string slotName(const TestMovie& movie, int slot) {
    return movie.name + "_slot" + std::to_string(slot);
}

// Builds the movie's skeleton text with one slot per index. Each animation gets one timeline per
// slot, holding a single key frame that lasts the whole animation, so each slot stays in one place
// throughout.
std::string movieText(const TestMovie& movie) {
    std::vector<std::string> slots;
    for (int i = 0; i < movie.slots; ++i) {
        slots.push_back(slotName(movie, i));
    }
    std::vector<std::string> animations;
    for (const MovieAnimation& a : movie.animations) {
        std::vector<std::string> timelines;
        for (int i = 0; i < movie.slots; ++i) {
            KeySpec key;
            key.duration = a.frames;
            // Six columns 60 apart. Slot 0 lands at (-150, -60), and slot 7 at (60*1-150, 60*1-60)
            // = (-90, 0). Slots are 40 wide, so neighbours keep a 20-point gap.
            key.x = 60.0f * static_cast<float>(i % 6) - 150.0f;
            key.y = 60.0f * static_cast<float>(i / 6) - 60.0f;
            timelines.push_back(timeline(slots[static_cast<std::size_t>(i)], {keyFrame(key)}));
        }
        animations.push_back(animation(a.name, a.frames, timelines));
    }
    return skeleton(slots, animations);
}

// Builds a one-touch list whose touch is also the primary, and hands it to the input as a press or
// a release. It dispatches at once, so the screens react before the call returns rather than at a
// later frame.
void touch(float x, float y, bool began) {
    Mako::TouchList list;
    Mako::Touch t;
    t.x = x;
    t.y = y;
    t.phase = began ? Mako::TouchPhase::Began : Mako::TouchPhase::Ended;
    t.tapCount = 1;
    list.touches.push_back(t);
    list.primary = t;
    if (began) {
        Mako::Input::handleTouchesBegan(list);
    } else {
        Mako::Input::handleTouchesEnded(list);
    }
    // Each phase is dispatched on its own, so a tap's press and release reach the screens as two
    // separate frames would.
    Mako::Input::dispatchPending();
}

}  // namespace

// Keeps only the session service's calls, dropping the crash-reporting switch and the session
// start so that only events remain, in the order recorded.
std::vector<std::string> sessionEvents(const RecordingAnalytics& analytics) {
    std::vector<std::string> events;
    for (const RecordingAnalytics::Call& call : analytics.calls) {
        if (call.service != "flurry" || call.call == "setCrashReportingEnabled" ||
            call.call == "startSession") {
            continue;
        }
        std::string line = call.call + " " + call.name;
        if (call.params) {
            std::string text;
            for (const auto& [key, value] : *call.params) {
                // Parameters are joined as key:value with commas, in the map's iteration order.
                // For example, {id: rio} on logEvent intro_play gives "logEvent intro_play
                // id:rio".
                text += (text.empty() ? "" : ",") + key + ":" + value;
            }
            line += " " + text;
        }
        events.push_back(line);
    }
    return events;
}

std::vector<TestMovie> titleMovies() {
    // The slot counts are those the screens address by slot index.
    return {{"coverElements", 9}, {"coverLogo", 3}, {"coverBackground", 1}, {"flagLogo", 1}};
}

std::vector<TestMovie> cityMovies() {
    return {{"levelselect", 11}};
}

ScreenKit::ScreenKit(const std::vector<TestMovie>& movies, const std::vector<std::string>& pictures,
                     int width, int height, float pictureSize)
    : gl_(width, height) {
    // Starts from the non-tablet aspect, which the destructor also restores.
    Runa::isTabletAspect = false;
    Runa::setScreenMetrics(width, height);
    // Without GL the renderer is never started, but frames and movies are still registered.
    // Callers check ok() before drawing.
    if (gl_.ok()) {
        gl_.startRenderer(renderer_);
    }
    std::vector<std::string> slotPictureNames;
    for (const TestMovie& movie : movies) {
        for (int i = 0; i < movie.slots; ++i) {
            slotPictureNames.push_back(slotName(movie, i) + ".png");
        }
    }
    // Every slot picture is a 40-square frame, laid left to right from x = 0 in the order the
    // movies list them.
    std::vector<SheetFrame> frames = slotPictures(slotPictureNames, kSlotSize);
    // Later frames go after the slot pictures. For example, 13 slot pictures put the next frame at
    // x = 520.
    float x = kSlotSize * static_cast<float>(frames.size());
    float sheetHeight = pictureSize + kSlotSize;
    for (const TestMovie& movie : movies) {
        // Only movies with a panel have their slot-0 frame replaced.
        if (movie.panelHeight <= 0.0f) {
            continue;
        }
        for (SheetFrame& frame : frames) {
            // Slot 0's frame is swapped for a kPanelWidth x panelHeight frame placed at the
            // current x. The 40-pixel space it had among the slot pictures stays in the sheet
            // unused.
            if (frame.name == slotName(movie, 0) + ".png") {
                frame = {frame.name,
                         {x, 0, kPanelWidth, movie.panelHeight},
                         {0, 0, kPanelWidth, movie.panelHeight},
                         kPanelWidth,
                         movie.panelHeight};
                x += kPanelWidth;
                // The sheet grows to the tallest panel.
                sheetHeight = std::max(sheetHeight, movie.panelHeight);
            }
        }
    }
    for (const std::string& name : pictures) {
        // Named pictures follow the panels, each pictureSize square, left to right.
        frames.push_back({name,
                          {x, 0, pictureSize, pictureSize},
                          {0, 0, pictureSize, pictureSize},
                          pictureSize,
                          pictureSize});
        x += pictureSize;
    }
    // The sheet is registered before the movies are added, because slot frames are looked up when
    // a skeleton is read. Truncating x and adding 1 keeps a fractional last edge inside the sheet:
    // x = 520.5 gives a width of 521.
    sheet_ = std::make_unique<RegisteredSheet>(frames, static_cast<int>(x) + 1,
                                               static_cast<int>(sheetHeight));
    for (const TestMovie& movie : movies) {
        Mako::SkeletonData* data = Runa::SkeletonMovieCatalog::add(movie.name, movieText(movie));
        for (const MovieAnimation& a : movie.animations) {
            // The loop flag picks between looping and playing once for each named animation.
            data->setAnimationParams(a.name, 1.0f, a.loop ? Mako::kLoop : Mako::kPlayOnce);
        }
    }
}

ScreenKit::~ScreenKit() {
    // The catalogue is emptied first. Resetting the sheet then empties the sprite-frame registry
    // through RegisteredSheet's destructor.
    Runa::SkeletonMovieCatalog::clear();
    sheet_.reset();
    Mako::Params::clear();
    Runa::isTabletAspect = false;
    // These match the constructor's default size.
    Runa::setScreenMetrics(960, 540);
}

void ScreenKit::render(Mako::Sprite& root) {
    // A cleared frame, the tree, then a flush. Drawing is what fills each node's corners, which
    // tap reads.
    renderer_.clear(0.0f, 0.0f, 0.0f);
    root.render(renderer_);
    renderer_.flush();
}

void ScreenKit::tap(const Mako::Sprite& node) {
    // A third of the way from the top-left to the bottom-right corner: inside.
    const float* c = node.corners;
    // Corner pairs (c[0], c[1]) and (c[4], c[5]) are used. For example, corners (100, 50) and
    // (160, 90) give a tap at (120, 63.33).
    tapAt(c[0] + (c[4] - c[0]) / 3.0f, c[1] + (c[5] - c[1]) / 3.0f);
}

void ScreenKit::tapAt(float x, float y) {
    // A press and a release at the same point, each dispatched before the next.
    touch(x, y, true);
    touch(x, y, false);
}

}  // namespace MakoTest
