#include "support/image_fixtures.h"

#include <png.h>
#include <zip.h>
#include <zlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ox/file.h"

namespace VT51::test {

TScratchFolder::TScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "ox_image_XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        std::abort();
    mPath = pattern;
    mSavedUser = TFile::mUserDir.get_utf8();
    mSavedCommon = TFile::mCommonDir.get_utf8();
    mSavedDesktop = TFile::mDesktopDir.get_utf8();
    TFile::ShutDownFileSystem();
    TFile::SetUserDataDirs(mPath.c_str(), mPath.c_str(), mPath.c_str());
}

TScratchFolder::~TScratchFolder()
{
    TFile::ShutDownFileSystem();
    TFile::SetUserDataDirs(mSavedUser.c_str(), mSavedCommon.c_str(), mSavedDesktop.c_str());
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool WritePngFixture(const std::string& path, const TPngFixture& fixture)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(fixture.width), png_uint_32(fixture.height), fixture.bitDepth,
                 fixture.colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (size_t i = 0; i + 2 < fixture.palette.size(); i += 3)
        palette.push_back({fixture.palette[i], fixture.palette[i + 1], fixture.palette[i + 2]});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), int(palette.size()));
    if (!fixture.trns.empty())
    {
        if (fixture.colorType == PNG_COLOR_TYPE_PALETTE)
        {
            png_set_tRNS(png, info, fixture.trns.data(), int(fixture.trns.size()), nullptr);
        }
        else
        {
            png_color_16 key{};
            key.gray = png_uint_16(fixture.trns[0] << 8 | fixture.trns[1]);
            if (fixture.trns.size() >= 6)
            {
                key.red = png_uint_16(fixture.trns[0] << 8 | fixture.trns[1]);
                key.green = png_uint_16(fixture.trns[2] << 8 | fixture.trns[3]);
                key.blue = png_uint_16(fixture.trns[4] << 8 | fixture.trns[5]);
            }
            png_set_tRNS(png, info, nullptr, 0, &key);
        }
    }
    png_write_info(png, info);
    const size_t rowBytes = fixture.samples.size() / size_t(fixture.height);
    for (int y = 0; y < fixture.height; ++y)
        png_write_row(png, const_cast<png_bytep>(fixture.samples.data() + size_t(y) * rowBytes));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

bool WriteJp2Fixture(const std::string& path, const TJp2Fixture& fixture)
{
    opj_image_cmptparm_t parameters[4];
    std::memset(parameters, 0, sizeof parameters);
    for (int c = 0; c < fixture.components; ++c)
    {
        parameters[c].dx = parameters[c].dy = 1;
        parameters[c].w = OPJ_UINT32(fixture.width);
        parameters[c].h = OPJ_UINT32(fixture.height);
        parameters[c].prec = OPJ_UINT32(fixture.precision);
    }
    const OPJ_COLOR_SPACE space = fixture.components >= 3 ? OPJ_CLRSPC_SRGB : OPJ_CLRSPC_GRAY;
    opj_image_t* image = opj_image_create(OPJ_UINT32(fixture.components), parameters, space);
    image->x1 = OPJ_UINT32(fixture.width);
    image->y1 = OPJ_UINT32(fixture.height);
    if (fixture.lastIsOpacity)
        image->comps[fixture.components - 1].alpha = 1;
    const int count = fixture.width * fixture.height;
    for (int c = 0; c < fixture.components; ++c)
        for (int i = 0; i < count; ++i)
            image->comps[c].data[i] = fixture.samples[size_t(i * fixture.components + c)];

    opj_cparameters_t settings;
    opj_set_default_encoder_parameters(&settings);
    settings.tcp_numlayers = 1;
    settings.tcp_rates[0] = 0; // lossless
    settings.cp_disto_alloc = 1;
    settings.numresolution = 1; // tiny images have no room for more levels
    opj_codec_t* codec = opj_create_compress(fixture.format);
    opj_stream_t* stream = opj_stream_create_default_file_stream(path.c_str(), OPJ_FALSE);
    const bool written = opj_setup_encoder(codec, &settings, image) && opj_start_compress(codec, image, stream) &&
                         opj_encode(codec, stream) && opj_end_compress(codec, stream);
    opj_stream_destroy(stream);
    opj_destroy_codec(codec);
    opj_image_destroy(image);
    return written;
}

bool WriteZip(const std::string& path, const char* entryName, const std::vector<uint8_t>& bytes)
{
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip)
        return false;
    zip_fileinfo info{};
    bool ok = zipOpenNewFileInZip(zip, entryName, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_BEST_COMPRESSION) == ZIP_OK &&
              zipWriteInFileInZip(zip, bytes.data(), unsigned(bytes.size())) == ZIP_OK &&
              zipCloseFileInZip(zip) == ZIP_OK;
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}

void SetJpegFrameSize(std::vector<uint8_t>& jpeg, uint16_t width, uint16_t height)
{
    // Marker FF C0, then length (2), precision (1), height (2), width (2), all big-endian.
    for (size_t i = 0; i + 9 <= jpeg.size(); ++i)
    {
        if (jpeg[i] != 0xFF || jpeg[i + 1] != 0xC0)
            continue;
        jpeg[i + 5] = uint8_t(height >> 8);
        jpeg[i + 6] = uint8_t(height);
        jpeg[i + 7] = uint8_t(width >> 8);
        jpeg[i + 8] = uint8_t(width);
        return;
    }
}

void PutU16(std::vector<uint8_t>& bytes, uint16_t value)
{
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

void PutU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(uint8_t(value >> (8 * i)));
}

std::vector<uint8_t> BuildPvr(const TPvrFixture& fixture)
{
    std::vector<uint8_t> bytes;
    PutU32(bytes, 52);
    PutU32(bytes, fixture.height);
    PutU32(bytes, fixture.width);
    PutU32(bytes, 0);                          // mip map count (the reader follows the data size)
    PutU32(bytes, fixture.pixelType | 0x100u); // flags: pixel type, "has mip maps"
    PutU32(bytes, fixture.dataSizeField < 0 ? uint32_t(fixture.data.size()) : uint32_t(fixture.dataSizeField));
    PutU32(bytes, 0); // bits per pixel (not read)
    PutU32(bytes, 0); // red, green, blue masks (not read)
    PutU32(bytes, 0);
    PutU32(bytes, 0);
    PutU32(bytes, fixture.alphaMask);
    bytes.insert(bytes.end(), {'P', 'V', 'R', '!'});
    PutU32(bytes, 1); // surfaces
    bytes.insert(bytes.end(), fixture.data.begin(), fixture.data.end());
    if (fixture.trailer)
    {
        PutU16(bytes, fixture.trailerWidth);
        PutU16(bytes, fixture.trailerHeight);
        for (char c : std::string("VT_PVR_SIZE"))
            bytes.push_back(uint8_t(c));
        bytes.push_back(0);
    }
    return bytes;
}

uint32_t PixelAt(const uint8_t* pixels, int width, int x, int y)
{
    const uint8_t* p = pixels + (size_t(y) * size_t(width) + size_t(x)) * 4;
    return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
}

} // namespace VT51::test
