// Desktop: the code of Png.h.
#include "platform/sdl/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace nt {

namespace {

// The read position libpng is handed as its io pointer. It borrows the bytes, which must outlive
// the decoding, and `offset` never passes their end.
struct Reader {
    const std::vector<std::uint8_t>& bytes;
    std::size_t offset = 0;
};

// libpng reports failures through these: the message is kept, and the error one jumps back.
void OnError(png_structp png, png_const_charp message) {
    // The error pointer is the `error` string that DecodePng or EncodePng was given, so the reason
    // reaches their caller directly.
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    // Control lands at the setjmp in Decode or Encode, which then returns false.
    png_longjmp(png, 1);
}
// A warning does not stop the work and leaves `error` untouched.
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep into, png_size_t length) {
    auto& reader = *static_cast<Reader*>(png_get_io_ptr(png));
    // Compared with what is left, so the sum cannot overflow: with 100 bytes and `offset` at 90, a
    // request for 12 fails because only 10 remain.
    if (length > reader.bytes.size() - reader.offset)
        png_error(png, "the file ends too early");
    std::memcpy(into, reader.bytes.data() + reader.offset, length);
    reader.offset += length;
}

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto& bytes = *static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bytes.insert(bytes.end(), data, data + length);
}
void Flush(png_structp) {}

// `image` and `rows` belong to the caller because a jump out of libpng skips destructors: no local
// here may own memory.
bool Decode(png_structp png, png_infop info, Reader& reader, RgbaImage& image,
            std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &reader, &ReadBytes);
    png_read_info(png, info);
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int depth = 0;
    int type = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
    // Checked before the pixels are allocated; the largest picture let through takes 16384 * 16384
    // * 4 bytes, 1 GiB.
    if (width > 16384 || height > 16384)
        png_error(png, "the picture is too large");
    // Together these turn every colour type into four 8-bit channels, the layout the buffer below
    // is sized for; 0xff makes pictures without alpha opaque. They must be set before
    // png_read_update_info.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    // Row pointers are taken only after the resize, which may move the pixels. At width 100, row 2
    // starts at byte 800.
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool Encode(png_structp png, png_infop info, const RgbaImage& image,
            std::vector<std::uint8_t>& bytes, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &bytes, &WriteBytes, &Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    rows.resize(static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        // libpng only reads the rows it is given to write.
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(image.At(0, y));
    }
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool DecodePng(const std::vector<std::uint8_t>& bytes, RgbaImage& image, std::string& error) {
    image = RgbaImage{};
    // The length test comes first, as the signature check reads 8 bytes. They are not consumed:
    // the reader starts at 0 again.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, &OnError, &OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // Also true when `png` itself could not be made.
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    Reader reader{bytes};
    std::vector<png_bytep> rows;
    const bool decoded = Decode(png, info, reader, image, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    // A failure midway may leave some rows filled, so the caller gets an empty picture instead.
    if (!decoded)
        image = RgbaImage{};
    return decoded;
}

bool EncodePng(const RgbaImage& image, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    if (!image.Whole()) {
        error = "no picture to save";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, &OnError, &OnWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    std::vector<png_bytep> rows;
    const bool encoded = Encode(png, info, image, bytes, rows);
    png_destroy_write_struct(&png, &info);
    // WriteBytes appends as libpng goes, so a failed encoding can leave the start of a file here.
    if (!encoded)
        bytes.clear();
    return encoded;
}

}  // namespace nt
