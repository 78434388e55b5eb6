/*
 * Writes JPEG files with EzJpegSaveImage or libjpeg itself, reads them with EzJpegLoadImage and
 * checks pixels, quality and failures. Quadrants supplies the source image and ExpectNear the
 * comparison, with room for the losses of JPEG. LibraryTableFor and FileTable let the quality test
 * compare quantisation tables instead of pixels. The failure tests damage a good file, or pass
 * arguments the writer must refuse. <cstdio> comes first because jpeglib.h uses FILE without
 * declaring it.
 */
#include <cstdio>

#include <jpeglib.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/image_fixtures.h"
#include "ox/imagefile.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

// Four flat quadrants (red, green, blue, white) of an image, as BGRA rows `rowBytes` apart.
std::vector<uint8_t> Quadrants(int width, int height, int rowBytes)
{
    std::vector<uint8_t> pixels(size_t(rowBytes) * size_t(height), 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The lower half adds 2 and the right half adds 1: in a 32 x 16 image, pixel (24, 4)
            // is in quadrant 1, green.
            const int quadrant = (y >= height / 2) * 2 + (x >= width / 2);
            static const uint8_t bgr[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {255, 255, 255}};
            uint8_t* p = pixels.data() + size_t(y) * size_t(rowBytes) + size_t(x) * 4;
            p[0] = bgr[quadrant][0];
            p[1] = bgr[quadrant][1];
            p[2] = bgr[quadrant][2];
            p[3] = 7; // ignored by the writer
        }
    return pixels;
}

// Compares the four bytes one by one, since a difference of 1 in red would be 65536 between the
// whole words.
void ExpectNear(uint32_t actual, uint32_t expected, int tolerance)
{
    for (int shift = 0; shift < 32; shift += 8)
    {
        const int a = int((actual >> shift) & 0xFF), e = int((expected >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - e), tolerance) << std::hex << actual << " vs " << expected;
    }
}

TEST(JpegCodec, WritesAndReadsBackColoursInPlace)
{
    TScratchFolder folder;
    // 12 spare bytes make each row 140 long, so a writer that ignored rowBytes would skew the
    // picture.
    const int width = 32, height = 16, rowBytes = width * 4 + 12;
    const std::vector<uint8_t> pixels = Quadrants(width, height, rowBytes);
    const str name(folder.Name("quadrants.jpg").c_str());
    ASSERT_TRUE(EzJpegSaveImage(name, 0.95f, width, height, rowBytes, pixels.data()));

    uint8_t* back = nullptr;
    int32_t backWidth = 0, backHeight = 0;
    ASSERT_TRUE(EzJpegLoadImage(name, &back, &backWidth, &backHeight));
    ASSERT_EQ(backWidth, width);
    ASSERT_EQ(backHeight, height);
    // Sample the middle of each quadrant, away from the colour edges.
    ExpectNear(PixelAt(back, width, 8, 4), 0xFFFF0000u, 8);
    ExpectNear(PixelAt(back, width, 24, 4), 0xFF00FF00u, 8);
    ExpectNear(PixelAt(back, width, 8, 12), 0xFF0000FFu, 8);
    ExpectNear(PixelAt(back, width, 24, 12), 0xFFFFFFFFu, 8);
    // The source held 7 in this byte, so the 255 has to come from the reader.
    for (int i = 0; i < width * height; ++i)
        ASSERT_EQ(back[i * 4 + 3], 255);
    EzJpegFreeImage(back);
    EzJpegFreeImage(nullptr);
}

// The luminance quantisation table the library builds for a quality.
std::vector<unsigned> LibraryTableFor(int quality)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors;
    // The error manager goes in before the create call, which may already report through it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // jpeg_set_defaults chooses its settings from the input colour space, so that must be set
    // first. The quality follows, because the defaults install tables of their own.
    cinfo.in_color_space = JCS_RGB;
    cinfo.input_components = 3;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    // The table belongs to cinfo and is freed with it, so its 64 entries are copied out before the
    // destroy call.
    std::vector<unsigned> table(cinfo.quant_tbl_ptrs[0]->quantval, cinfo.quant_tbl_ptrs[0]->quantval + DCTSIZE2);
    jpeg_destroy_compress(&cinfo);
    return table;
}

