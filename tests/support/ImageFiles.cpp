// Test image encoders; each call is self-contained.
#include "tests/support/ImageFiles.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>
#include <lodepng.h>
#include <webp/encode.h>

namespace MakoTest {

// lodepng_encode32 takes 8-bit RGBA, and its output buffer is released with std::free on both the
// error path and the success path.
Bytes encodePng(int width, int height, const Bytes& rgba) {
    unsigned char* out = nullptr;
    std::size_t size = 0;
    const unsigned code = lodepng_encode32(&out, &size, rgba.data(), static_cast<unsigned>(width),
                                           static_cast<unsigned>(height));
    if (code != 0) {
        std::free(out);
        throw std::runtime_error(lodepng_error_text(code));
    }
    Bytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

Bytes encodeWebpLossless(int width, int height, const Bytes& rgba) {
    std::uint8_t* out = nullptr;
    // The stride is width*4 bytes, so rows are tightly packed (16 pixels wide gives 64 bytes a
    // row); a returned size of zero means failure.
    const std::size_t size = WebPEncodeLosslessRGBA(rgba.data(), width, height, width * 4, &out);
    if (size == 0) {
        throw std::runtime_error("WebP encoding failed");
    }
    Bytes bytes(out, out + size);
    // libwebp's output must be released with WebPFree.
    WebPFree(out);
    return bytes;
}

Bytes encodeJpeg(int width, int height, int components, const Bytes& pixels, int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    // With the standard error manager, a fatal libjpeg error exits the process instead of
    // returning here.
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates and grows `out`; its final size is known only after
    // jpeg_finish_compress.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    // Any component count other than 1 is treated as RGB.
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // Each scanline starts next_scanline * width * components bytes in; for example, row 2 of
        // a 10-pixel-wide RGB image starts at byte 60.
        JSAMPROW row = const_cast<JSAMPROW>(
            pixels.data() + static_cast<std::size_t>(cinfo.next_scanline) * width * components);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    Bytes bytes(out, out + size);
    std::free(out);
    return bytes;
}

Bytes solidRgba(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t a) {
    Bytes pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 4);
    // Appends the four channels once per pixel, so a 2 x 3 image gives 24 bytes.
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(), {r, g, b, a});
    }
    return pixels;
}

}  // namespace MakoTest
