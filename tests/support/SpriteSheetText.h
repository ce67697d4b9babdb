// Sprite-sheet texts written by tests, as the art tools would write them, for readSpriteSheet.
// Any thread.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/Image.h"

namespace MakoTest {

// A piece of a frame ("pieces"): its rectangle in the frame's pixels and its "opaque" mark.
struct SheetPiece {
    Mako::Rect area;
    bool opaque = false;
};

// One picture of a sheet: its rectangle in the sheet, its rectangle inside the untrimmed picture
// ("spriteSourceSize"), the untrimmed picture's size ("sourceSize") and its pieces, if any.
struct SheetFrame {
    std::string name;
    Mako::Rect frame;
    Mako::Rect source;
    float fullWidth = 0.0f;
    float fullHeight = 0.0f;
    std::vector<SheetPiece> pieces = {};
};

// The JSON text of a sheet holding `frames` in order, declaring a sheet image of
// sheetWidth x sheetHeight ("meta" "size").
std::string spriteSheetText(const std::vector<SheetFrame>& frames, int sheetWidth, int sheetHeight);

// A sheet read into the sprite-frame registry, for as long as this lives. The registry is emptied
// before the sheet is read and again when this goes, so no test sees another's frames.
class RegisteredSheet {
  public:
    // Over `image`, an image of width x height that has a size but no texture (frames need only
    // the size), for tests without GL. The sheet declares the same size (scale 1).
    RegisteredSheet(const std::vector<SheetFrame>& frames, int width, int height);
    // Over a texture the test owns (a TestTexture's image), which must outlive this; the sheet
    // declares the texture's size.
    RegisteredSheet(const std::vector<SheetFrame>& frames, Mako::Image& texture);
    ~RegisteredSheet();
    RegisteredSheet(const RegisteredSheet&) = delete;
    RegisteredSheet& operator=(const RegisteredSheet&) = delete;

    // The size-only image of the first form; unused by the second.
    Mako::Image image;
};

}  // namespace MakoTest
