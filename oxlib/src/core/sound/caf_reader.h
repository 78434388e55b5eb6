// Reader of Core Audio Format files holding constant-size packets (IMA4 ADPCM): the 'caff'
// header, the 'desc' chunk with the data format and the 'data' chunk with the packets. Every
// size read from the file is checked against the file before it is used.
#pragma once

#include <cstdint>

namespace VT51 {

class TFile;

struct TCafFormat
{
    double sampleRate = 0.0;
    uint32_t formatId = 0; // four-character code, 'ima4' for IMA4 ADPCM
    uint32_t formatFlags = 0;
    uint32_t bytesPerPacket = 0;
    uint32_t framesPerPacket = 0;
    uint32_t channelsPerFrame = 0;
    uint32_t bitsPerChannel = 0;
};

class TCafReader
{
public:
    static constexpr uint32_t kIma4 = 0x696D6134; // 'ima4'
    // Apple IMA4: 64 frames per packet, 34 bytes per channel (2 header bytes, 32 of nibbles).
    static constexpr uint32_t kIma4FramesPerPacket = 64;
    static constexpr uint32_t kIma4BytesPerChannel = 34;
    static constexpr uint32_t kMaxChannels = 8;

    // Reads the header and chunks of a file open for reading (not owned; it must stay open
    // while the reader is used). False, with nothing usable, when the file is not a CAF file
    // of IMA4 packets this reader can play.
    bool Open(TFile* file);

    const TCafFormat& GetFormat() const { return mFormat; }
    int64_t GetPacketCount() const { return mPacketCount; }
    // Frames of all packets divided by the sample rate.
    double GetEstimatedDuration() const;

    // Reads up to count whole packets from packet first into dest (count × bytes per packet
    // bytes of room); answers how many whole packets were read.
    uint32_t ReadPackets(int64_t first, uint32_t count, void* dest);

private:
    bool ReadAt(int64_t offset, void* dest, uint32_t bytes);
    bool ReadDescription(int64_t offset, int64_t size);
    bool FormatIsPlayable() const;

    TFile* mFile = nullptr;
    int64_t mFileSize = 0;
    TCafFormat mFormat;
    int64_t mDataOffset = 0;
    int64_t mPacketCount = 0;
};

} // namespace VT51
