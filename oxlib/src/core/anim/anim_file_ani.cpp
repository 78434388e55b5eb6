// The binary ".ani" animation form (magic "aniF"). Every count and text length is checked
// against the bytes left in the file; a damaged file fails the load with one debug line.
#include "core/anim/ani_bytes.h"
#include "core/anim/ani_format.h"
#include "ox/animatedtexture.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

namespace VT51 {

namespace {

using oxAniBytes::TReader;

// Returns false so a caller can set its result and the message in one statement, as in "ok =
// Fail(...)". Nothing is written here: the text goes to "error", and ParseFromANI prints it once
// at its end.
bool Fail(const str& fileName, const char* what, str& error)
{
    error = str::getFormatted("ERROR: Invalid .ani file %s -- %s", fileName, str(what));
    return false;
}

// Reads one frame record. The order of the reads is the file's layout, and each && chain stops at
// the first field that can't be read, so moving a field shifts all that follow. On false the frame
// is half filled, and ParseFromANI drops it instead of adding it.
bool ReadFrame(TReader& in, TAnimationFrame& frame)
{
    int16_t anchorCount = 0;
    if (!(in.I32(frame.mX) && in.I32(frame.mY) && in.I32(frame.mW) && in.I32(frame.mH) && in.Text16(frame.mName) &&
          in.F32(frame.mAlpha) && in.I32(frame.mRegX) && in.I32(frame.mRegY)))
        return false;
    for (float& value : frame.mXform)
        if (!in.F32(value))
            return false;
    if (!in.I16(anchorCount) || !in.FitsRecords(anchorCount, oxAniFormat::kAniAnchorMin))
        return false;
    // Has to stay behind the FitsRecords check: the count comes straight from the file, and a
    // claim of 30000 anchors with 100 bytes left must fail before memory is taken for them.
    frame.mAnchors.resize(size_t(anchorCount));
    for (TAnimationAnchor& anchor : frame.mAnchors)
        if (!(in.Text16(anchor.mName) && in.I32(anchor.mX) && in.I32(anchor.mY)))
            return false;
    return true;
}

// One timeline record; empty when the record is damaged.
TKeyFramedAnimationPtr ReadAniTimeline(TReader& in)
{
    str name;
    int32_t frameTime = 0;
    uint16_t keyFrameCount = 0;
    // The count is unsigned here, while the anchor, frame and timeline counts of this form are
    // signed 16-bit values.
    if (!(in.Text16(name) && in.I32(frameTime) && in.U16(keyFrameCount)) ||
        !in.FitsRecords(keyFrameCount, oxAniFormat::kAniKeyFrameMin))
        return nullptr;
    auto timeline = std::make_shared<TKeyFramedAnimation>(name, uint32_t(frameTime));
    for (int i = 0; i < keyFrameCount; ++i)
    {
        T2dKeyFrame keyFrame;
        int8_t kind = 0;
        if (!(in.I32(keyFrame.mFrame) && in.I8(kind) && in.Text16(keyFrame.mName) && in.Text16(keyFrame.mText) &&
              in.I32(keyFrame.mTime)))
            return nullptr;
        // The file stores the kind in one signed byte, so it is read into a local first and
        // widened here.
        keyFrame.mKind = kind;
        timeline->GetKeyFrames().PushBack(keyFrame);
    }
    // Runs after the last key frame is in the list, so it sees the whole timeline.
    timeline->ProcessFrames();
    return timeline;
}

} // namespace

// Reads header, frames, timelines and the optional script in file order. Values go straight into
// mData, so after a failure the parts read before the fault stay there. Once the magic is
// accepted, "ok" gates each later step, and the first failure skips the rest.
bool TAnimatedTexture::ParseFromANI(const str& fileName)
{
    std::vector<uint8_t> bytes;
    if (!oxAniBytes::ReadFile(fileName, bytes))
        return false;
    TReader in(bytes.data(), bytes.size());
    TAnimatedTextureData& data = *mData;
    str error;

    uint8_t magic[4] = {0, 0, 0, 0};
    // Asks for no more than the file holds. In a shorter file the missing bytes stay 0, so the
    // magic test fails and the message still shows what was found.
    in.Bytes(magic, std::min<size_t>(4, in.Remaining()));
    const uint32_t found =
        uint32_t(magic[0]) | uint32_t(magic[1]) << 8 | uint32_t(magic[2]) << 16 | uint32_t(magic[3]) << 24;
    // The bytes are joined lowest first whatever the machine's byte order: 61 6e 69 46 ("aniF")
    // give 0x46696e61. A mismatch returns before mData is touched.
    if (found != oxAniFormat::kAniMagic)
    {
        oxWriteDbg(str::getFormatted("ERROR: Invalid .ani file %s -- header (expected 0x%08x, found 0x%08x)", fileName,
                                     oxAniFormat::kAniMagic, found));
        return false;
    }

    const bool withScript = oxAnimReadOldScript();
    // Timelines are stored by name, so old ones whose names the new file lacks would otherwise
    // survive a second load.
    data.mTimelines.clear();
    int16_t frameCount = 0;
    int16_t timelineCount = 0;
    bool ok = in.Text16(data.mSequenceName) && in.Text16(data.mSource) && in.I32(data.mImageRegX) &&
              in.I32(data.mImageRegY) && in.I32(data.mImageWidth) && in.I32(data.mImageHeight) &&
              in.Text16(data.mImageName) && in.Text16(data.mMaskName);
    if (!ok)
        Fail(fileName, "the header ends early", error);
    else if (!in.I16(frameCount) || !in.FitsRecords(frameCount, oxAniFormat::kAniFrameMin))
        ok = Fail(fileName, "the frame count does not fit the file", error);

    if (ok)
    {
        // Also sets the widest and tallest frame sizes back to 0. AddFrame builds them up again
        // below.
        data.ClearFrames();
        data.mFrames.reserve(size_t(frameCount));
        for (int i = 0; i < frameCount && ok; ++i)
        {
            TAnimationFrame frame;
            if (!ReadFrame(in, frame))
                ok = Fail(fileName, "a frame record is damaged or ends early", error);
            else
                data.AddFrame(frame);
        }
    }
    // The count is read inside the condition, so the reader moves on only while everything before
    // it was good.
    if (ok && (!in.I16(timelineCount) || !in.FitsRecords(timelineCount, oxAniFormat::kAniTimelineMin)))
        ok = Fail(fileName, "the timeline count does not fit the file", error);

    // Has to follow the frame loop, because the default timeline gets one key frame for each frame
    // present at this moment.
    if (ok && timelineCount == 0)
        SetDefaultTimeline();
    for (int i = 0; ok && i < timelineCount; ++i)
    {
        TKeyFramedAnimationPtr timeline = ReadAniTimeline(in);
        if (!timeline)
            ok = Fail(fileName, "a timeline record is damaged or ends early", error);
        else
            AddTimeline(timeline);
    }
    // The script is the last item, so with the option off it can stay unread without disturbing
    // anything before it.
    if (ok && withScript && !in.Text16(data.mScript))
        ok = Fail(fileName, "the script text ends early", error);

    if (!ok)
        oxWriteDbg(error);
    return ok;
}

} // namespace VT51
