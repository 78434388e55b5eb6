// Fixture files for the image and texture tests: a scratch folder, PNG files written with the
// PNG library itself (palette, grey, 16-bit ...), JPEG-2000 files written with the JPEG-2000
// library, PVR files built byte by byte and zip archives of one entry.
#pragma once

#include <openjpeg.h>

#include <cstdint>
#include <string>
#include <vector>

namespace VT51::test {

// A fresh folder under the system's temporary folder that serves as the "user:" folder for
// the object's life (the file layer's cached names are dropped on the way in and out).
class TScratchFolder
{
public:
    TScratchFolder();
    ~TScratchFolder();
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    // The real path of a file in the folder, and its logical name for the file layer.
    std::string Path(const std::string& file) const { return mPath + "/" + file; }
    std::string Name(const std::string& file) const { return "user:" + file; }

private:
    std::string mPath;
    std::string mSavedUser, mSavedCommon, mSavedDesktop;
};

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);

// A PNG written directly with libpng: the rows hold the file's own samples (palette indices,
// grey values, 16-bit big-endian samples ...). palette is RGB triples; trns the transparency
// chunk's bytes (palette alphas, or a 2-byte grey / 6-byte RGB key).
struct TPngFixture
{
    int width = 0;
    int height = 0;
    int bitDepth = 8;
    int colorType = 0;
    std::vector<uint8_t> samples; // packed rows, no padding
    std::vector<uint8_t> palette;
    std::vector<uint8_t> trns;
};
bool WritePngFixture(const std::string& path, const TPngFixture& fixture);

struct TJp2Fixture
{
    OPJ_CODEC_FORMAT format = OPJ_CODEC_JP2;
    int width = 0;
    int height = 0;
    int components = 0;
    int precision = 8;
    bool lastIsOpacity = false;
    std::vector<int> samples; // interleaved, rows top first
};

// Encodes losslessly with the same library the reader uses.
bool WriteJp2Fixture(const std::string& path, const TJp2Fixture& fixture);

// A zip archive holding one deflated entry (a ".pvz" texture on disk).
bool WriteZip(const std::string& path, const char* entryName, const std::vector<uint8_t>& bytes);

// A legacy (version 2) PVR file: 52-byte header, the pixel data, optionally the size trailer.
struct TPvrFixture
{
    uint8_t pixelType = 18;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t alphaMask = 0;
    std::vector<uint8_t> data;
    int64_t dataSizeField = -1; // the header's data size; -1 for data.size()
    bool trailer = false;
    uint16_t trailerWidth = 0;
    uint16_t trailerHeight = 0;
};
std::vector<uint8_t> BuildPvr(const TPvrFixture& fixture);

// Rewrites the width and height in a JPEG file's (baseline) frame header, so that a small
// file announces a large image.
void SetJpegFrameSize(std::vector<uint8_t>& jpeg, uint16_t width, uint16_t height);

void PutU16(std::vector<uint8_t>& bytes, uint16_t value);
void PutU32(std::vector<uint8_t>& bytes, uint32_t value);

// Pixel (x, y) of a BGRA block as 0xAARRGGBB.
uint32_t PixelAt(const uint8_t* pixels, int width, int x, int y);

} // namespace VT51::test
