// The surface textures' JPEG reader and writer over the file layer.
#include <new>

#include "core/image/image_limits.h"
#include "core/image/jpeg_io.h"
#include "ox/file.h"
#include "ox/imagefile.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

// The decoder's working memory; the pixel block is allocated outside it.
constexpr long kDecoderMemoryLimit = 16 * 1024 * 1024;

// Carries the inputs into Decode and the results out. Since it lives in EzJpegLoadImage, its
// values survive the jump, and the destructor of the file name is not skipped by it.
struct TJpegDecodeJob
{
    TFile* file = nullptr;
    str fileName;
    int32_t maxSide = kMaxImageSide;
    uint8_t* pixels = nullptr; // array new; freed by the caller on failure
    int32_t width = 0;
    int32_t height = 0;
};

// The library's fatal errors jump back to the setjmp here; the job lives in the caller.
bool Decode(jpeg_decompress_struct* cinfo, TJpegErrorManager* errors, TJpegDecodeJob* job)
{
    // Armed before the first library call, because creating the decompressor can already fail. It
    // yields 0 now and 1 when ExitToCaller jumps back.
    if (setjmp(errors->jump))
        return false;
    jpeg_create_decompress(cinfo);
    // The memory manager exists only once the decompressor is created, so the limit cannot be set
    // earlier.
    cinfo->mem->max_memory_to_use = kDecoderMemoryLimit;
    SetJpegFileSource(cinfo, job->file);
    jpeg_read_header(cinfo, TRUE);
    // Runs before jpeg_start_decompress, which allocates the working buffers for the image. The
    // caller destroys the decompressor on this exit too.
    if (!ImageSizeAllowed("JPEG", job->fileName, cinfo->image_width, cinfo->image_height, job->maxSide))
        return false;
    // Blue, green, red and a filler of 255: the engine's pixel layout straight from the decoder.
    cinfo->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(cinfo);
    const size_t rowBytes = size_t(cinfo->output_width) * 4;
    // Stored in the job at once, so the caller can free the block if a later row raises an error.
    job->pixels = new (std::nothrow) uint8_t[rowBytes * cinfo->output_height];
    if (!job->pixels)
    {
        oxWriteDbg("JPEG decoding: out of memory");
        return false;
    }
    job->width = int32_t(cinfo->output_width);
    job->height = int32_t(cinfo->output_height);
    // The library advances output_scanline itself. With a width of 100 a row is 400 bytes, so row
    // 3 starts at byte 1200.
    while (cinfo->output_scanline < cinfo->output_height)
    {
        JSAMPROW row = job->pixels + size_t(cinfo->output_scanline) * rowBytes;
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

struct TJpegEncodeJob
{
    TFile* file = nullptr;
    int quality = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowBytes = 0;
    const uint8_t* pixels = nullptr;
};

bool Encode(jpeg_compress_struct* cinfo, TJpegErrorManager* errors, const TJpegEncodeJob* job)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_create_compress(cinfo);
    SetJpegFileDestination(cinfo, job->file);
    cinfo->image_width = JDIMENSION(job->width);
    cinfo->image_height = JDIMENSION(job->height);
    // Four bytes per pixel are read, but JPEG has no opacity and the fourth is dropped.
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_BGRA;
    // Derives its settings from in_color_space, so that must be set first; the quality follows,
    // since the defaults would overwrite it.
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, job->quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height)
    {
        // Rows are rowBytes apart, which may be more than width * 4 when the source has padding.
        // The library does not write to the row, it merely lacks the const.
        JSAMPROW row = const_cast<JSAMPROW>(job->pixels + size_t(cinfo->next_scanline) * size_t(job->rowBytes));
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

} // namespace

bool EzJpegLoadImage(const str& fileName, uint8_t** pixels, int32_t* width, int32_t* height, int32_t maxSide)
{
    if (pixels)
        *pixels = nullptr;
    if (!pixels || !width || !height)
        return false;
    TFile* file = oxOpen(fileName, kFileRead);
    if (!file)
    {
        oxWriteDbg(str::getFormatted("JPEG file %s not found", fileName));
        return false;
    }
    jpeg_decompress_struct cinfo{};
    TJpegErrorManager errors;
    // The error manager must be in place before Decode creates the decompressor, as creation keeps
    // this pointer and reports through it.
    cinfo.err = InitJpegErrorManager(&errors);
    TJpegDecodeJob job;
    job.file = file;
    job.fileName = fileName;
    job.maxSide = maxSide;
    const bool decoded = Decode(&cinfo, &errors, &job);
    // Runs after success and failure alike, and releases the file source too, which lives in the
    // decompressor's pool.
    jpeg_destroy_decompress(&cinfo);
    oxClose(file);
    if (!decoded)
    {
        // Null if the failure came before the allocation, which delete[] accepts; otherwise a
        // partly filled block.
        delete[] job.pixels;
        return false;
    }
    *pixels = job.pixels;
    *width = job.width;
    *height = job.height;
    return true;
}

bool EzJpegSaveImage(const str& fileName, float quality, int32_t width, int32_t height, int32_t rowBytes,
                     const uint8_t* pixels)
{
    // Compared in 64 bits so that width * 4 cannot overflow. A width of 100 needs rows of at least
    // 400 bytes.
    if (!pixels || width <= 0 || height <= 0 || int64_t(rowBytes) < int64_t(width) * 4)
    {
        oxWriteDbg(
            str::getFormatted("JPEG file %s: bad image %dx%d, row length %d", fileName, width, height, rowBytes));
        return false;
    }
    TFile* file = oxOpen(fileName, kFileWrite);
    if (!file)
    {
        oxWriteDbg(str::getFormatted("JPEG file %s cannot be written", fileName));
        return false;
    }
    jpeg_compress_struct cinfo{};
    TJpegErrorManager errors;
    cinfo.err = InitJpegErrorManager(&errors);
    TJpegEncodeJob job;
    job.file = file;
    // The quality arrives as a fraction: 0.75 becomes 75, and decimals beyond whole percents are
    // cut off. jpeg_set_quality brings the result into 1 to 100.
    job.quality = int(quality * 100.0f);
    job.width = width;
    job.height = height;
    job.rowBytes = rowBytes;
    job.pixels = pixels;
    const bool encoded = Encode(&cinfo, &errors, &job);
    jpeg_destroy_compress(&cinfo);
    oxClose(file);
    return encoded;
}

// Only for blocks from EzJpegLoadImage, which uses array new.
void EzJpegFreeImage(uint8_t* pixels)
{
    delete[] pixels;
}

} // namespace VT51
