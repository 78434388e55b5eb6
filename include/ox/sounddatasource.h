// Sound data sources: one sound file turned into signed 16-bit PCM (machine byte order, channels
// interleaved) that playback reads by byte position. Builders are registered per file extension
// with the factory, which resolves sound names to files and builds the source for a name.
//
// Sources are read by one thread at a time (playback serialises every read), but a source shared
// by several playing instances is read by each at its own positions.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ox/mutex.h"
#include "ox/str.h"

struct OggVorbis_File;

namespace VT51 {

class TFile;
class TCafReader;

class TSoundDataSource
{
public:
    virtual ~TSoundDataSource() = default;

    // Copies up to count bytes of PCM from the byte position; fewer than asked means the source
    // has ended there.
    virtual uint32_t Read(void* buffer, uint32_t position, uint32_t count) = 0;
    // Total PCM length in bytes.
    virtual uint64_t GetRawLength() = 0;
    // Sample frames per second (the name is historical: the value is the sample rate).
    virtual int32_t GetBitRate() = 0;
    virtual int32_t GetChannels() = 0;
    virtual double GetSeconds() = 0;
};

using TSoundDataSourcePtr = std::shared_ptr<TSoundDataSource>;

// A source read from a sound file through the file layer.
class TFileSoundDataSource : public TSoundDataSource
{
public:
    // streaming: read the file as it plays (true) or hold the sound in memory (false).
    virtual bool InitFromFile(const str& name, bool streaming) = 0;
};

class TSoundDataSourceBuilder
{
public:
    virtual ~TSoundDataSourceBuilder() = default;
    // A new source over the named file, or empty when the file cannot be opened as this kind.
    virtual TSoundDataSourcePtr Create(const str& name, bool streaming) = 0;
};

class TSoundDataSourceFactory
{
public:
    // Stores the builder (not owned; it must outlive every use) under the extension without its
    // dot, replacing an earlier one. Done during start-up, before any sound loads.
    static void Register(const str& extension, TSoundDataSourceBuilder* builder);
    // The name itself when it exists as a file, else the first of name + "." + extension that
    // exists, trying the registered extensions in ascending order; empty when none exists.
    static str FindSoundFile(const str& name);
    // The source for a name: the builder of its extension when that is registered, else the
    // builder of the first registered extension whose file exists beside the name (the builder
    // gets the name unchanged). Empty when nothing fits or the builder fails.
    static TSoundDataSourcePtr Create(const str& name, bool streaming);

    static std::map<str, TSoundDataSourceBuilder*> mBuilderMap;
};

// Ogg Vorbis, registered for "ogg". Streamed sources decode the file as they play; in-memory
// sources hold the compressed file in memory (or, below 2 seconds or with the configuration key
// "keepogguncompressed", are decoded once into a TMemDataSource by the builder).
class TOggDataSource : public TFileSoundDataSource
{
public:
    TOggDataSource() = default;
    ~TOggDataSource() override;
    TOggDataSource(const TOggDataSource&) = delete;
    TOggDataSource& operator=(const TOggDataSource&) = delete;

    static void Register();

    // Opens the name, or the name + ".ogg" when the name itself does not open.
    bool InitFromFile(const str& name, bool streaming) override;
    uint32_t Read(void* buffer, uint32_t position, uint32_t count) override;
    uint64_t GetRawLength() override { return mRawLength; }
    int32_t GetBitRate() override { return mSampleRate; }
    int32_t GetChannels() override { return mChannels; }
    double GetSeconds() override { return mSeconds; }

private:
    void Clear();

    int32_t mSampleRate = 0;
    int32_t mChannels = 0;
    double mSeconds = 0.0;
    uint64_t mRawLength = 0;
    OggVorbis_File* mDecoder = nullptr;
    uint32_t mPosition = 0;
};

// A sound decoded completely into memory.
class TMemDataSource : public TSoundDataSource
{
public:
    // Decodes the whole source from position 0 (the source is not kept). When the source
    // delivers fewer bytes than its length, the length and duration shrink to what came.
    explicit TMemDataSource(const TSoundDataSourcePtr& source);

    uint32_t Read(void* buffer, uint32_t position, uint32_t count) override;
    uint64_t GetRawLength() override { return mRawLength; }
    int32_t GetBitRate() override { return mSampleRate; }
    int32_t GetChannels() override { return mChannels; }
    double GetSeconds() override { return mSeconds; }

private:
    std::vector<uint8_t> mBlock;
    uint32_t mRawLength = 0;
    int32_t mChannels = 0;
    int32_t mSampleRate = 0;
    double mSeconds = 0.0;
};

// IMA4 ADPCM in CAF files, registered for "caf". Always read from the file packet by packet.
// Each packet holds one 34-byte block of 64 samples per channel; every block starts from the
// predictor and step index in its own header.
class TIma4DataSource : public TFileSoundDataSource
{
public:
    TIma4DataSource();
    ~TIma4DataSource() override;
    TIma4DataSource(const TIma4DataSource&) = delete;
    TIma4DataSource& operator=(const TIma4DataSource&) = delete;

    static void Register();

    // Opens the name unchanged (the flag is not used).
    bool InitFromFile(const str& name, bool streaming) override;
    uint32_t Read(void* buffer, uint32_t position, uint32_t count) override;
    // Packets × 64 frames × channels × 2 bytes.
    uint64_t GetRawLength() override;
    int32_t GetBitRate() override { return mSampleRate; }
    int32_t GetChannels() override { return mChannels; }
    double GetSeconds() override { return mSeconds; }

private:
    str mName;
    int32_t mSampleRate = 0;
    int32_t mChannels = 0;
    double mSeconds = 0.0;
    int32_t mPacketCount = 0;
    uint32_t mBytesPerPacket = 0;
    uint32_t mFramesPerPacket = 0;
    TFile* mFile = nullptr;
    std::unique_ptr<TCafReader> mAudioFile;
    TMutex mMutex;
};

} // namespace VT51
