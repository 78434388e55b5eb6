/*
 * Loads a texture file into one byte vector, unpacking it on the way when its name ends in .pvz.
 * GetPvrDataFromFile picks one of three routes: a plain read, the first entry of a zip archive on
 * disk, or a plain read followed by a zlib inflate. A failure on any route writes a debug line,
 * and the vector's bytes count only when the answer is true. The PVR content itself is not checked
 * here.
 */
#include "core/pvr/pvr_file.h"

#include <unzip.h>
#include <zlib.h>

#include <algorithm>

#include "core/foundation/str_affixes.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

// First guess for an inflated texture; the buffer doubles from there.
constexpr size_t kFirstInflateBytes = 8192;

bool ReadWholeFile(const str& fileName, std::vector<uint8_t>* data)
{
    TFile file;
    if (!file.Open(fileName, kFileRead))
    {
        oxWriteDbg(str::getFormatted("Failed to open texture %s", fileName));
        return false;
    }
    data->resize(file.Size());
    // A short read fails but leaves the vector at its full size, so callers must go by the answer
    // and not by the vector.
    if (file.Read(data->data(), data->size()) != data->size())
    {
        oxWriteDbg(str::getFormatted("ERROR: Failed in readDataWithBuffer for texture %s", fileName));
        return false;
    }
    return true;
}

// The first entry of a zip archive on disk, read whole.
bool ReadFirstZipEntry(const str& fileName, std::vector<uint8_t>* data)
{
    const str path = TFile::TranslateResource(fileName, true);
    unzFile zip = path.empty() ? nullptr : unzOpen64(path.get_utf8());
    if (!zip || unzGoToFirstFile(zip) != UNZ_OK)
    {
        // The archive may have opened and yet have no first entry; its handle is still owned here
        // then.
        if (zip)
            unzClose(zip);
        oxWriteDbg(str::getFormatted("Failed to open .pvz texture %s", fileName));
        return false;
    }
    unz_file_info64 info{};
    // The order of the tests matters: the entry's declared size is held against the limit before
    // the entry is opened and before the resize below sets memory aside for it.
    bool read = unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) == UNZ_OK &&
                info.uncompressed_size <= kMaxUnpackedPvrBytes && unzOpenCurrentFile(zip) == UNZ_OK;
    if (read)
    {
        data->resize(size_t(info.uncompressed_size));
        size_t total = 0;
        // One call per chunk: the reader takes an unsigned count.
        while (total < data->size())
        {
            const unsigned chunk = unsigned(std::min<size_t>(data->size() - total, 1u << 20));
            const int got = unzReadCurrentFile(zip, data->data() + total, chunk);
            // Zero is the end of the entry and a negative count an error; either way total stays
            // short and the comparison after the loop fails the read.
            if (got <= 0)
                break;
            total += size_t(got);
        }
        // A damaged entry reports its CRC mismatch on close.
        read = unzCloseCurrentFile(zip) == UNZ_OK && total == data->size();
    }
    unzClose(zip);
    if (!read)
        oxWriteDbg(str::getFormatted("ERROR: Failed in readDataWithBuffer for texture %s", fileName));
    return read;
}

} // namespace

int InflatePvzStream(const uint8_t* packed, size_t packedSize, size_t limit, std::vector<uint8_t>* out)
{
    z_stream stream{};
    int result = inflateInit(&stream);
    if (result != Z_OK)
        return result;
    out->resize(std::min(kFirstInflateBytes, limit));
    stream.next_in = const_cast<Bytef*>(packed);
    stream.avail_in = uInt(std::min<size_t>(packedSize, UINT32_MAX));
    size_t produced = 0;
    for (;;)
    {
        // Set anew on each pass, because the resize at the loop's end may move the buffer;
        // produced keeps the place to go on from.
        stream.next_out = out->data() + produced;
        stream.avail_out = uInt(out->size() - produced);
        result = inflate(&stream, Z_NO_FLUSH);
        produced = out->size() - stream.avail_out;
        if (result == Z_STREAM_END)
        {
            result = Z_OK;
            break;
        }
        if (result != Z_OK && result != Z_BUF_ERROR)
            break;
        if (stream.avail_out != 0 || out->size() >= limit)
        {
            // Input ran out before the stream ended, or the texture would pass the limit.
            result = Z_BUF_ERROR;
            break;
        }
        // The output was full, so there may be more. A texture of 20000 bytes goes through buffers
        // of 8192, 16384 and 32768 bytes and is cut to 20000 at the end.
        out->resize(std::min(out->size() * 2, limit));
    }
    inflateEnd(&stream);
    out->resize(result == Z_OK ? produced : 0);
    return result;
}

bool GetPvrDataFromFile(const str& fileName, std::vector<uint8_t>* data)
{
    data->clear();
    if (!EndsWith(fileName, ".pvz"))
        return ReadWholeFile(fileName, data);
    if (TFile::Source(fileName) == "filesystem")
        return ReadFirstZipEntry(fileName, data);

    std::vector<uint8_t> packed;
    if (!ReadWholeFile(fileName, &packed))
        return false;
    const int result = InflatePvzStream(packed.data(), packed.size(), kMaxUnpackedPvrBytes, data);
    if (result != Z_OK)
    {
        oxWriteDbg(str::getFormatted("ERROR: Uncompress error %d decompressing %s", result, fileName));
        return false;
    }
    return true;
}

} // namespace VT51
