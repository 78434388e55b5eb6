// The surface textures' JPEG-2000 reader: an OpenJPEG stream over a TFile, JP2 files and bare
// J2K codestreams told apart by their signatures, grey or colour with optional opacity.
#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "core/image/image_limits.h"
#include "ox/file.h"
#include "ox/imagefile.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

constexpr uint8_t kJp2Signature[12] = {0x00, 0x00, 0x00, 0x0C, 0x6A, 0x50, 0x20, 0x20, 0x0D, 0x0A, 0x87, 0x0A};
constexpr uint8_t kJ2kSignature[4] = {0xFF, 0x4F, 0xFF, 0x51};

// Reached by the three stream call-backs through OpenJPEG's user pointer. The size bounds skips
// and seeks.
struct TJp2Source
{
    TFile* file = nullptr;
    OPJ_OFF_T size = 0;
};

// OpenJPEG takes the all-ones size, not zero, as the end of the data, so an empty read is
// translated.
OPJ_SIZE_T ReadStream(void* buffer, OPJ_SIZE_T count, void* user)
{
    auto* source = static_cast<TJp2Source*>(user);
    const unsigned long read = source->file->Read(buffer, count);
    return read == 0 ? OPJ_SIZE_T(-1) : read;
}

// A skip beyond the end stops at the end but reports the full count: at 90 of 100 bytes, skipping
// 20 seeks to 100 and returns 20. Only a target before the start is refused.
OPJ_OFF_T SkipStream(OPJ_OFF_T count, void* user)
{
    auto* source = static_cast<TJp2Source*>(user);
    const OPJ_OFF_T target = source->file->Tell() + count;
    if (target < 0)
        return -1;
    source->file->Seek(long(std::min(target, source->size)), kSeekStart);
    return count;
}

OPJ_BOOL SeekStream(OPJ_OFF_T position, void* user)
{
    auto* source = static_cast<TJp2Source*>(user);
    // A position equal to the size is accepted, as it is the end of the file; anything beyond it
    // fails.
    if (position < 0 || position > source->size)
        return OPJ_FALSE;
    source->file->Seek(long(position), kSeekStart);
    return OPJ_TRUE;
}

// The user pointer is the file name's UTF-8 text, handed over when the handler is installed.
void OnCodecError(const char* message, void* user)
{
    // OpenJPEG's texts end with a line break of their own.
    std::string text(message ? message : "");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    oxWriteDbg(str::getFormatted("JPEG-2000 error in %s: %s", static_cast<const char*>(user), text.c_str()));
}

void IgnoreMessage(const char*, void*) {}

// One component as an 8-bit channel: unsigned, scaled from its precision, sampled at the
// image position through its subsampling.
class TChannel
{
public:
    explicit TChannel(const opj_image_comp_t* component) : mComponent(component)
    {
        // A component that cannot be sampled counts as absent. The checks protect At, which
        // divides by dx and dy, subtracts one from w and h and shifts by the precision, so Present
        // must be true before At is called.
        if (!component || !component->data || component->w == 0 || component->h == 0 || component->prec == 0 ||
            component->prec > 31 || component->dx == 0 || component->dy == 0)
            mComponent = nullptr;
    }
    bool Present() const { return mComponent != nullptr; }
    uint8_t At(uint32_t x, uint32_t y) const
    {
        // With dx 2, image columns 4 and 5 both read component column 2. The minimum keeps the
        // right and bottom edges inside the data: with w 3, column 7 gives 3 and is held at 2.
        const uint32_t cx = std::min(x / mComponent->dx, mComponent->w - 1);
        const uint32_t cy = std::min(y / mComponent->dy, mComponent->h - 1);
        int64_t value = mComponent->data[size_t(cy) * mComponent->w + cx];
        // Signed samples are moved up by half their range, so at 8 bits -128 to 127 becomes 0 to
        // 255.
        if (mComponent->sgnd)
            value += int64_t(1) << (mComponent->prec - 1);
        // Scaling is by shifts alone: a 4-bit 15 becomes 240, a 12-bit 4095 becomes 255.
        if (mComponent->prec < 8)
            value <<= 8 - mComponent->prec;
        else
            value >>= mComponent->prec - 8;
        return uint8_t(std::clamp<int64_t>(value, 0, 255));
    }

private:
    const opj_image_comp_t* mComponent;
};

