/*
 * Decodes a whole source into memory in the constructor, so that Read only copies bytes. The
 * source is not kept afterwards.
 */
#include <algorithm>
#include <cstring>

#include "ox/sounddatasource.h"

namespace VT51 {

TMemDataSource::TMemDataSource(const TSoundDataSourcePtr& source)
{
    if (!source)
        return;
    mChannels = source->GetChannels();
    mSampleRate = source->GetBitRate();
    mSeconds = source->GetSeconds();
    uint32_t length = uint32_t(source->GetRawLength());
    mBlock.resize(length);
    mRawLength = source->Read(mBlock.data(), 0, length);
    if (mRawLength < length)
    {
        // A short decode keeps only what really came: no stale bytes and a duration to match.
        mBlock.resize(mRawLength);
        // Two bytes per sample: 1000 stereo bytes make 250 frames. The max avoids a division by
        // zero.
        int32_t frameBytes = 2 * std::max(mChannels, 1);
        mSeconds = mSampleRate > 0 ? double(mRawLength / frameBytes) / mSampleRate : 0.0;
    }
}

uint32_t TMemDataSource::Read(void* buffer, uint32_t position, uint32_t count)
{
    // Tested first so that the unsigned subtraction below cannot wrap.
    if (position >= mRawLength)
        return 0;
    uint32_t bytes = std::min(count, mRawLength - position);
    std::memcpy(buffer, mBlock.data() + position, bytes);
    return bytes;
}

} // namespace VT51
