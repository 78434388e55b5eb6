/*
 * Feeds one playing instance with PCM from a queue of sources. StreamToBuffer copies bytes from
 * the front source at mPosition, a byte offset into that source alone, and FrontEnded drops a
 * finished source and decides whether the same block may go on with the next. Changes of sound and
 * the end of the queue go to the manager as queued notices, so call-backs do not run inside a
 * fill. Nothing here locks the queue.
 */
#include "core/sound/sound_spooler.h"

#include <algorithm>
#include <cstring>

#include "ox/soundmanager.h"

namespace VT51 {

TSoundSpooler::TSoundSpooler(const TSoundDataSourcePtr& source, const TSoundPtr& sound)
{
    // No next-sound notice for the first entry. A null source is accepted: it counts as zero bytes
    // long, so the first fill drops it.
    mQueue.push_back({sound, source});
}

TSoundSpooler::~TSoundSpooler() = default;

void TSoundSpooler::AddDataSource(const TSoundDataSourcePtr& source, const TSoundPtr& sound)
{
    bool wasEmpty = mQueue.empty();
    mQueue.push_back({sound, source});
    if (wasEmpty)
    {
        mPosition = 0;
        AnnounceNextSound();
    }
}

void TSoundSpooler::AnnounceNextSound()
{
    TSoundInstancePtr owner = mOwner.lock();
    TSoundManager* manager = TSoundManager::GetInstance();
    if (!owner || !manager || mQueue.empty())
        return;
    manager->NextSound(owner, mQueue.front().sound);
    if (mCallBack)
    {
        SoundDataSourceCallbackInfo info;
        info.instance = owner;
        info.callBack = mCallBack;
        // A zero delay makes the manager call OnNextSound; any other value leads to
        // OnPlaybackComplete.
        info.delay = 0;
        manager->CallOnNextUpdate(info);
    }
}

TSoundDataSourcePtr TSoundSpooler::GetTopDataSource() const
{
    return mQueue.empty() ? nullptr : mQueue.front().source;
}

int32_t TSoundSpooler::GetNumChannels() const
{
    TSoundDataSourcePtr source = GetTopDataSource();
    return source ? source->GetChannels() : 0;
}

int32_t TSoundSpooler::GetBitRate() const
{
    TSoundDataSourcePtr source = GetTopDataSource();
    return source ? source->GetBitRate() : 0;
}

float TSoundSpooler::GetLength() const
{
    double seconds = 0.0;
    for (const TSDSQueueEntry& entry : mQueue)
        if (entry.source)
            seconds += entry.source->GetSeconds();
    return float(seconds);
}

bool TSoundSpooler::SetPosition(float seconds)
{
    mPlayedSeconds = 0.0f;
    mPosition = 0;
    TSoundDataSourcePtr source = GetTopDataSource();
    if (source && seconds > 0.0f)
    {
        // Whole frames first, then 2 bytes per sample, so the offset never splits a frame: 1.5 s
        // at 44100 Hz stereo is frame 66150, byte 264600.
        uint64_t frame = uint64_t(double(seconds) * source->GetBitRate());
        uint64_t bytes = frame * uint64_t(source->GetChannels()) * 2;
        uint64_t length = source->GetRawLength();
        mPosition = uint32_t(bytes < length ? bytes : length);
    }
    return seconds >= GetLength();
}

bool TSoundSpooler::FrontEnded(uint32_t filled, TFillFormat& format)
{
    if (mQueue.front().source)
        mPlayedSeconds += float(mQueue.front().source->GetSeconds());
    mQueue.pop_front();
    mPosition = 0;

    if (!mQueue.empty())
    {
        AnnounceNextSound();
    }
    else
    {
        TSoundInstancePtr owner = mOwner.lock();
        TSoundManager* manager = TSoundManager::GetInstance();
        if (owner && manager && mCallBack)
        {
            SoundDataSourceCallbackInfo info;
            info.instance = owner;
            info.callBack = mCallBack;
            // Timed from the start of playback over everything played through; a zero-length
            // sound still needs a playback-complete notice, not a next-sound one.
            info.delay = std::max<uint32_t>(1, uint32_t(double(mPlayedSeconds) * 1000.0));
            manager->CallOnNextUpdate(info);
        }
        return false;
    }

    // One block goes to the device in one format: a source of another format starts the next.
    TFillFormat next{GetNumChannels(), GetBitRate()};
    if (next.channels != format.channels || next.rate != format.rate)
    {
        // The new front stays queued at position 0, and the next fill starts with it in its own
        // format.
        if (filled > 0)
            return false;
        format = next;
    }
    return true;
}

bool TSoundSpooler::StreamToBuffer(uint32_t count, uint8_t* buffer, uint32_t& filled, bool loop, TFillFormat* formatOut)
{
    std::memset(buffer, 0, count);
    filled = 0;
    TFillFormat format{GetNumChannels(), GetBitRate()};
    while (count > 0 && !mQueue.empty())
    {
        TSoundDataSourcePtr source = mQueue.front().source;
        uint64_t length = source ? source->GetRawLength() : 0;
        uint32_t toRead = count;
        bool endsHere = false;
        // The sum is 64-bit so it cannot wrap. With length 10000, position 8000 and count 4096,
        // 2000 bytes are read and the source ends; an exact fit ends it too.
        if (length <= uint64_t(mPosition) + count)
        {
            toRead = length > mPosition ? uint32_t(length - mPosition) : 0;
            endsHere = true;
        }
        bool fromStart = mPosition == 0;
        uint32_t got = toRead && source ? source->Read(buffer + filled, mPosition, toRead) : 0;
        // A larger result would wrap the unsigned count below zero.
        if (got > toRead)
            got = toRead;
        mPosition += got;
        filled += got;
        count -= got;
        // A short read falls through and counts as the end, even before the stated length.
        if (got == toRead && !endsHere)
            continue;

        // The front source has ended. A looping instance starts it again, unless it has nothing
        // to give even from its start (restarting it would never fill the block).
        if (loop && !(fromStart && got == 0))
        {
            mPosition = 0;
            continue;
        }
        if (!FrontEnded(filled, format))
            break;
    }
    if (formatOut)
        *formatOut = format;
    // False can come with filled above zero: the last bytes of the queue are in this block,
    // followed by the zeroes set at the start.
    return !mQueue.empty();
}

} // namespace VT51
