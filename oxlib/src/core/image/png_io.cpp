#include "core/image/png_io.h"

#include "core/image/image_limits.h"

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <vector>

#include "ox/file.h"
#include "ox/imagefile.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

constexpr size_t kSignatureBytes = 8;

// What the library's call-backs reach through its io and error pointers. It lives in the
// caller of the function that holds the setjmp, so a jump back leaves it intact.
struct TPngJob
{
    const char* fileName = "";
    TFile* file = nullptr;
    int32_t maxSide = kMaxImageSide;
    // Read results (freed by the caller on failure).
    uint8_t* pixels = nullptr;
    png_bytep* rows = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    bool hasAlpha = false;
};

// libpng's errors must not return: write the text, then jump back to the setjmp of the
// running read or write. No object with a destructor may be alive here at the jump.
[[noreturn]] void OnPngError(png_structp png, png_const_charp message)
{
    const auto* job = static_cast<const TPngJob*>(png_get_error_ptr(png));
    oxWriteDbg(str::getFormatted("PNG error in %s: %s", job->fileName, message));
    png_longjmp(png, 1);
}

// Warnings (unknown chunks, odd gamma, ...) do not stop a read and are not worth a line.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadFromFile(png_structp png, png_bytep data, png_size_t length)
{
    auto* job = static_cast<TPngJob*>(png_get_io_ptr(png));
    if (oxRead(job->file, data, length) != length)
        png_error(png, "unexpected end of file");
}

void WriteToFile(png_structp png, png_bytep data, png_size_t length)
{
    auto* job = static_cast<TPngJob*>(png_get_io_ptr(png));
    if (oxWrite(job->file, data, length) != length)
        png_error(png, "write failed");
}

void FlushNothing(png_structp) {}

// Decodes into job->pixels; any library error jumps back here and answers false.
bool DecodeImage(png_structp png, png_infop info, TPngJob* job)
{
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_set_read_fn(png, job, ReadFromFile);
    png_set_sig_bytes(png, int(kSignatureBytes));
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_read_info(png, info);
    if (!ImageSizeAllowed("PNG", str(job->fileName), png_get_image_width(png, info), png_get_image_height(png, info),
                          job->maxSide))
        return false;

    const int bitDepth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE || bitDepth < 8 || png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_expand(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
    double fileGamma = 0.0;
    if (png_get_gAMA(png, info, &fileGamma))
        png_set_gamma(png, 2.2, fileGamma);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    // Decided after the transformations, so a transparency chunk on a palette, grey or RGB
    // image reports alpha as well as an alpha colour type does.
    job->hasAlpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const size_t rowBytes = size_t(width) * 4;
    if (width == 0 || height == 0 || png_get_rowbytes(png, info) != rowBytes)
        png_error(png, "unexpected pixel layout");

    job->pixels = static_cast<uint8_t*>(std::calloc(height, rowBytes));
    job->rows = static_cast<png_bytep*>(std::malloc(height * sizeof(png_bytep)));
    if (!job->pixels || !job->rows)
        png_error(png, "Visual PNG: out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        job->rows[y] = job->pixels + y * rowBytes;
    job->width = int32_t(width);
    job->height = int32_t(height);
    png_read_image(png, job->rows);
    return true;
}

bool EncodeImage(png_structp png, png_infop info, TPngJob* job, const png_bytep* rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;

    png_set_write_fn(png, job, WriteToFile, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(job->width), png_uint_32(job->height), 8, PNG_COLOR_TYPE_RGB_ALPHA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The pixels are blue, green, red, alpha in memory; the file wants red first.
    png_set_bgr(png);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    return true;
}

} // namespace

bool PngLoadImage(const str& fileName, uint8_t** pixels, int32_t* width, int32_t* height, uint32_t* background,
                  bool* hasAlpha, int32_t maxSide)
{
    if (pixels)
        *pixels = nullptr;
    if (!pixels || !width || !height)
        return false;
    TFile* file = oxOpen(fileName, kFileRead);
    if (!file)
    {
        oxWriteDbg(str::getFormatted("PNG file %s not found", fileName));
        return false;
    }
    png_byte signature[kSignatureBytes];
    if (oxRead(file, signature, kSignatureBytes) != kSignatureBytes || png_sig_cmp(signature, 0, kSignatureBytes))
    {
        oxClose(file);
        oxWriteDbg(str::getFormatted("%s is not a PNG file", fileName));
        return false;
    }

    TPngJob job;
    job.fileName = fileName.get_utf8();
    job.file = file;
    job.maxSide = maxSide;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool decoded = info && DecodeImage(png, info, &job);
    if (!info)
        oxWriteDbg(str::getFormatted("PNG error in %s: out of memory", fileName));
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    std::free(job.rows);
    oxClose(file);
    if (!decoded)
    {
        std::free(job.pixels);
        return false;
    }
    *pixels = job.pixels;
    *width = job.width;
    *height = job.height;
    if (background)
        *background = 0;
    if (hasAlpha)
        *hasAlpha = job.hasAlpha;
    return true;
}

bool PngSaveImage(const str& fileName, int32_t width, int32_t height, int32_t rowBytes, const uint8_t* pixels)
{
    if (!pixels || width <= 0 || height <= 0 || int64_t(rowBytes) < int64_t(width) * 4)
    {
        oxWriteDbg(
            str::getFormatted("PNG error in %s: bad image %dx%d, row length %d", fileName, width, height, rowBytes));
        return false;
    }
    TFile* file = oxOpen(fileName, kFileWrite);
    if (!file)
    {
        oxWriteDbg(str::getFormatted("PNG file %s cannot be written", fileName));
        return false;
    }
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int32_t y = 0; y < height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(pixels + size_t(y) * size_t(rowBytes));

    TPngJob job;
    job.fileName = fileName.get_utf8();
    job.file = file;
    job.width = width;
    job.height = height;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &job, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool encoded = info && EncodeImage(png, info, &job, rows.data());
    if (!info)
        oxWriteDbg(str::getFormatted("PNG error in %s: Visualpng: Out of memory", fileName));
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    oxClose(file);
    return encoded;
}

} // namespace VT51
