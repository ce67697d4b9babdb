// The skeleton movies the menu screens are built from, and their slot nodes, which carry the
// screens' buttons, labels and cards. Main thread only.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/input/Input.h"

namespace Mako {
class Button;
class IButtonListener;
class SkeletonMovie;
class Sprite;
}  // namespace Mako

namespace Runa {

// A new movie playing the catalogue's data registered under `name`. When the catalogue has no
// such movie (or its file was empty) the movie has no slot nodes and shows nothing; the screen
// still runs. Owned by the caller.
std::unique_ptr<Mako::SkeletonMovie> makeScreenMovie(const std::string& name);

// Slot node `index` of the movie, or null with a log line naming the movie and the slot when the
// movie has fewer nodes (its skeleton file is missing or was drawn without that slot). Owned by
// the movie.
Mako::Sprite* slotNode(const Mako::SkeletonMovie& movie, const std::string& movieName,
                       std::size_t index);

// A button on slot node `index` of the movie, on the input list `listFlag`, without a listener;
// null (with slotNode's log line) when the movie has no such slot. Delete it before the movie.
std::unique_ptr<Mako::Button> makeSlotButton(const Mako::SkeletonMovie& movie,
                                             const std::string& movieName, std::size_t index,
                                             int listFlag = Mako::Input::kPerFrameList);

// Lays a movie out for the screen's shape: its slots spread across the width by the aspect
// factor; on a 4:3 screen instead the movie shrinks to three quarters and its slots spread out
// vertically by `tabletSpreadY`, keeping their width.
void fitToScreen(Mako::SkeletonMovie& movie, float tabletSpreadY);

// Gives every button of the list that exists `listener` (null: none, and the buttons stop
// acting).
void setButtonListener(std::initializer_list<Mako::Button*> buttons,
                       Mako::IButtonListener* listener);

}  // namespace Runa
