// The screen's measures in design units and the language folder: written once by the application
// at start-up, read by every screen and widget. Main thread only.
#pragma once

#include <string>

namespace Mako {
class BitmapText;
class Sprite;
}  // namespace Mako

namespace Runa {

// Every layout is drawn on a design screen this many units high, scaled to the renderer.
inline constexpr float kDesignHeight = 540.0f;

// The values before the application has set them are those of a 960x540 screen.
// Renderer height in pixels / kDesignHeight: the root node's scale.
inline float screenScale = 1.0f;
// The screen's width in design units: 960 on a 16:9 screen, 720 on a 4:3 one.
inline float screenWidth = 960.0f;
// The screen's height in design units: kDesignHeight by construction.
inline float screenHeight = kDesignHeight;
// The aspect ratio over 16:9: 1.0 on a 16:9 screen, 0.75 on a 4:3 one.
inline float aspectFactor = 1.0f;
// A 4:3 screen (a tablet): set when aspectFactor lies strictly between 0.74 and 0.76; once set,
// never cleared.
inline bool isTabletAspect = false;
// The folder the game's files are looked up in first: "pt", "es" or "ww".
inline std::string languageFolder = "ww";

// "pt" for "pt", "es" for "es" (exact, case counts), "ww" for every other code.
std::string languageFolderFor(const std::string& languageCode);

// Sets the five measures from the renderer's size in pixels (landscape, width the longer side,
// height above 0).
void setScreenMetrics(int rendererWidth, int rendererHeight);

// Sizes `node` to 1.2 times the screen each way (the products taken in double precision) and
// centres it on its position: a full-screen picture that overhangs every edge by 10 %, so no edge
// shows while the screen shakes.
void coverScreen(Mako::Sprite& node);

// Scales the label's root to `scale`, or less when its text would then be wider than `width`
// (to nothing when `width` is not above 0): a number of any length stays within the plate it is
// written on. Call it after every new text.
void fitLabel(Mako::BitmapText& label, float scale, float width);

}  // namespace Runa
