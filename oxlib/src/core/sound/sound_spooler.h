// The queue of data sources one playing instance reads from, and the fill of a PCM block from
// it: the front source plays, a looping instance restarts it at its end, otherwise the next one
// follows in the same fill (up to a change of format, which starts a new block).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "ox/sound.h"
#include "ox/sounddatasource.h"

namespace VT51 {

class TSoundSpooler
{
public:
    struct TSDSQueueEntry
    {
        TSoundPtr sound;
        TSoundDataSourcePtr source;
    };

    // Channels and sample rate of the bytes one fill delivered.
    struct TFillFormat
    {
        int32_t channels = 0;
        int32_t rate = 0;
    };

    TSoundSpooler(const TSoundDataSourcePtr& source, const TSoundPtr& sound);
    virtual ~TSoundSpooler();

    // Appends a source; when the queue was empty (everything before has been read) the new
    // source's sound becomes the owner's current sound and a next-sound notice is queued.
    void AddDataSource(const TSoundDataSourcePtr& source, const TSoundPtr& sound);
    TSoundDataSourcePtr GetTopDataSource() const;
    int32_t GetNumChannels() const;
    int32_t GetBitRate() const;
    // Seconds of every queued source.
    float GetLength() const;
    // Seconds of the sources played through since the start.
    float GetPlayedLength() const { return mPlayedSeconds; }
    // Moves to a time within the front source; answers whether that lies at or beyond the end
    // of everything queued.
    bool SetPosition(float seconds);
    void SetInstanceOwner(const TSoundInstancePtr& owner) { mOwner = owner; }
    void SetCallBack(TSoundCallBack* callBack) { mCallBack = callBack; }
    TSoundCallBack* GetCallBack() const { return mCallBack; }

    // Zeroes count bytes of buffer and fills them from the queue; filled receives the bytes
    // written and format their format. Answers whether any source is left.
    bool StreamToBuffer(uint32_t count, uint8_t* buffer, uint32_t& filled, bool loop, TFillFormat* format);

private:
    // The front source has ended; answers whether the fill may go on with the next one.
    bool FrontEnded(uint32_t filled, TFillFormat& format);
    // Tells the manager that playback moved on to the front entry's sound.
    void AnnounceNextSound();

    std::deque<TSDSQueueEntry> mQueue;
    uint32_t mPosition = 0;
    TSoundCallBack* mCallBack = nullptr;
    std::weak_ptr<TSoundInstance> mOwner;
    float mPlayedSeconds = 0.0f;
};

} // namespace VT51
