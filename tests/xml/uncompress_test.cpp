// The one-shot decompression entry: results and the untouched length on failure.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "ox/zlibutil.h"

namespace VT51 {
namespace {

TEST(UncompressTest, StatusAndLengthForEachOutcome)
{
    const std::string text(300, 'k');
    // compressBound gives the worst-case size; compress then writes the real size back, and the
    // buffer is cut to it so that no spare zeros follow the stream.
    uLongf packedSize = compressBound(text.size());
    std::string packed(packedSize, '\0');
    ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                       reinterpret_cast<const Bytef*>(text.data()), text.size()),
              Z_OK);
    packed.resize(packedSize);
    std::string damaged = packed;
    damaged[0] = 0x00; // not a zlib header

    struct Case
    {
        const char* what;
        std::string source;
        unsigned long room;
        int status;
        unsigned long lengthAfter;
    };
    // The status numbers are zlib's: 0 is Z_OK, -5 Z_BUF_ERROR and -3 Z_DATA_ERROR. The text has
    // 300 bytes, so room for 299 is one too few. In the failing rows the length afterwards equals
    // the room passed in.
    const Case cases[] = {
        {"fits", packed, 1000, 0, 300},
        {"exact room", packed, 300, 0, 300},
        {"too small", packed, 299, -5, 299},
        {"damaged", damaged, 1000, -3, 1000},
        {"cut short", packed.substr(0, packed.size() / 2), 1000, -3, 1000},
    };
    for (const Case& c : cases)
    {
        std::string out(c.room, '\0');
        // The length goes in as the room available and comes back as the bytes written.
        unsigned long length = c.room;
        EXPECT_EQ(uncompress(reinterpret_cast<unsigned char*>(out.data()), &length,
                             reinterpret_cast<const unsigned char*>(c.source.data()), c.source.size()),
                  c.status)
            << c.what;
        EXPECT_EQ(length, c.lengthAfter) << c.what;
        // After a failure the buffer's content is left unspecified, so it is compared on success
        // alone.
        if (c.status == 0)
        {
            EXPECT_EQ(out.substr(0, length), text) << c.what;
        }
    }
}

} // namespace
} // namespace VT51
