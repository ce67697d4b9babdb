// Sprite-sheet texts for tests. Any thread.
#include "tests/support/SpriteSheetText.h"

#include <cjson/cJSON.h>

#include <memory>

#include "engine/scene/SpriteFrame.h"

namespace MakoTest {
namespace {

// Returns a new object with x, y, w and h. It becomes owned by whatever item it is added to.
cJSON* rectObject(const Mako::Rect& r) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "x", r.x);
    cJSON_AddNumberToObject(object, "y", r.y);
    cJSON_AddNumberToObject(object, "w", r.w);
    cJSON_AddNumberToObject(object, "h", r.h);
    return object;
}

cJSON* sizeObject(double w, double h) {
    cJSON* object = cJSON_CreateObject();
    cJSON_AddNumberToObject(object, "w", w);
    cJSON_AddNumberToObject(object, "h", h);
    return object;
}

}  // namespace

std::string spriteSheetText(const std::vector<SheetFrame>& frames, int sheetWidth,
                            int sheetHeight) {
    // The root owns the whole tree, so one cJSON_Delete frees every item added below it.
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_CreateObject(), cJSON_Delete);
    cJSON* array = cJSON_AddArrayToObject(root.get(), "frames");
    for (const SheetFrame& f : frames) {
        cJSON* element = cJSON_CreateObject();
        cJSON_AddStringToObject(element, "filename", f.name.c_str());
        // Adding hands ownership of the new rect object to the element.
        cJSON_AddItemToObject(element, "frame", rectObject(f.frame));
        cJSON_AddItemToObject(element, "spriteSourceSize", rectObject(f.source));
        cJSON_AddItemToObject(element, "sourceSize", sizeObject(f.fullWidth, f.fullHeight));
        // The "pieces" key appears only when the frame has pieces, each carrying its rectangle and
        // its "opaque" flag.
        if (!f.pieces.empty()) {
            cJSON* pieces = cJSON_AddArrayToObject(element, "pieces");
            for (const SheetPiece& piece : f.pieces) {
                cJSON* object = rectObject(piece.area);
                cJSON_AddBoolToObject(object, "opaque", piece.opaque);
                cJSON_AddItemToArray(pieces, object);
            }
        }
        cJSON_AddItemToArray(array, element);
    }
    cJSON* meta = cJSON_AddObjectToObject(root.get(), "meta");
    cJSON_AddItemToObject(meta, "size", sizeObject(sheetWidth, sheetHeight));
    // The printed text is allocated by the library, so it is copied into the string and then
    // released with the library's own free.
    char* printed = cJSON_PrintUnformatted(root.get());
    std::string text(printed);
    cJSON_free(printed);
    return text;
}

// The image has a size and is marked loaded without any texture, so the frames read from the sheet
// get their sizes.
RegisteredSheet::RegisteredSheet(const std::vector<SheetFrame>& frames, int width, int height) {
    image.width = width;
    image.height = height;
    image.loaded.store(true);
    // Emptied before reading, so only this sheet's frames are registered.
    Mako::clearSpriteFrames();
    Mako::readSpriteSheet(spriteSheetText(frames, width, height), &image);
}

// The sheet declares the texture's own size, so the frames map one to one onto its pixels.
RegisteredSheet::RegisteredSheet(const std::vector<SheetFrame>& frames, Mako::Image& texture) {
    Mako::clearSpriteFrames();
    Mako::readSpriteSheet(spriteSheetText(frames, texture.width, texture.height), &texture);
}

RegisteredSheet::~RegisteredSheet() {
    // Leaves the registry empty for the next test.
    Mako::clearSpriteFrames();
}

}  // namespace MakoTest
