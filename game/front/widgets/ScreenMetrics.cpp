// The screen's measures and the language folder. Main thread only.
#include "game/front/widgets/ScreenMetrics.h"

#include <cassert>

#include "engine/scene/Sprite.h"
#include "engine/text/BitmapText.h"

namespace Runa {

namespace {
// 16:9 as the screens compare it.
constexpr float kWideAspect = 1.7777778f;
}  // namespace

std::string languageFolderFor(const std::string& languageCode) {
    if (languageCode == "pt" || languageCode == "es") {
        return languageCode;
    }
    return "ww";
}

void setScreenMetrics(int rendererWidth, int rendererHeight) {
    assert(rendererHeight > 0);
    const auto width = static_cast<float>(rendererWidth);
    const auto height = static_cast<float>(rendererHeight);
    screenScale = height / kDesignHeight;
    screenWidth = width / screenScale;
    screenHeight = height / screenScale;
    aspectFactor = (width / height) / kWideAspect;
    const double factor = aspectFactor;
    if (factor > 0.74 && factor < 0.76) {
        isTabletAspect = true;
    }
}

void coverScreen(Mako::Sprite& node) {
    node.frameBox.w = static_cast<float>(1.2 * screenWidth);
    node.frameBox.h = static_cast<float>(1.2 * screenHeight);
    node.centerAnchor();
}

void fitLabel(Mako::BitmapText& label, float scale, float width) {
    const float wide = label.totalWidth() * scale;
    float fitted = scale;
    if (wide > width) {
        // No room at all draws nothing rather than a mirrored label.
        fitted = width > 0.0f ? scale * width / wide : 0.0f;
    }
    label.root()->scaleX = label.root()->scaleY = fitted;
}

}  // namespace Runa
