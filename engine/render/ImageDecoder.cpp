// PNG (LodePNG), WebP (libwebp) and JPEG (libjpeg-turbo) decoding into premultiplied RGBA.
// Runs on the image loader thread; keeps no state between calls.
#include "engine/render/ImageDecoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <lodepng.h>
#include <webp/decode.h>

namespace Mako {
namespace {

void setError(std::string* error, std::string text) {
    if (error != nullptr) {
        *error = std::move(text);
    }
}

bool sizeAccepted(long long width, long long height, std::string* error) {
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) {
        setError(error, "unsupported size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    return true;
}

// libjpeg reports a fatal error by calling error_exit, which must not return; the default one
// ends the process. Ours keeps the message and jumps back into decodeJpegInto.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr info) {
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (a file cut short, extra bytes) are not worth a line each: the picture still decodes.
void jpegOutputMessage(j_common_ptr) {}

// Everything between setjmp and a possible longjmp lives in `cinfo`, `manager` or `out`, all in
// memory the caller owns, so no local of this function is left indeterminate by the jump.
bool decodeJpegInto(std::span<const std::uint8_t> bytes, jpeg_decompress_struct* cinfo,
                    JpegErrorManager* manager, DecodedImage* out, std::string* error) {
    cinfo->err = jpeg_std_error(&manager->base);
    manager->base.error_exit = jpegErrorExit;
    manager->base.output_message = jpegOutputMessage;
    manager->message[0] = '\0';
    if (setjmp(manager->jump) != 0) {
        setError(error, manager->message);
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(cinfo, TRUE);
    if (!sizeAccepted(cinfo->image_width, cinfo->image_height, error)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    // Asking for RGBA makes libjpeg convert greyscale and YCbCr itself, so every row holds exactly
    // width x 4 bytes whatever the file's components; colour spaces it cannot convert (CMYK) end
    // in error_exit.
    cinfo->out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(cinfo);
    out->width = static_cast<int>(cinfo->output_width);
    out->height = static_cast<int>(cinfo->output_height);
    out->rgba.resize(static_cast<std::size_t>(out->width) * out->height * 4);
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row =
            out->rgba.data() + static_cast<std::size_t>(cinfo->output_scanline) * out->width * 4;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

}  // namespace

void premultiplyAlpha(std::span<std::uint8_t> rgba) {
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const unsigned alpha = rgba[i + 3];
        if (alpha == 255) {
            continue;
        }
        for (std::size_t c = 0; c < 3; ++c) {
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
        }
    }
}

std::optional<DecodedImage> decodePng(std::span<const std::uint8_t> bytes, std::string* error) {
    unsigned width = 0;
    unsigned height = 0;
    LodePNGState state;
    lodepng_state_init(&state);
    unsigned code = lodepng_inspect(&width, &height, &state, bytes.data(), bytes.size());
    lodepng_state_cleanup(&state);
    if (code != 0) {
        setError(error, lodepng_error_text(code));
        return std::nullopt;
    }
    if (!sizeAccepted(width, height, error)) {
        return std::nullopt;
    }
    unsigned char* pixels = nullptr;
    code = lodepng_decode32(&pixels, &width, &height, bytes.data(), bytes.size());
    if (code != 0) {
        std::free(pixels);
        setError(error, lodepng_error_text(code));
        return std::nullopt;
    }
    DecodedImage image{static_cast<int>(width), static_cast<int>(height), {}};
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    std::free(pixels);
    premultiplyAlpha(image.rgba);
    return image;
}

std::optional<DecodedImage> decodeWebp(std::span<const std::uint8_t> bytes, std::string* error) {
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(bytes.data(), bytes.size(), &width, &height)) {
        setError(error, "not a WebP bitstream");
        return std::nullopt;
    }
    if (!sizeAccepted(width, height, error)) {
        return std::nullopt;
    }
    DecodedImage image{width, height, {}};
    image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    WebPDecoderConfig config;
    WebPInitDecoderConfig(&config);
    // libwebp premultiplies itself when asked for "rgbA".
    config.output.colorspace = MODE_rgbA;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = image.rgba.data();
    config.output.u.RGBA.stride = width * 4;
    config.output.u.RGBA.size = image.rgba.size();
    const VP8StatusCode status = WebPDecode(bytes.data(), bytes.size(), &config);
    WebPFreeDecBuffer(&config.output);
    if (status != VP8_STATUS_OK) {
        setError(error, "libwebp status " + std::to_string(static_cast<int>(status)));
        return std::nullopt;
    }
    return image;
}

std::optional<DecodedImage> decodeJpeg(std::span<const std::uint8_t> bytes, std::string* error) {
    jpeg_decompress_struct cinfo{};
    JpegErrorManager manager{};
    DecodedImage image;
    if (!decodeJpegInto(bytes, &cinfo, &manager, &image, error)) {
        return std::nullopt;
    }
    return image;
}

}  // namespace Mako
