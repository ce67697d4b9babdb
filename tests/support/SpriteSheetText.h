// Sprite-sheet texts written by tests, as the art tools would write them, for readSpriteSheet.
// Any thread.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace MakoTest {

// One picture of a sheet: its rectangle in the sheet, its rectangle inside the untrimmed picture
// ("spriteSourceSize") and the untrimmed picture's size ("sourceSize").
struct SheetFrame {
    std::string name;
    Mako::Rect frame;
    Mako::Rect source;
    float fullWidth = 0.0f;
    float fullHeight = 0.0f;
};

// The JSON text of a sheet holding `frames` in order, declaring a sheet image of
// sheetWidth x sheetHeight ("meta" "size").
std::string spriteSheetText(const std::vector<SheetFrame>& frames, int sheetWidth, int sheetHeight);

}  // namespace MakoTest
