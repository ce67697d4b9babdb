// Image loading: reading the file, decoding it by extension and uploading the texture through the
// platform's upload context. load and unload run on the main thread, loadNow on a loader thread.
#include "engine/render/Image.h"

#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/StringUtils.h"
#include "engine/platform/Platform.h"
#include "engine/render/GlState.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/ImageLoader.h"
#include "engine/render/Pvrtc.h"

namespace Mako {
namespace {

bool isPowerOfTwo(int v) {
    return v >= 1 && (v & (v - 1)) == 0;
}

// The loader's GL context for one upload: the platform's upload context made current and released
// again (which also has the main thread re-bind its own), one loader at a time. Loads at once on
// the caller's thread (mode 2) use the caller's own context as it is.
class UploadScope {
  public:
    explicit UploadScope(bool switching) : switching_(switching) {
        if (switching_) {
            enableTextureContext();
        }
    }
    ~UploadScope() {
        if (switching_) {
            disableTextureContext();
        }
    }
    UploadScope(const UploadScope&) = delete;
    UploadScope& operator=(const UploadScope&) = delete;

  private:
    UploadLock lock_;
    bool switching_;
};

// Whether the GL takes PVRTC payloads as they are. Needs a GL context current; asked once.
bool glHasPvrtc() {
    static const bool has = [] {
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        return extensions != nullptr &&
               std::strstr(extensions, "GL_IMG_texture_compression_pvrtc") != nullptr;
    }();
    return has;
}

// Ends every upload: no image texture stays bound, and glFinish (not just glFlush) makes the
// texture complete before the main context may use it: a shared context is only guaranteed to
// see another context's finished work.
void finishUpload() {
    bindTexture(-1);
    glFinish();
}

}  // namespace

Image::~Image() {
    unload();
}

void Image::load(const std::string& file) {
    path = file;
    switchesContext_ = imageLoadMode != 2;
    pending.store(true, std::memory_order_release);
    switch (imageLoadMode) {
        case 0:
            queued_ = true;
            startImageThread(this);
            break;
        case 2:
            loadNow();
            break;
        default:
            queued_ = true;
            queueImageLoad(this);
            break;
    }
}

void Image::loadNow() {
    finishLoad(prepareLoad());
}

PreparedImage Image::prepareLoad() const {
    PreparedImage prepared;
    prepared.extension = extensionOf(path);
    const std::string& extension = prepared.extension;
    if (extension != ".png" && extension != ".webp" && extension != ".jpg" &&
        extension != ".jpeg" && extension != ".pvr") {
        return prepared;
    }
    prepared.bytes = readBinaryFile(path);
    if (extension == ".png") {
        prepared.pixels = decodePng(prepared.bytes, &prepared.error);
    } else if (extension == ".webp") {
        prepared.pixels = decodeWebp(prepared.bytes, &prepared.error);
    } else if (extension == ".jpg" || extension == ".jpeg") {
        prepared.pixels = decodeJpeg(prepared.bytes, &prepared.error);
    }
    if (extension != ".pvr") {
        // Only a compressed payload is uploaded as the file holds it.
        prepared.bytes = {};
    }
    return prepared;
}

void Image::finishLoad(PreparedImage prepared) {
    if (texture == -1) {
        printLog("[Mako::Image] %s", path.c_str());
        uploadPrepared(prepared);
    }
    publish();
}

void Image::uploadPrepared(const PreparedImage& prepared) {
    static const DecodedImage none;
    const DecodedImage& pixels = prepared.pixels ? *prepared.pixels : none;
    const std::string& extension = prepared.extension;
    if (extension == ".webp") {
        if (!prepared.pixels) {
            printLog("[Mako::Image] WARNING: webp decode failed!");
        }
        uploadDecoded(pixels, "webp");
    } else if (extension == ".png") {
        uploadDecoded(pixels, "png");
    } else if (extension == ".pvr") {
        loadPvr(prepared.bytes);
    } else if (extension == ".jpg" || extension == ".jpeg") {
        if (!prepared.pixels) {
            printLog("[Mako::Image] ERROR: jpeg not decoded: %s: %s", path.c_str(),
                     prepared.error.c_str());
            return;
        }
        uploadDecoded(pixels, "jpeg");
    }
}

void Image::publish() {
    loaded.store(true, std::memory_order_release);
    pending.store(false, std::memory_order_release);
}

void Image::uploadDecoded(const DecodedImage& decoded, const char* format) {
    width = decoded.width;
    height = decoded.height;
    byteSize = width * height * 4;
    if (width == 0 || height == 0) {
        printLog("[Mako::Image] ERROR: %s loaded, but not decoded: %s", format, path.c_str());
    }
    UploadScope scope(switchesContext_);
    upload(decoded.rgba.data());
}

void Image::loadPvr(const std::vector<std::uint8_t>& bytes) {
    printLog("[Mako::Image] SIZE: %i", static_cast<int>(bytes.size()));
    if (bytes.size() < kPvrDataSize) {
        printLog("[Mako::Image] ERROR: pvr shorter than its %dx%d payload: %s", kPvrSide, kPvrSide,
                 path.c_str());
        return;
    }
    width = kPvrSide;
    height = kPvrSide;
    byteSize = static_cast<int>(bytes.size());
    {
        UploadScope scope(switchesContext_);
        if (glHasPvrtc()) {
            uploadCompressed(bytes.data());
            return;
        }
    }
    // No PVRTC in this GL (Mesa has none): decode the payload here and upload plain RGBA.
    const std::optional<std::vector<std::uint8_t>> rgba = decodePvrtc2bpp(bytes, width, height);
    if (!rgba) {
        return;
    }
    UploadScope scope(switchesContext_);
    upload(rgba->data());
}

void Image::upload(const std::uint8_t* rgba) {
    GLuint name = 0;
    glGenTextures(1, &name);
    texture = static_cast<int>(name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 width > 0 && height > 0 ? rgba : nullptr);
    const GLint wrap = isPowerOfTwo(width) && isPowerOfTwo(height) ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    finishUpload();
}

void Image::uploadCompressed(const std::uint8_t* payload) {
    GLuint name = 0;
    glGenTextures(1, &name);
    texture = static_cast<int>(name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, width, height, 0,
                           static_cast<GLsizei>(kPvrDataSize), payload);
    finishUpload();
}

void Image::unload() {
    // Until a load handed to a loader has ended, the texture and sizes are the loader's. Once it
    // has, none is coming: unload marks the image pending again, which no loader will clear.
    if (queued_) {
        waitForImageLoad(*this);
        queued_ = false;
    }
    if (texture == -1) {
        return;
    }
    const auto name = static_cast<GLuint>(texture);
    glDeleteTextures(1, &name);
    texture = -1;
    width = 0;
    height = 0;
    byteSize = 0;
    pending.store(true, std::memory_order_release);
    loaded.store(false, std::memory_order_release);
}

}  // namespace Mako
