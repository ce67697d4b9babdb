// What the list screens share. Main thread only.
#include "game/front/widgets/ListScreen.h"

#include <algorithm>

#include "engine/anim/SkeletonMovie.h"
#include "engine/input/Input.h"
#include "engine/resources/Params.h"
#include "engine/scene/Sprite.h"
#include "game/front/widgets/ScreenBackdrop.h"
#include "game/front/widgets/ScreenMetrics.h"
#include "game/front/widgets/ScreenMovie.h"

namespace Runa {

namespace {
// The movie's slots.
constexpr std::size_t kListSlot = 0;
constexpr std::size_t kBackSlot = 1;
constexpr std::size_t kResetSlot = 2;
// A 4:3 screen spreads the layout vertically and shrinks it.
constexpr float kTabletSpreadY = 1.25f;
constexpr float kTextScale = 0.6f;
constexpr float kTabletTextScale = 0.9f;
// Rows keep this far inside their panel's edges, in the panel's units.
constexpr float kPanelInset = 6.0f;
// A row's text ends this far inside the panel's right edge, clear of its rounded border, in the
// panel's units.
constexpr float kTextInset = 24.0f;
}  // namespace

float listTextScale() {
    return isTabletAspect ? kTabletTextScale : kTextScale;
}

ListScreen::ListScreen(const char* movieName, int rowCount)
    : movieName_(movieName), scroll_(rowCount), root_(std::make_unique<Mako::Sprite>()) {
    root_->x = screenWidth / 2;
    root_->y = screenHeight / 2;
    root_->visible = false;

    backdrop_ = std::make_unique<ScreenBackdrop>(BackdropKind::Menu);
    root_->addChild(backdrop_->sprite());

    movie_ = makeScreenMovie(movieName_);
    root_->addChild(movie_->root);
    movie_->listener = this;
    fitToScreen(*movie_, kTabletSpreadY);
    back_ = makeSlotButton(*movie_, movieName_, kBackSlot);
    reset_ = makeSlotButton(*movie_, movieName_, kResetSlot);
}

ListScreen::~ListScreen() {
    Mako::Input::removeListener(this);
    setButtonListener({back_.get(), reset_.get()}, nullptr);
    back_.reset();
    reset_.reset();
    movie_->listener = nullptr;
    movie_.reset();
    backdrop_.reset();
    root_.reset();
}

void ListScreen::hangList(Mako::Sprite& container, float x) {
    list_ = &container;
    container.scaleX = container.scaleY = aspectFactor;
    container.x = x;
    if (Mako::Sprite* slot = slotNode(*movie_, movieName_, kListSlot)) {
        slot->addChild(&container);
    }
}

void ListScreen::fitRowsToPanel(float listTop) {
    listTop_ = listTop;
    fitBand();
}

void ListScreen::fitBand() {
    const Mako::Sprite* panel = list_ != nullptr ? list_->parent() : nullptr;
    // Before the movie has posed its slots the panel has no picture yet.
    if (listTop_ < 0.0f || panel == nullptr || panel->frameBox.h <= 0.0f || list_->scaleY <= 0.0f) {
        return;
    }
    float above = 0.0f;
    float below = 0.0f;
    for (const Mako::Sprite* row : list_->children()) {
        for (const Mako::Sprite* part : row->children()) {
            const float top = part->y + part->frameBox.y * part->scaleY;
            above = std::max(above, -top);
            below = std::max(below, top + part->frameBox.h * part->scaleY);
        }
    }
    // The rows' units are the panel's over the list's scale.
    const float scale = list_->scaleY;
    const float panelTop = (panel->frameBox.y + kPanelInset) / scale;
    const float panelBottom = (panel->frameBox.y + panel->frameBox.h - kPanelInset) / scale;
    RowBand band;
    band.top = listTop_;
    band.fadeLength = std::max(listTop_ - above - panelTop, 1.0f);
    band.lowest = panelBottom - below;
    scroll_.setBand(band);
}

std::optional<float> ListScreen::panelRight() const {
    const Mako::Sprite* panel = list_ != nullptr ? list_->parent() : nullptr;
    if (panel == nullptr || panel->frameBox.w <= 0.0f || list_->scaleX <= 0.0f) {
        return std::nullopt;
    }
    return (panel->frameBox.x + panel->frameBox.w - kTextInset - list_->x) / list_->scaleX;
}

void ListScreen::open() {
    shown_ = true;
    root_->visible = true;
    movie_->play("show");
    fitBand();
    backdrop_->show();
    Mako::Input::addListener(this);
}

void ListScreen::close() {
    Mako::Input::removeListener(this);
    shown_ = false;
    setButtonListener({back_.get(), reset_.get()}, nullptr);
}

void ListScreen::update() {
    if (!root_->visible) {
        return;
    }
    backdrop_->update();
    movie_->update();
    if (!shown_) {
        return;
    }
    // The list is drawn where it stood before this frame's step, and its rows are placed for
    // that same place: placed for the stepped list they would show where they are not drawn.
    if (list_ != nullptr) {
        list_->y = scroll_.offset() * aspectFactor;
    }
    fitBand();
    placeRows();
    scroll_.step();
}

void ListScreen::onAnimationComplete(Mako::SkeletonMovie*, const std::string& animation) {
    // A screen closed while opening keeps its buttons still.
    if (animation != "show" || !shown_) {
        return;
    }
    setButtonListener({back_.get()}, this);
    if (Mako::Params::getBool("debug")) {
        setButtonListener({reset_.get()}, this);
    }
}

void ListScreen::touchBegan(Mako::TouchList touches) {
    scroll_.touchBegan(touches.primary.y);
}

void ListScreen::touchMoved(Mako::TouchList touches) {
    scroll_.touchMoved(touches.primary.y);
}

void ListScreen::touchEnded(Mako::TouchList) {
    scroll_.touchEnded();
}

void ListScreen::touchCancelled(Mako::TouchList) {
    scroll_.touchEnded();
}

}  // namespace Runa
