/*
 * Connects the JPEG library to the engine's files and debug output through call-backs. The two
 * setters allocate a manager with its buffer in the codec's own pool, so the codec must be created
 * before they are called. The library then refills or empties the buffer through cinfo, and a
 * failed write or an empty input goes through the error manager, which jumps out to the caller's
 * setjmp.
 */
#include "core/image/jpeg_io.h"

#include <jerror.h>

#include "ox/file.h"
#include "ox/oxos.h"

namespace VT51 {
namespace {

constexpr size_t kBufferBytes = 4096;

void WriteJpegMessage(j_common_ptr cinfo)
{
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    oxWriteDbg(text);
}

// The cast holds because pub is the first member of TJpegErrorManager. The library requires that
// this call never returns, and the jump abandons every frame in between.
[[noreturn]] void ExitToCaller(j_common_ptr cinfo)
{
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(reinterpret_cast<TJpegErrorManager*>(cinfo->err)->jump, 1);
}

// The library sees only pub, which must stay the first member so that cinfo->src can be cast back
// to the whole structure.
struct TFileSource
{
    jpeg_source_mgr pub;
    TFile* file;
    bool atStart;
    JOCTET buffer[kBufferBytes];
};

void InitSource(j_decompress_ptr cinfo)
{
    reinterpret_cast<TFileSource*>(cinfo->src)->atStart = true;
}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    auto* source = reinterpret_cast<TFileSource*>(cinfo->src);
    size_t count = oxRead(source->file, source->buffer, kBufferBytes);
    if (count == 0)
    {
        // Nothing read so far means an empty file, a fatal error that does not return. After
        // earlier data it is only a warning, and each further call supplies the two marker bytes
        // again.
        if (source->atStart)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->buffer[0] = JOCTET(0xFF);
        source->buffer[1] = JOCTET(JPEG_EOI);
        count = 2;
    }
    source->pub.next_input_byte = source->buffer;
    source->pub.bytes_in_buffer = count;
    source->atStart = false;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = cinfo->src;
    // With 1000 bytes buffered, skipping 6000 leaves 5000, then 904 after one full refill; a
    // second refill is then entered by 904. Past the end of the file each refill still yields two
    // bytes, so the loop ends.
    while (size_t(count) > source->bytes_in_buffer)
    {
        count -= long(source->bytes_in_buffer);
        FillInputBuffer(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= size_t(count);
}

// Nothing to release: the buffer is pool memory and the file is closed by whoever opened it.
void TermSource(j_decompress_ptr) {}

struct TFileDestination
{
    jpeg_destination_mgr pub;
    TFile* file;
    JOCTET buffer[kBufferBytes];
};

void InitDestination(j_compress_ptr cinfo)
{
    auto* destination = reinterpret_cast<TFileDestination*>(cinfo->dest);
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = kBufferBytes;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    auto* destination = reinterpret_cast<TFileDestination*>(cinfo->dest);
    // The whole buffer is written whatever free_in_buffer says, since the library calls this only
    // when the buffer is full and does not keep that field current.
    if (oxWrite(destination->file, destination->buffer, kBufferBytes) != kBufferBytes)
        ERREXIT(cinfo, JERR_FILE_WRITE);
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = kBufferBytes;
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    auto* destination = reinterpret_cast<TFileDestination*>(cinfo->dest);
    // Writes the last, partly filled buffer: with 4000 bytes free, 96 are left to write.
    const size_t count = kBufferBytes - destination->pub.free_in_buffer;
    if (count > 0 && oxWrite(destination->file, destination->buffer, count) != count)
        ERREXIT(cinfo, JERR_FILE_WRITE);
}

} // namespace

jpeg_error_mgr* InitJpegErrorManager(TJpegErrorManager* manager)
{
    // The standard manager fills in every call-back first, then two are replaced. The result
    // points into the given manager, which must therefore outlive the codec.
    jpeg_error_mgr* errors = jpeg_std_error(&manager->pub);
    errors->error_exit = ExitToCaller;
    errors->output_message = WriteJpegMessage;
    return errors;
}

void SetJpegFileSource(j_decompress_ptr cinfo, TFile* file)
{
    // Pool memory: released with the decompressor.
    auto* source = static_cast<TFileSource*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(TFileSource)));
    source->pub.init_source = InitSource;
    source->pub.fill_input_buffer = FillInputBuffer;
    source->pub.skip_input_data = SkipInputData;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = TermSource;
    // An empty buffer makes the library call FillInputBuffer for its first byte.
    source->pub.bytes_in_buffer = 0;
    source->pub.next_input_byte = nullptr;
    source->file = file;
    source->atStart = true;
    cinfo->src = &source->pub;
}

void SetJpegFileDestination(j_compress_ptr cinfo, TFile* file)
{
    auto* destination = static_cast<TFileDestination*>(
        (*cinfo->mem->alloc_small)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_PERMANENT, sizeof(TFileDestination)));
    // The buffer pointers are left unset here; InitDestination sets them when compression starts.
    destination->pub.init_destination = InitDestination;
    destination->pub.empty_output_buffer = EmptyOutputBuffer;
    destination->pub.term_destination = TermDestination;
    destination->file = file;
    cinfo->dest = &destination->pub;
}

} // namespace VT51