std::vector<unsigned> FileTable(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    // Reading stops at the first scan header, by which point the table is known; no pixels are
    // decoded.
    jpeg_read_header(&cinfo, TRUE);
    std::vector<unsigned> table(cinfo.quant_tbl_ptrs[0]->quantval, cinfo.quant_tbl_ptrs[0]->quantval + DCTSIZE2);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return table;
}

// Equal tables show that the fraction reached the encoder as the right whole number, 0.85 as 85,
// which nearly equal pixels could not show.
TEST(JpegCodec, QualityIsAFractionOfTheEncodersScale)
{
    TScratchFolder folder;
    const std::vector<uint8_t> pixels = Quadrants(16, 16, 64);
    const struct
    {
        float quality;
        int encoderQuality;
    } cases[] = {{0.85f, 85}, {0.5f, 50}, {1.0f, 100}, {0.1f, 10}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.quality);
        ASSERT_TRUE(EzJpegSaveImage(str(folder.Name("q.jpg").c_str()), item.quality, 16, 16, 64, pixels.data()));
        EXPECT_EQ(FileTable(folder.Path("q.jpg")), LibraryTableFor(item.encoderQuality));
    }
}

TEST(JpegReader, TruncatedFileDecodesWithTheMissingRowsFilled)
{
    TScratchFolder folder;
    const int width = 64, height = 64;
    const std::vector<uint8_t> pixels = Quadrants(width, height, width * 4);
    ASSERT_TRUE(EzJpegSaveImage(str(folder.Name("whole.jpg").c_str()), 0.9f, width, height, width * 4, pixels.data()));
    std::vector<uint8_t> bytes = ReadBytes(folder.Path("whole.jpg"));
    // Cut half way through the compressed scan that follows the start-of-scan marker.
    size_t scan = 0;
    // If there is no marker, the loop ends with scan + 1 no longer below the size, which the
    // assertion after it catches.
    while (scan + 1 < bytes.size() && !(bytes[scan] == 0xFF && bytes[scan + 1] == 0xDA))
        ++scan;
    ASSERT_LT(scan + 1, bytes.size());
    // With the marker at 600 in a file of 1000 bytes this keeps 800: the headers stay whole and
    // half the scan is lost.
    bytes.resize(scan + (bytes.size() - scan) / 2);
    ASSERT_TRUE(WriteBytes(folder.Path("cut.jpg"), bytes));

    Testing::TDebugCapture capture;
    uint8_t* back = nullptr;
    int32_t backWidth = 0, backHeight = 0;
    // libjpeg treats an early end of the data as a warning and carries on, so the load succeeds
    // and the message is looked for in the capture afterwards.
    ASSERT_TRUE(EzJpegLoadImage(str(folder.Name("cut.jpg").c_str()), &back, &backWidth, &backHeight)) << capture.Text();
    EXPECT_EQ(backWidth, width);
    EXPECT_EQ(backHeight, height);
    ExpectNear(PixelAt(back, width, 16, 8), 0xFFFF0000u, 8); // decoded before the cut
    EXPECT_TRUE(capture.Contains("Premature end of JPEG file")) << capture.Text();
    EzJpegFreeImage(back);
}

