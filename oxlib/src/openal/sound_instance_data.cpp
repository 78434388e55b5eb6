/*
 * Streams one sound through an OpenAL source that is fed from two buffers in turn. Play makes the
 * buffers and the source, fills what it can and starts it; after that Stream has to be called
 * repeatedly to take back played buffers and refill them, until it returns false. Fades advance
 * and end in UpdateVolume, so a fading kill or pause takes effect only through later calls of it.
 * Locks are taken in the order instance, OpenAL, staging block, and methods call one another with
 * the first two held, so a thread must be able to take those again.
 */
#include "openal/sound_instance_data.h"

#include <AL/al.h>
#include <algorithm>

#include "core/sound/sound_lock.h"
#include "openal/openal_lock.h"

namespace VT51 {
namespace {

// The OpenAL format of 16-bit PCM with that many channels; more than two channels need the
// multi-channel formats, else the block goes up as stereo.
ALenum PcmFormat(int32_t channels)
{
    if (channels == 1)
        return AL_FORMAT_MONO16;
    // The multi-channel formats belong to an OpenAL extension, so they are looked up by name at
    // run time; 0 and -1 both count as not found. Counts of 2, 3 and 5 get no name and end as
    // stereo.
    const char* name = channels == 4   ? "AL_FORMAT_QUAD16"
                       : channels == 6 ? "AL_FORMAT_51CHN16"
                       : channels == 7 ? "AL_FORMAT_61CHN16"
                       : channels == 8 ? "AL_FORMAT_71CHN16"
                                       : nullptr;
    ALenum format = name ? alGetEnumValue(name) : 0;
    return format != 0 && format != -1 ? format : AL_FORMAT_STEREO16;
}

} // namespace

TSoundInstanceData::TSoundInstanceData(const TClockPtr& /*clock*/, const TSoundDataSourcePtr& source,
                                       const TSoundPtr& sound, bool loop)
    : TSoundSpooler(source, sound), mLoop(loop)
{
}

TSoundInstanceData::~TSoundInstanceData()
{
    TSoundLock lock(mMutex);
    // No fade here: a fading kill frees nothing until an UpdateVolume call ends it.
    Kill(0.0f);
    mFade.reset();
}

void TSoundInstanceData::Play(bool fromStart, float fadeInSeconds)
{
    TSoundLock lock(mMutex);
    // A paused sound still counts as playing, so Play does not resume it; Pause(false, ...) does.
    if (mPlaying)
        return;
    if (fromStart)
        SetPosition(0.0f);
    {
        TSoundLock al(oxOpenAl::Lock());
        // Clears an older error, so that the check below reports on alGenBuffers alone.
        alGetError();
        alGenBuffers(2, mBuffers);
        mHaveBuffers = alGetError() == AL_NO_ERROR;
        if (!mHaveBuffers)
            return;
    }
    CreateAudioSource();
    if (!mHaveSource)
    {
        TSoundLock al(oxOpenAl::Lock());
        alDeleteBuffers(2, mBuffers);
        mHaveBuffers = false;
        return;
    }
    mFade.reset();
    if (fadeInSeconds > 0.0f)
        mFade = std::make_unique<TSoundInstanceFade>(fadeInSeconds, 0.0f, 1.0f, false, false);
    // The gain is set before the source starts, so a fade-in has no loud first moment. The buffers
    // are filled and queued first too, which needs the source made above.
    UpdateVolume(mGroupVolume);
    StreamHelper();
    {
        TSoundLock al(oxOpenAl::Lock());
        alSourcePlay(mSource);
    }
    mPlaying = true;
}

// Takes no lock itself: Pause calls it with the instance and OpenAL locks held.
void TSoundInstanceData::ResumeNow()
{
    if (!mPaused)
        return;
    if (mHaveSource)
        alSourcePlay(mSource);
    mPaused = false;
}

// A new request replaces a fade in progress. During a fade-out mPaused stays false, so Stream goes
// on feeding the source; the end of the fade calls Pause(true, 0) from UpdateVolume, which does
// the real pause.
void TSoundInstanceData::Pause(bool pause, float fadeSeconds)
{
    TSoundLock lock(mMutex);
    {
        TSoundLock al(oxOpenAl::Lock());
        mFade.reset();
        if (fadeSeconds > 0.0f)
        {
            if (pause)
            {
                // Keeps playing until the fade-out ends.
                mFade = std::make_unique<TSoundInstanceFade>(fadeSeconds, 1.0f, 0.0f, false, true);
            }
            else
            {
                mFade = std::make_unique<TSoundInstanceFade>(fadeSeconds, 0.0f, 1.0f, false, false);
                ResumeNow();
            }
        }
        else if (!pause)
        {
            ResumeNow();
        }
        else if (!mPaused)
        {
            if (mHaveSource)
                alSourcePause(mSource);
            mPaused = true;
        }
    }
    // The gain follows at once: a fade-in starts from silence, and a resume after a
    // fade-out-to-pause comes back at full volume.
    UpdateVolume(mGroupVolume);
}

void TSoundInstanceData::Kill(float fadeSeconds)
{
    TSoundLock lock(mMutex);
    mFade.reset();
    if (fadeSeconds > 0.0f)
    {
        mFade = std::make_unique<TSoundInstanceFade>(fadeSeconds, 1.0f, 0.0f, true, false);
        return;
    }
    TSoundLock al(oxOpenAl::Lock());
    if (mHaveSource)
    {
        // Deleting the source releases its queue, so both buffers count as free for a later Play.
        // The source has to go first: OpenAL refuses to delete buffers still queued on one.
        mBufferFree[0] = mBufferFree[1] = 1;
        FreeSource();
    }
    if (mHaveBuffers)
    {
        alDeleteBuffers(2, mBuffers);
        mHaveBuffers = false;
    }
    mPlaying = false;
    mPaused = false;
    mDone = true;
}

void TSoundInstanceData::SetVolume(float volume)
{
    TSoundLock lock(mMutex);
    mInstanceVolume = std::clamp(volume, 0.0f, 1.0f);
    UpdateVolume(mGroupVolume);
}

void TSoundInstanceData::UpdateVolume(float groupVolume)
{
    TSoundLock lock(mMutex);
    TSoundLock al(oxOpenAl::Lock());
    mGroupVolume = groupVolume;
    float factor = 1.0f;
    if (mFade)
    {
        bool running = mFade->Update(factor);
        if (!running)
        {
            // The ended fade leaves mFade before it is acted on: Pause calls UpdateVolume again,
            // which must not find it there, and later updates then use a factor of 1.
            std::unique_ptr<TSoundInstanceFade> ended = std::move(mFade);
            if (ended->KillsAtEnd())
                Kill(0.0f);
            else if (ended->PausesAtEnd())
                Pause(true, 0.0f);
        }
    }
    if (!mHaveSource)
        return;
    // With an instance volume of 0.5, a group volume of 0.8 and a fade factor of 0.5 the gain is
    // 0.2.
    float gain = mInstanceVolume * mGroupVolume * factor;
    ALfloat current = -1.0f;
    alGetSourcef(mSource, AL_GAIN, &current);
    if (current != gain)
        alSourcef(mSource, AL_GAIN, gain);
}

bool TSoundInstanceData::Stream(bool /*unused*/)
{
    TSoundLock lock(mMutex);
    if (mPaused || !mPlaying)
        UpdateBufferStates();
    else
        StreamHelper();
    // StreamHelper has just updated mDone, so a source that stopped because its data ran out is
    // not started again.
    if (mPlaying && !mPaused && !mDone && mHaveSource)
    {
        TSoundLock al(oxOpenAl::Lock());
        ALint state = 0;
        alGetSourcei(mSource, AL_SOURCE_STATE, &state);
        // Ran dry while data remains (the thread came late): start it again.
        if (state != AL_PLAYING)
            alSourcePlay(mSource);
    }
    return !mDone;
}

void TSoundInstanceData::StreamHelper()
{
    UpdateBufferStates();
    for (int i = 0; i < 2; ++i)
    {
        if (!mBufferFree[i])
            continue;
        int32_t channels = std::max(GetNumChannels(), 1);
        // Whole frames only: the decoders deliver whole frames and the device takes them.
        uint32_t frameBytes = 2 * uint32_t(channels);
        // With 6 channels a frame is 12 bytes, so 131072 is cut to 131064; mono and stereo use the
        // whole block.
        uint32_t count = oxOpenAl::kStreamingBufferBytes - oxOpenAl::kStreamingBufferBytes % frameBytes;

        TSoundLock al(oxOpenAl::Lock());
        // Held until alBufferData has copied the block, since the other sounds fill the same one.
        TSoundLock staging(oxOpenAl::BufferLock());
        uint32_t filled = 0;
        TFillFormat format;
        StreamToBuffer(count, oxOpenAl::StreamingBuffer(), filled, mLoop, &format);
        // Rounded again with the format the fill reported, whose channel count may differ from the
        // one asked about above.
        filled -= filled % (2 * uint32_t(std::max(format.channels, 1)));
        if (filled == 0 || format.rate <= 0)
        {
            // Complete means no more data to read; a buffer queued earlier may still be playing.
            mComplete = true;
            break;
        }
        alBufferData(mBuffers[i], PcmFormat(format.channels), oxOpenAl::StreamingBuffer(), ALsizei(filled),
                     format.rate);
        alSourceQueueBuffers(mSource, 1, &mBuffers[i]);
        mBufferFree[i] = 0;
    }
    // Done only when neither buffer is queued, so the last block is heard to its end before Stream
    // returns false.
    mDone = mBufferFree[0] && mBufferFree[1];
}

void TSoundInstanceData::UpdateBufferStates()
{
    if (!mHaveSource)
        return;
    TSoundLock al(oxOpenAl::Lock());
    ALint processed = 0;
    alGetSourcei(mSource, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0)
    {
        ALuint buffer = 0;
        alGetError();
        alSourceUnqueueBuffers(mSource, 1, &buffer);
        if (alGetError() != AL_NO_ERROR)
            break;
        // OpenAL returns the buffer's name, which is turned back into its index for StreamHelper
        // to refill.
        mBufferFree[buffer == mBuffers[0] ? 0 : 1] = 1;
    }
}

void TSoundInstanceData::CreateAudioSource()
{
    TSoundLock al(oxOpenAl::Lock());
    alGetError();
    alGenSources(1, &mSource);
    mHaveSource = alGetError() == AL_NO_ERROR;
    if (!mHaveSource)
        return;
    // Positionless sound: distance never changes the volume.
    alSourcef(mSource, AL_ROLLOFF_FACTOR, 0.0f);
    // A relative source left at its default position sits at the listener, wherever the listener
    // is.
    alSourcei(mSource, AL_SOURCE_RELATIVE, AL_TRUE);
}

void TSoundInstanceData::FreeSource()
{
    if (!mHaveSource)
        return;
    TSoundLock al(oxOpenAl::Lock());
    alSourceStop(mSource);
    alDeleteSources(1, &mSource);
    mHaveSource = false;
}

void TSoundInstanceData::AddNextSound(const TSoundPtr& sound)
{
    TSoundLock lock(mMutex);
    if (!sound)
        return;
    TSoundDataSourcePtr source = sound->GetDataSource();
    if (!source)
        return;
    AddDataSource(source, sound);
    // There is data again: the next fills read it.
    mComplete = false;
}

void TSoundInstanceData::SetPosition(float seconds)
{
    TSoundLock lock(mMutex);
    // Only the reading position moves here; blocks already queued on the source stay queued and
    // play first.
    mComplete = TSoundSpooler::SetPosition(seconds);
}

void TSoundInstanceData::SetCallBack(TSoundCallBack* callBack)
{
    TSoundLock lock(mMutex);
    TSoundSpooler::SetCallBack(callBack);
}

bool TSoundInstanceData::IsDone()
{
    TSoundLock lock(mMutex);
    return mDone;
}

bool TSoundInstanceData::IsComplete()
{
    TSoundLock lock(mMutex);
    return mComplete;
}

bool TSoundInstanceData::IsPlaying()
{
    TSoundLock lock(mMutex);
    return mPlaying;
}

float TSoundInstanceData::GetPlayedSeconds()
{
    TSoundLock lock(mMutex);
    return GetPlayedLength();
}

} // namespace VT51
