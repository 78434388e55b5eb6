/*
 * Presents the IMA4 packets of a CAF file as interleaved 16-bit PCM addressed by byte position.
 * The builder registered for "caf" makes a source and InitFromFile opens the file and copies its
 * format. Read then maps the position to packets, fetches them into a buffer shared by all sources
 * and decodes them one by one. It locks the source's own mutex first and the shared buffer's
 * second; any new code taking both must keep that order.
 */
#include <algorithm>
#include <cstring>
#include <vector>

#include "core/sound/caf_reader.h"
#include "core/sound/ima4_decoder.h"
#include "core/sound/sound_lock.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/sounddatasource.h"
#include "ox/strformat.h"

namespace VT51 {
namespace {

class TIma4DataSourceBuilder : public TSoundDataSourceBuilder
{
public:
    TSoundDataSourcePtr Create(const str& name, bool streaming) override
    {
        auto source = std::make_shared<TIma4DataSource>();
        // On failure the shared pointer drops the half-initialised source, whose destructor
        // deletes the file.
        if (!source->InitFromFile(name, streaming))
            return nullptr;
        return source;
    }
};

TIma4DataSourceBuilder gIma4Builder;

// Raw packets of the read in progress, shared by every IMA4 source: a full fill of one channel
// settles it at 1024 packets (34 KiB). It only grows. Both are never destroyed, so that the sound
// thread finds them until the sound system's exit hook has stopped it (see sound_manager.cpp).
std::vector<uint8_t>& PacketBuffer()
{
    static std::vector<uint8_t>* const buffer = new std::vector<uint8_t>;
    return *buffer;
}

TMutex& PacketBufferMutex()
{
    static TMutex* const mutex = new TMutex;
    return *mutex;
}

} // namespace

void TIma4DataSource::Register()
{
    TSoundDataSourceFactory::Register("caf", &gIma4Builder);
}

TIma4DataSource::TIma4DataSource() = default;

TIma4DataSource::~TIma4DataSource()
{
    // The reader holds a plain pointer to mFile, so it goes before the file does.
    mAudioFile.reset();
    delete mFile;
}

bool TIma4DataSource::InitFromFile(const str& name, bool /*streaming*/)
{
    mName = name;
    if (TFile::TranslateResource(name, false).empty())
    {
        oxWriteDbg(str::getFormatted("Error creating URL for audio file: %s", name));
        return false;
    }
    delete mFile;
    mFile = new TFile();
    if (!mFile->Open(name, kFileRead))
    {
        oxWriteDbg(str::getFormatted("Error opening audio TFile : %s", name));
        return false;
    }
    auto reader = std::make_unique<TCafReader>();
    if (!reader->Open(mFile))
    {
        oxWriteDbg(str::getFormatted("Error opening .ima4 file: %s", name));
        return false;
    }
    const TCafFormat& format = reader->GetFormat();
    // The reader accepts rates from 1 to 1000000, so the value fits; a fraction is cut off.
    mSampleRate = int32_t(format.sampleRate);
    mChannels = int32_t(format.channelsPerFrame);
    mBytesPerPacket = format.bytesPerPacket;
    mFramesPerPacket = format.framesPerPacket;
    mPacketCount = int32_t(reader->GetPacketCount());
    mSeconds = reader->GetEstimatedDuration();
    mAudioFile = std::move(reader);
    return true;
}

uint64_t TIma4DataSource::GetRawLength()
{
    // Two bytes per sample: one mono packet counts 64 × 2 = 128 bytes. The first cast makes the
    // whole product 64-bit.
    return uint64_t(mPacketCount) * mFramesPerPacket * 2 * uint64_t(std::max(mChannels, 0));
}

uint32_t TIma4DataSource::Read(void* buffer, uint32_t position, uint32_t count)
{
    TSoundLock lock(mMutex);
    if (!mAudioFile || count == 0 || mChannels <= 0)
        return 0;

    // Decoded bytes per packet: 128 for mono, 256 for stereo. The channel test above keeps it from
    // being zero as a divisor.
    const uint32_t pcmPerPacket = 2 * mFramesPerPacket * uint32_t(mChannels);
    const int64_t firstPacket = position / pcmPerPacket;
    uint32_t offset = position % pcmPerPacket;
    if (firstPacket >= mPacketCount)
        return 0;
    // Rounds up to cover a start inside a packet. In stereo, position 300 and count 500 give
    // packet 1, offset 44 and (44 + 500 + 255) / 256 = 3 packets, from which the loop takes 212,
    // 256 and 32 bytes.
    uint64_t wanted = (uint64_t(offset) + count + pcmPerPacket - 1) / pcmPerPacket;
    uint32_t packets = uint32_t(std::min<uint64_t>(wanted, uint64_t(mPacketCount - firstPacket)));

    // Held until the function returns, since the loop still decodes out of the shared buffer.
    TSoundLock bufferLock(PacketBufferMutex());
    std::vector<uint8_t>& raw = PacketBuffer();
    size_t rawBytes = size_t(packets) * mBytesPerPacket;
    if (raw.size() < rawBytes)
        raw.resize(rawBytes);
    uint32_t got = mAudioFile->ReadPackets(firstPacket, packets, raw.data());

    // Room for 64 × 8 samples; the reader refuses files with more channels.
    int16_t frames[oxIma4::kSamplesPerBlock * TCafReader::kMaxChannels];
    uint8_t* out = static_cast<uint8_t*>(buffer);
    uint32_t written = 0;
    for (uint32_t p = 0; p < got && written < count; ++p)
    {
        oxIma4::DecodePacket(raw.data() + size_t(p) * mBytesPerPacket, uint32_t(mChannels), frames);
        uint32_t take = std::min(pcmPerPacket - offset, count - written);
        std::memcpy(out + written, reinterpret_cast<const uint8_t*>(frames) + offset, take);
        written += take;
        // Only the first packet can start partway in.
        offset = 0;
    }
    return written;
}

} // namespace VT51