uint8_t ClampByte(int value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

// Fills the BGRA block from the decoded components. Answers false for colour spaces the
// engine does not draw (CMYK, e-YCC).
bool ConvertPixels(const opj_image_t* image, uint32_t width, uint32_t height, uint8_t* pixels, bool* hasAlpha)
{
    const uint32_t count = image->numcomps;
    bool grey = image->color_space == OPJ_CLRSPC_GRAY;
    // When the file does not name its colour space the component count decides: one or two are
    // grey with optional opacity, three or more are colour.
    if (image->color_space == OPJ_CLRSPC_UNKNOWN || image->color_space == OPJ_CLRSPC_UNSPECIFIED)
        grey = count < 3;
    if (image->color_space == OPJ_CLRSPC_CMYK || image->color_space == OPJ_CLRSPC_EYCC)
        return false;
    const uint32_t colourCount = grey ? 1 : 3;

    // Opacity: a component the file marks as such, else one following the colour components.
    const opj_image_comp_t* opacity = nullptr;
    for (uint32_t i = 0; i < count && !opacity; ++i)
        if (image->comps[i].alpha)
            opacity = &image->comps[i];
    // An unmarked extra component is taken by position: the second of a grey image, the fourth of
    // a colour one.
    if (!opacity && count > colourCount)
        opacity = &image->comps[colourCount];
    const opj_image_comp_t* colour[3] = {nullptr, nullptr, nullptr};
    // The opacity component may stand anywhere, so it is stepped over: if component 0 is opacity,
    // red, green and blue come from 1, 2 and 3. Slots without a component stay null and become
    // absent channels.
    for (uint32_t i = 0, next = 0; i < count && next < colourCount; ++i)
        if (&image->comps[i] != opacity)
            colour[next++] = &image->comps[i];

    const TChannel alpha(opacity);
    *hasAlpha = alpha.Present();
    if (grey)
    {
        const TChannel luminance(colour[0]);
        // Without a usable grey channel the whole block is cleared, opacity bytes included, and
        // the loop below does not run. The block comes from new uninitialised, so it must be
        // filled here.
        if (!luminance.Present())
            std::memset(pixels, 0, size_t(width) * height * 4);
        for (uint32_t y = 0; y < height && luminance.Present(); ++y)
            for (uint32_t x = 0; x < width; ++x)
            {
                uint8_t* pixel = pixels + (size_t(y) * width + x) * 4;
                pixel[0] = pixel[1] = pixel[2] = luminance.At(x, y);
                pixel[3] = alpha.Present() ? alpha.At(x, y) : 255;
            }
        return true;
    }
    const TChannel red(colour[0]), green(colour[1]), blue(colour[2]);
    const bool ycc = image->color_space == OPJ_CLRSPC_SYCC;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            uint8_t* pixel = pixels + (size_t(y) * width + x) * 4;
            int r = red.Present() ? red.At(x, y) : 0;
            int g = green.Present() ? green.At(x, y) : 0;
            int b = blue.Present() ? blue.At(x, y) : 0;
            if (ycc)
            {
                // Luma and two chroma differences centred on 128 (ITU-R BT.601).
                const int luma = r, cb = g - 128, cr = b - 128;
                // The factors are fixed-point with 16 fraction bits: 91881 / 65536 is about 1.402.
                // With luma 255 and cr 127 red comes to 255 + 178 = 433, so the sums stay in int
                // and are clamped only when stored.
                r = luma + ((91881 * cr) >> 16);
                g = luma - ((22554 * cb + 46802 * cr) >> 16);
                b = luma + ((116130 * cb) >> 16);
            }
            pixel[0] = ClampByte(b);
            pixel[1] = ClampByte(g);
            pixel[2] = ClampByte(r);
            pixel[3] = alpha.Present() ? alpha.At(x, y) : 255;
        }
    return true;
}

// Everything a failed decode must release, owned here so every exit frees it.
struct TJp2Decoder
{
    opj_stream_t* stream = nullptr;
    opj_codec_t* codec = nullptr;
    opj_image_t* image = nullptr;
    ~TJp2Decoder()
    {
        if (image)
            opj_image_destroy(image);
        if (codec)
            opj_destroy_codec(codec);
        if (stream)
            opj_stream_destroy(stream);
    }
};

} // namespace

