// The JPEG library's glue to the engine: an error manager that jumps back to the caller
// instead of ending the process, and source and destination managers over the file layer.
#pragma once

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>

namespace VT51 {

class TFile;

// Installed as a codec's err: every message (warnings and the fatal one) becomes a debug
// line, and a fatal error longjmps to `jump`, which the caller arms with setjmp.
struct TJpegErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};
jpeg_error_mgr* InitJpegErrorManager(TJpegErrorManager* manager);

// Reads the file through a 4096-byte buffer. An empty file is the library's empty-input
// error; running out later is its premature-end warning, after which an end-of-image marker
// is supplied so the decoder fills the missing rows.
void SetJpegFileSource(j_decompress_ptr cinfo, TFile* file);
// Writes through a 4096-byte buffer; a short write is the library's write error.
void SetJpegFileDestination(j_compress_ptr cinfo, TFile* file);

} // namespace VT51
