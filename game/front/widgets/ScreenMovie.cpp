// The menu screens' skeleton movies and their slot nodes. Main thread only.
#include "game/front/widgets/ScreenMovie.h"

#include "engine/anim/SkeletonMovie.h"
#include "engine/core/Log.h"
#include "engine/input/Button.h"
#include "engine/scene/Sprite.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/world/entity/SkeletonMovieCatalog.h"

namespace Runa {

namespace {
// On a 4:3 screen the whole movie is drawn at three quarters of its size, which is why the list
// screens enlarge their row text there.
constexpr float kTabletMovieScale = 0.75f;
}  // namespace

std::unique_ptr<Mako::SkeletonMovie> makeScreenMovie(const std::string& name) {
    // When the catalogue returns null, setData is skipped and the empty movie is still returned,
    // never null, so callers can use it without a check.
    auto movie = std::make_unique<Mako::SkeletonMovie>();
    if (const Mako::SkeletonData* data = SkeletonMovieCatalog::get(name)) {
        movie->setData(data);
    }
    return movie;
}

Mako::Sprite* slotNode(const Mako::SkeletonMovie& movie, const std::string& movieName,
                       std::size_t index) {
    // Any index on a movie without data lands here too, since its slotNodes is then shorter than
    // the index.
    if (index >= movie.slotNodes.size()) {
        Mako::printLog("[Screens] movie \"%s\" has no slot %zu; what hangs on it is left out",
                       movieName.c_str(), index);
        return nullptr;
    }
    return movie.slotNodes[index];
}

std::unique_ptr<Mako::Button> makeSlotButton(const Mako::SkeletonMovie& movie,
                                             const std::string& movieName, std::size_t index,
                                             int listFlag) {
    Mako::Sprite* node = slotNode(movie, movieName, index);
    // A missing slot gives a null button, which callers must allow for.
    return node != nullptr ? std::make_unique<Mako::Button>(node, listFlag) : nullptr;
}

void fitToScreen(Mako::SkeletonMovie& movie, float tabletSpreadY) {
    if (isTabletAspect) {
        // On 4:3 the slots keep their horizontal spread and the movie's scale does the shrinking;
        // elsewhere only the X spread follows aspectFactor, for example 1.0 on 16:9, with Y and
        // scale left as they are.
        movie.positionFactorX = 1.0f;
        movie.positionFactorY = tabletSpreadY;
        movie.root->scaleX = movie.root->scaleY = kTabletMovieScale;
    } else {
        movie.positionFactorX = aspectFactor;
    }
}

void setButtonListener(std::initializer_list<Mako::Button*> buttons,
                       Mako::IButtonListener* listener) {
    for (Mako::Button* button : buttons) {
        // Null entries are skipped, so a screen can pass buttons whose slot was missing.
        if (button != nullptr) {
            button->listener = listener;
        }
    }
}

}  // namespace Runa