bool EzJp2LoadImage(const str& fileName, uint8_t** pixels, int32_t* width, int32_t* height, bool* hasAlpha,
                    int32_t maxSide)
{
    // Cleared before the other arguments are checked, so a caller that passed pixels finds null
    // after any failure.
    if (pixels)
        *pixels = nullptr;
    if (!pixels || !width || !height)
        return false;
    TFile file;
    if (!file.Open(fileName, kFileRead))
    {
        oxWriteDbg(str::getFormatted("JPEG-2000 file %s not found", fileName));
        return false;
    }
    uint8_t signature[sizeof kJp2Signature] = {};
    const unsigned long signatureBytes = file.Read(signature, sizeof signature);
    OPJ_CODEC_FORMAT format = OPJ_CODEC_UNKNOWN;
    // The JP2 test needs all twelve bytes; a bare codestream is known by its first four, so a file
    // shorter than twelve bytes can still pass the second test.
    if (signatureBytes == sizeof kJp2Signature && std::memcmp(signature, kJp2Signature, sizeof kJp2Signature) == 0)
        format = OPJ_CODEC_JP2;
    else if (signatureBytes >= sizeof kJ2kSignature && std::memcmp(signature, kJ2kSignature, sizeof kJ2kSignature) == 0)
        format = OPJ_CODEC_J2K;
    if (format == OPJ_CODEC_UNKNOWN)
    {
        oxWriteDbg(str::getFormatted("%s is not a JPEG-2000 file", fileName));
        return false;
    }
    // The codec parses the signature itself, so the stream has to start at the first byte again.
    file.Seek(0, kSeekStart);

    TJp2Source source;
    source.file = &file;
    source.size = OPJ_OFF_T(file.Size());
    // Declared after the file and the source, so it is destroyed before them and the stream never
    // outlives what its call-backs use.
    TJp2Decoder decoder;
    decoder.stream = opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_TRUE);
    decoder.codec = opj_create_decompress(format);
    if (!decoder.stream || !decoder.codec)
    {
        oxWriteDbg(str::getFormatted("JPEG-2000 error in %s: out of memory", fileName));
        return false;
    }
    // No free function is given, because the source is a local that the stream must not release.
    opj_stream_set_user_data(decoder.stream, &source, nullptr);
    opj_stream_set_user_data_length(decoder.stream, OPJ_UINT64(source.size));
    opj_stream_set_read_function(decoder.stream, ReadStream);
    opj_stream_set_skip_function(decoder.stream, SkipStream);
    opj_stream_set_seek_function(decoder.stream, SeekStream);
    // OpenJPEG takes a plain void pointer, hence the cast; OnCodecError only reads the text.
    void* name = const_cast<char*>(fileName.get_utf8());
    opj_set_error_handler(decoder.codec, OnCodecError, name);
    opj_set_warning_handler(decoder.codec, IgnoreMessage, nullptr);
    opj_set_info_handler(decoder.codec, IgnoreMessage, nullptr);
    opj_dparameters_t parameters;
    opj_set_default_decoder_parameters(&parameters);
    // The handlers are installed by now, so the library's own error text reaches the debug output
    // and no further line is written here.
    if (!opj_setup_decoder(decoder.codec, &parameters) ||
        !opj_read_header(decoder.stream, decoder.codec, &decoder.image))
        return false;

    const opj_image_t* header = decoder.image;
    // The image area runs from x0 to x1 on a reference grid: 10 to 74 is 64 wide. The ordering
    // test must come before the unsigned subtractions below, which would wrap to huge sizes.
    if (header->x1 <= header->x0 || header->y1 <= header->y0 || header->numcomps == 0)
    {
        oxWriteDbg(str::getFormatted("JPEG-2000 error in %s: empty image", fileName));
        return false;
    }
    const uint32_t imageWidth = header->x1 - header->x0;
    const uint32_t imageHeight = header->y1 - header->y0;
    // Checked between header and decode, so an oversized image is refused before its samples are
    // decoded.
    if (!ImageSizeAllowed("JPEG-2000", fileName, imageWidth, imageHeight, maxSide))
        return false;
    if (!opj_decode(decoder.codec, decoder.stream, decoder.image) || !opj_end_decompress(decoder.codec, decoder.stream))
        return false;

    // Widening to size_t first keeps the product from being computed in 32 bits. The array form of
    // new matches the delete[] in EzJp2FreeImage.
    auto* block = new (std::nothrow) uint8_t[size_t(imageWidth) * imageHeight * 4];
    if (!block)
    {
        oxWriteDbg(str::getFormatted("JPEG-2000 error in %s: out of memory", fileName));
        return false;
    }
    bool alpha = false;
    if (!ConvertPixels(decoder.image, imageWidth, imageHeight, block, &alpha))
    {
        // The decoder object does not own this block, so it is released by hand.
        delete[] block;
        oxWriteDbg(str::getFormatted("JPEG-2000 image %s is in an unsupported colour space", fileName));
        return false;
    }
    *pixels = block;
    *width = int32_t(imageWidth);
    *height = int32_t(imageHeight);
    if (hasAlpha)
        *hasAlpha = alpha;
    return true;
}

// Takes the block from EzJp2LoadImage; null is allowed, as delete[] ignores it.
void EzJp2FreeImage(uint8_t* pixels)
{
    delete[] pixels;
}

} // namespace VT51
