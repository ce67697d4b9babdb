// Sprite frames: the named pictures of the sprite sheets, read into one process-wide registry and
// found by name to make scene nodes, font glyphs and skeleton slots. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Sprite.h"

namespace Mako {

struct Image;

// One picture of a sheet. Records never move once registered, so pointers to them (fonts,
// skeleton slots) stay valid for the process.
struct SpriteFrame {
    Image* texture = nullptr;  // the sheet's image; not owned
    std::string name;          // the frame's "filename"
    int index = 0;             // position in the sheet's "frames" array
    // The rectangle in the texture, in texture pixels: the sheet's "frame" scaled by texture size
    // over sheet size.
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    // The sheet's "spriteSourceSize", unscaled: the part of the picture the sheet kept, inside
    // the whole picture (all of it unless the sheet trimmed it).
    float sourceX = 0.0f;
    float sourceY = 0.0f;
    float sourceWidth = 0.0f;
    float sourceHeight = 0.0f;
    // Texture width / sheet width and texture height / sheet height.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    // The sheet's "sourceSize": the untrimmed picture's size, unscaled.
    float fullWidth = 0.0f;
    float fullHeight = 0.0f;
    // The sheet's "opaque" (only JSON true counts): every pixel of the picture and of its
    // extruded border on the sheet has alpha 255.
    bool opaque = false;
    // The sheet's "pieces": the rectangles of the kept part (in its pixels, covering each pixel
    // at most once) that are drawn, "opaque" ones (only JSON true counts) having only texels of
    // alpha 255 within a texel around them, the part outside them wholly transparent within a
    // texel. None (an empty list) for a frame drawn whole, or whose pieces are not rectangles of
    // whole pixels inside the part (with a log line).
    FramePieces pieces;
};

// Appends one frame per element of the sheet text's "frames" array, in order, over `image`
// (not owned; it must outlive the frames). The image must have loaded: its size sets the scale.
// A sheet that is not valid JSON or has no "frames" array adds nothing; one without a usable
// "meta" "size" is read at scale 1; an element without a "filename" is skipped. Each with a log
// line. Names need not be unique: a later frame of the same name is the one found.
void readSpriteSheet(const std::string& text, Image* image);

// The frame appended last whose name contains `text`, or null when none does.
const SpriteFrame* findFrame(const std::string& text);

// Every frame whose name contains `text`, sorted by name in byte order (compareFrameNames); frames
// of equal names stay in registry order. Fonts take glyph i from element i.
std::vector<const SpriteFrame*> framesMatching(const std::string& text);
bool compareFrameNames(const SpriteFrame* a, const SpriteFrame* b);

// Makes `node` show the frame findFrame finds for `name`: the frame's texture, its rectangle as
// the node's texture rectangle, its source width and height as the node's size, its opacity as
// the node's opaqueFrame, its pieces (if any) as the node's pieces. A trimmed frame (its kept part smaller than its "sourceSize") gives the
// node the whole picture's size and draws only the kept part, in its place (visiblePart). The
// anchor offset is kept. A name no frame contains leaves the node as it
// was, with a log line.
void setFrame(Sprite* node, const std::string& name);
// The same for a frame already found (skeleton slots keep theirs); a frame with pieces must
// outlive the node's use of them, as the registry's frames do.
void setFrame(Sprite* node, const SpriteFrame& frame);

// A new node, owned by the caller, on which setFrame has been done with `name`.
Sprite* createSprite(const std::string& name);

// Empties the registry. The game never calls it (fonts and slots keep pointers into it); tests do,
// between sheets of their own.
void clearSpriteFrames();

}  // namespace Mako
