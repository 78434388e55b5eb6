/*
 * Walks the chunks of a CAF file once, in Open, and keeps the packet layout and the place of the
 * audio data. ReadPackets then turns packet numbers into file offsets from those values alone.
 * Header reads go through ReadAt, which tests them against mFileSize, so Open sets that size
 * before its first read. The packet count stays zero until every check has passed, which makes
 * ReadPackets answer 0 after a failed Open.
 */
#include "core/sound/caf_reader.h"

#include <cmath>
#include <cstring>

#include "ox/file.h"

namespace VT51 {
namespace {

constexpr uint32_t kFileHeaderBytes = 8;   // 'caff', version, flags
constexpr uint32_t kChunkHeaderBytes = 12; // type, 64-bit size
constexpr uint32_t kDescriptionBytes = 32;
constexpr uint32_t kEditCountBytes = 4; // the 'data' chunk starts with an edit count

// Packs the letters in the same order as BigEndian32 reads them, so the two results compare
// directly on any host. The uint8_t casts stop a negative char from spreading its sign bits over
// the others.
constexpr uint32_t FourCC(char a, char b, char c, char d)
{
    return (uint32_t(uint8_t(a)) << 24) | (uint32_t(uint8_t(b)) << 16) | (uint32_t(uint8_t(c)) << 8) |
           uint32_t(uint8_t(d));
}

uint32_t BigEndian32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint64_t BigEndian64(const uint8_t* p)
{
    return (uint64_t(BigEndian32(p)) << 32) | BigEndian32(p + 4);
}

} // namespace

bool TCafReader::ReadAt(int64_t offset, void* dest, uint32_t bytes)
{
    // Subtracting from the file size, rather than adding to the offset, keeps the test free of
    // overflow for large offsets.
    if (offset < 0 || offset > mFileSize || int64_t(bytes) > mFileSize - offset)
        return false;
    mFile->Seek(long(offset), kSeekStart);
    return mFile->Read(dest, bytes) == bytes;
}

bool TCafReader::ReadDescription(int64_t offset, int64_t size)
{
    if (size < kDescriptionBytes)
        return false;
    uint8_t bytes[kDescriptionBytes];
    if (!ReadAt(offset, bytes, kDescriptionBytes))
        return false;
    // The rate is stored as a big-endian double: its bits are put in host order as an integer,
    // then copied unchanged. The bytes 40 E5 88 80 00 00 00 00 give 44100.0.
    uint64_t rateBits = BigEndian64(bytes);
    std::memcpy(&mFormat.sampleRate, &rateBits, sizeof(rateBits));
    mFormat.formatId = BigEndian32(bytes + 8);
    mFormat.formatFlags = BigEndian32(bytes + 12);
    mFormat.bytesPerPacket = BigEndian32(bytes + 16);
    mFormat.framesPerPacket = BigEndian32(bytes + 20);
    mFormat.channelsPerFrame = BigEndian32(bytes + 24);
    mFormat.bitsPerChannel = BigEndian32(bytes + 28);
    return true;
}

bool TCafReader::FormatIsPlayable() const
{
    const TCafFormat& f = mFormat;
    // NaN would pass both range comparisons, hence the separate finite test. The upper limit also
    // lets the rate fit an int32_t later.
    if (!std::isfinite(f.sampleRate) || f.sampleRate < 1.0 || f.sampleRate > 1000000.0)
        return false;
    if (f.formatId != kIma4 || f.framesPerPacket != kIma4FramesPerPacket)
        return false;
    if (f.channelsPerFrame == 0 || f.channelsPerFrame > kMaxChannels)
        return false;
    // Mono needs 34 bytes and stereo 68. Passing this test also means bytesPerPacket is not zero,
    // which Open relies on when it divides by it.
    return f.bytesPerPacket == kIma4BytesPerChannel * f.channelsPerFrame;
}

bool TCafReader::Open(TFile* file)
{
    mFile = file;
    mFormat = TCafFormat();
    mDataOffset = 0;
    mPacketCount = 0;
    // An invalid file counts as empty, so the header read below fails.
    mFileSize = file && file->IsValid() ? int64_t(file->Size()) : 0;

    uint8_t header[kFileHeaderBytes];
    if (!file || !ReadAt(0, header, kFileHeaderBytes))
        return false;
    if (BigEndian32(header) != FourCC('c', 'a', 'f', 'f'))
        return false;

    bool haveDescription = false;
    bool haveData = false;
    int64_t dataBytes = 0;
    int64_t offset = kFileHeaderBytes;
    // Each pass advances by at least the 12 header bytes, so the walk ends; fewer than 12 bytes
    // left at the end are ignored.
    while (offset + kChunkHeaderBytes <= mFileSize)
    {
        uint8_t chunk[kChunkHeaderBytes];
        if (!ReadAt(offset, chunk, kChunkHeaderBytes))
            return false;
        uint32_t type = BigEndian32(chunk);
        int64_t size = int64_t(BigEndian64(chunk + 4));
        int64_t body = offset + kChunkHeaderBytes;
        int64_t available = mFileSize - body;
        // Only the data chunk may leave its size open (-1: up to the end of the file), and a
        // truncated data chunk plays what the file holds; every other size must fit the file.
        bool isData = type == FourCC('d', 'a', 't', 'a');
        if (isData && (size == -1 || size > available))
            size = available;
        // This also rejects negative sizes, which would otherwise move the walk backwards.
        if (size < 0 || size > available)
            return false;

        if (type == FourCC('d', 'e', 's', 'c'))
        {
            if (!ReadDescription(body, size))
                return false;
            haveDescription = true;
        }
        else if (isData)
        {
            if (size < kEditCountBytes)
                return false;
            mDataOffset = body + kEditCountBytes;
            dataBytes = size - kEditCountBytes;
            haveData = true;
        }
        offset = body + size;
    }
    // Tested only after the walk, so the two chunks may come in either order.
    if (!haveDescription || !haveData || !FormatIsPlayable())
        return false;
    // A partial packet at the end is dropped: 100 bytes of mono data make 2 packets, with 32 bytes
    // left over.
    mPacketCount = dataBytes / mFormat.bytesPerPacket;
    // TIma4DataSource keeps this count in an int32_t.
    if (mPacketCount > INT32_MAX)
        mPacketCount = INT32_MAX;
    return true;
}

double TCafReader::GetEstimatedDuration() const
{
    if (mFormat.sampleRate <= 0.0)
        return 0.0;
    return double(mPacketCount) * mFormat.framesPerPacket / mFormat.sampleRate;
}

uint32_t TCafReader::ReadPackets(int64_t first, uint32_t count, void* dest)
{
    if (!mFile || first < 0 || first >= mPacketCount || mFormat.bytesPerPacket == 0)
        return 0;
    // Trims the request at the last packet: with 10 packets, asking for 5 from packet 8 reads 2.
    int64_t left = mPacketCount - first;
    if (int64_t(count) > left)
        count = uint32_t(left);
    mFile->Seek(long(mDataOffset + first * mFormat.bytesPerPacket), kSeekStart);
    unsigned long got = mFile->Read(dest, (unsigned long)count * mFormat.bytesPerPacket);
    // After a short read the division drops an incomplete last packet.
    return uint32_t(got / mFormat.bytesPerPacket);
}

} // namespace VT51