TEST(JpegReader, DecodesGreyImagesAsOpaqueGrey)
{
    TScratchFolder folder;
    // libjpeg writes this file directly, because EzJpegSaveImage takes BGRA rows and the test
    // needs a single grey component.
    std::FILE* file = std::fopen(folder.Path("grey.jpg").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = 8;
    cinfo.image_height = 8;
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    uint8_t row[8] = {120, 120, 120, 120, 120, 120, 120, 120};
    JSAMPROW rows[1] = {row};
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < 8)
        jpeg_write_scanlines(&cinfo, rows, 1);
    // Finishing writes out the last coded bytes and closing the file flushes them, so both must
    // come before the load.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(file);

    uint8_t* back = nullptr;
    int32_t width = 0, height = 0;
    ASSERT_TRUE(EzJpegLoadImage(str(folder.Name("grey.jpg").c_str()), &back, &width, &height));
    ExpectNear(PixelAt(back, width, 3, 3), 0xFF787878u, 1);
    EzJpegFreeImage(back);
}

TEST(JpegReader, DamagedAndMissingFilesAnswerFalseWithALine)
{
    TScratchFolder folder;
    const std::vector<uint8_t> pixels = Quadrants(16, 16, 64);
    ASSERT_TRUE(EzJpegSaveImage(str(folder.Name("ok.jpg").c_str()), 0.9f, 16, 16, 64, pixels.data()));
    std::vector<uint8_t> headerOnly = ReadBytes(folder.Path("ok.jpg"));
    // 20 bytes are too few for even one quantisation table, so the reader gets no picture size and
    // must fail, unlike the file cut within its scan.
    headerOnly.resize(20);
    ASSERT_TRUE(WriteBytes(folder.Path("header_only.jpg"), headerOnly));
    ASSERT_TRUE(WriteBytes(folder.Path("text.jpg"), {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}));
    ASSERT_TRUE(WriteBytes(folder.Path("empty.jpg"), {}));

    const struct
    {
        const char* file;
        const char* line;
    } cases[] = {{"text.jpg", "Not a JPEG file"},
                 {"empty.jpg", "Empty input file"},
                 {"header_only.jpg", "Premature end of JPEG file"},
                 {"missing.jpg", "not found"}};
    for (const auto& item : cases)
    {
        SCOPED_TRACE(item.file);
        Testing::TDebugCapture capture;
        // Preset to a non-null address so that the null check notices a reader that leaves it
        // alone on failure.
        uint8_t* back = reinterpret_cast<uint8_t*>(&capture);
        int32_t width = 0, height = 0;
        EXPECT_FALSE(EzJpegLoadImage(str(folder.Name(item.file).c_str()), &back, &width, &height));
        EXPECT_EQ(back, nullptr);
        EXPECT_TRUE(capture.Contains(item.line)) << capture.Text();
    }
}

TEST(JpegWriter, LibraryErrorsAnswerFalseInsteadOfEndingTheProcess)
{
    const std::vector<uint8_t> pixels = Quadrants(256, 256, 1024);
    Testing::TDebugCapture capture;
    EXPECT_FALSE(EzJpegSaveImage("::/no/such/folder/x.jpg", 0.9f, 256, 256, 1024, pixels.data()));
    // A row of 256 pixels needs 1024 bytes, and 100 are offered.
    EXPECT_FALSE(EzJpegSaveImage("::/tmp/x.jpg", 0.9f, 256, 256, 100, pixels.data())); // rows too short
    // Wider than the format allows: the library's fatal error comes back as false.
    TScratchFolder folder;
    const int32_t tooWide = 70000;
    // The row is backed by its full 280000 bytes and the call passes a matching rowBytes, so it is
    // the width that gets refused, not the row length.
    const std::vector<uint8_t> row(size_t(tooWide) * 4, 0);
    EXPECT_FALSE(EzJpegSaveImage(str(folder.Name("wide.jpg").c_str()), 0.9f, tooWide, 1, tooWide * 4, row.data()));
    // libjpeg's standard handler exits the process on a fatal error, so reaching this line already
    // shows that the writer does not rely on it.
    EXPECT_TRUE(capture.Contains("Maximum supported image dimension is 65500 pixels")) << capture.Text();
}

} // namespace
} // namespace VT51::test
