// The sprite-frame registry and the sprite-sheet reader. Main thread only.
#include "engine/scene/SpriteFrame.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Sprite.h"

namespace Mako {
namespace {

// A deque only ever appended to: its elements keep their addresses as it grows.
std::deque<SpriteFrame>& registry() {
    static std::deque<SpriteFrame> frames;
    return frames;
}

// Members are found ignoring ASCII case, the first match winning, as in every JSON file of the
// game.
const cJSON* member(const cJSON* object, const char* name) {
    return cJSON_GetObjectItem(object, name);
}

double number(const cJSON* object, const char* name) {
    const cJSON* item = member(object, name);
    return cJSON_IsNumber(item) ? item->valuedouble : 0.0;
}

// Texture size over the size the sheet declares; 1 when the sheet declares none.
void sheetScale(const cJSON* root, const Image& image, float* scaleX, float* scaleY) {
    const cJSON* size = member(member(root, "meta"), "size");
    const cJSON* w = member(size, "w");
    const cJSON* h = member(size, "h");
    if (!cJSON_IsNumber(w) || !cJSON_IsNumber(h) || w->valueint <= 0 || h->valueint <= 0) {
        printLog("[SpriteFrame] sheet of %s has no \"meta\" \"size\"; read at scale 1",
                 image.path.c_str());
        *scaleX = 1.0f;
        *scaleY = 1.0f;
        return;
    }
    *scaleX = static_cast<float>(image.width) / static_cast<float>(w->valueint);
    *scaleY = static_cast<float>(image.height) / static_cast<float>(h->valueint);
}

// Products are taken in double from the number's double value, then stored as float.
float scaled(const cJSON* rect, const char* name, float scale) {
    return static_cast<float>(number(rect, name) * static_cast<double>(scale));
}

// The rectangle {x, y, w, h} of whole numbers, or nothing.
std::optional<Rect> wholeRect(const cJSON* object) {
    Rect rect;
    float* fields[] = {&rect.x, &rect.y, &rect.w, &rect.h};
    const char* names[] = {"x", "y", "w", "h"};
    for (int i = 0; i < 4; ++i) {
        const cJSON* item = member(object, names[i]);
        if (!cJSON_IsNumber(item) || item->valuedouble != std::floor(item->valuedouble) ||
            std::fabs(item->valuedouble) > 1e6) {
            return std::nullopt;
        }
        *fields[i] = static_cast<float>(item->valuedouble);
    }
    return rect;
}

// The sheet's "pieces" of a kept part of width x height pixels. Nothing (the frame is drawn
// whole) when there are none, or when one is not a rectangle of whole pixels inside the part.
FramePieces readPieces(const cJSON* pieces, float width, float height, const std::string& name) {
    FramePieces cut{width, height, {}, {}};
    if (!cJSON_IsArray(pieces)) {
        return cut;
    }
    for (const cJSON* element = pieces->child; element != nullptr; element = element->next) {
        const std::optional<Rect> area = wholeRect(element);
        if (!area || !area->isNonEmpty() || area->x < 0.0f || area->y < 0.0f ||
            area->right() > width || area->bottom() > height) {
            printLog("[SpriteFrame] frame %s: a piece is not inside it; drawn whole", name.c_str());
            return FramePieces{width, height, {}, {}};
        }
        cut.list.push_back({*area, cJSON_IsTrue(member(element, "opaque")) != 0});
    }
    return cut;
}

SpriteFrame readFrame(const cJSON* element, int index, Image* image, float scaleX, float scaleY) {
    const cJSON* frame = member(element, "frame");
    const cJSON* source = member(element, "spriteSourceSize");
    const cJSON* full = member(element, "sourceSize");
    SpriteFrame record;
    record.texture = image;
    record.name = member(element, "filename")->valuestring;
    record.index = index;
    record.x = scaled(frame, "x", scaleX);
    record.y = scaled(frame, "y", scaleY);
    record.w = scaled(frame, "w", scaleX);
    record.h = scaled(frame, "h", scaleY);
    record.sourceX = static_cast<float>(number(source, "x"));
    record.sourceY = static_cast<float>(number(source, "y"));
    record.sourceWidth = static_cast<float>(number(source, "w"));
    record.sourceHeight = static_cast<float>(number(source, "h"));
    record.scaleX = scaleX;
    record.scaleY = scaleY;
    record.fullWidth = static_cast<float>(number(full, "w"));
    record.fullHeight = static_cast<float>(number(full, "h"));
    record.opaque = cJSON_IsTrue(member(element, "opaque"));
    record.pieces = readPieces(member(element, "pieces"), record.sourceWidth,
                               record.sourceHeight, record.name);
    record.pieces.texels = {record.x, record.y, record.w, record.h};
    return record;
}

}  // namespace

void readSpriteSheet(const std::string& text, Image* image) {
    std::unique_ptr<cJSON, decltype(&cJSON_Delete)> root(cJSON_Parse(text.c_str()), cJSON_Delete);
    const cJSON* frames = member(root.get(), "frames");
    if (image == nullptr || !cJSON_IsArray(frames)) {
        printLog("[SpriteFrame] sprite sheet without a \"frames\" array or image; nothing read");
        return;
    }
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    sheetScale(root.get(), *image, &scaleX, &scaleY);
    int index = 0;
    for (const cJSON* element = frames->child; element != nullptr; element = element->next) {
        if (cJSON_IsString(member(element, "filename"))) {
            registry().push_back(readFrame(element, index, image, scaleX, scaleY));
        } else {
            printLog("[SpriteFrame] frame %d of %s has no \"filename\"; skipped", index,
                     image->path.c_str());
        }
        ++index;
    }
}

const SpriteFrame* findFrame(const std::string& text) {
    const std::deque<SpriteFrame>& frames = registry();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
        if (it->name.find(text) != std::string::npos) {
            return &*it;
        }
    }
    return nullptr;
}

bool compareFrameNames(const SpriteFrame* a, const SpriteFrame* b) {
    return a->name < b->name;
}

std::vector<const SpriteFrame*> framesMatching(const std::string& text) {
    std::vector<const SpriteFrame*> matches;
    for (const SpriteFrame& frame : registry()) {
        if (frame.name.find(text) != std::string::npos) {
            matches.push_back(&frame);
        }
    }
    std::stable_sort(matches.begin(), matches.end(), compareFrameNames);
    return matches;
}

void setFrame(Sprite* node, const std::string& name) {
    const SpriteFrame* frame = findFrame(name);
    if (frame == nullptr) {
        printLog("[SpriteFrame] no frame named %s", name.c_str());
        return;
    }
    setFrame(node, *frame);
}

void setFrame(Sprite* node, const SpriteFrame& frame) {
    node->setTexture(frame.texture);
    node->textureRect = {frame.x, frame.y, frame.w, frame.h};
    node->opaqueFrame = frame.opaque;
    node->pieces = frame.pieces.list.empty() ? nullptr : &frame.pieces;
    // A trimmed frame keeps the whole picture's size, so that its anchor and its place in the
    // layout are those of the untrimmed picture; only its visible part is drawn.
    const bool trimmed =
        frame.fullWidth > 0.0f && frame.fullHeight > 0.0f &&
        (frame.sourceX != 0.0f || frame.sourceY != 0.0f || frame.sourceWidth != frame.fullWidth ||
         frame.sourceHeight != frame.fullHeight);
    if (trimmed) {
        node->frameBox.w = frame.fullWidth;
        node->frameBox.h = frame.fullHeight;
        node->visiblePart = {frame.sourceX, frame.sourceY, frame.sourceWidth, frame.sourceHeight};
        node->wholeWidth = frame.fullWidth;
        node->wholeHeight = frame.fullHeight;
    } else {
        node->frameBox.w = frame.sourceWidth;
        node->frameBox.h = frame.sourceHeight;
    }
}

Sprite* createSprite(const std::string& name) {
    auto* node = new Sprite();
    setFrame(node, name);
    return node;
}

void clearSpriteFrames() {
    registry().clear();
}

}  // namespace Mako
