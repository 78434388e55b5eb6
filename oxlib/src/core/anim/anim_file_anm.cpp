// The older binary ".anm" animation form (chunks "ANIM", "IMGN", "FRMS", optional "SCRP"), read
// only when "animreadoldscript" is enabled. A file with a script has no timelines; one without
// gets the default timeline. Counts and text lengths are checked against the file.
#include "core/anim/ani_bytes.h"
#include "core/anim/ani_format.h"
#include "ox/animatedtexture.h"
#include "ox/oxos.h"
#include "ox/strformat.h"

#include <cstring>

namespace VT51 {

namespace {

using oxAniBytes::TReader;

// Takes four bytes from the reader and compares them. The bytes are not put back on a mismatch, so
// a caller can't test the same place for a second tag. The parameter is an array of exactly four
// characters without a closing zero, hence memcmp and not a string compare.
bool Tag(TReader& in, const char (&expected)[4])
{
    char tag[4];
    return in.Bytes(tag, 4) && std::memcmp(tag, expected, 4) == 0;
}

// Same job as the reader for ".ani", but with another layout: the registration point comes before
// the rectangle, the name after the transform, an anchor's position before its name, and counts
// and text lengths use the 32-bit reads.
bool ReadFrame(TReader& in, int32_t version, TAnimationFrame& frame)
{
    if (!(in.I32(frame.mRegX) && in.I32(frame.mRegY) && in.I32(frame.mX) && in.I32(frame.mY) && in.I32(frame.mW) &&
          in.I32(frame.mH)))
        return false;
    // Records of version 1 have no alpha, so mAlpha keeps the value a new TAnimationFrame starts
    // with. Reading it there would take the first transform number instead.
    if (version > 1 && !in.F32(frame.mAlpha))
        return false;
    for (float& value : frame.mXform)
        if (!in.F32(value))
            return false;
    int32_t anchorCount = 0;
    if (!in.Text32(frame.mName) || !in.I32(anchorCount) || !in.FitsRecords(anchorCount, oxAniFormat::kAnmAnchorMin))
        return false;
    // Sized only after the count has passed FitsRecords, since the count is the file's own claim.
    frame.mAnchors.resize(size_t(anchorCount));
    for (TAnimationAnchor& anchor : frame.mAnchors)
        if (!(in.I32(anchor.mX) && in.I32(anchor.mY) && in.Text32(anchor.mName)))
            return false;
    return true;
}

} // namespace

// Walks the chunks in their fixed order. A wrong tag ends the load with a plain false, while a
// block that is cut short is reported through "damaged". Fields read before a failure stay in
// mData.
bool TAnimatedTexture::ParseFromANM(const str& fileName)
{
    std::vector<uint8_t> bytes;
    if (!oxAniBytes::ReadFile(fileName, bytes))
        return false;
    TReader in(bytes.data(), bytes.size());
    TAnimatedTextureData& data = *mData;

    int32_t unused = 0, version = 0;
    if (!Tag(in, oxAniFormat::kAnmTagAnim) || !in.I32(unused) || !in.I32(version))
        return false;
    // Gives back false after writing the line, so each failing check can return its result
    // directly.
    auto damaged = [&](const char* what) {
        oxWriteDbg(str::getFormatted("ERROR: Invalid .anm file %s -- %s", fileName, str(what)));
        return false;
    };
    if (!in.Text32(data.mSequenceName) || !in.Text32(data.mSource))
        return damaged("the header ends early");
    if (!Tag(in, oxAniFormat::kAnmTagImage))
        return false;
    if (!(in.I32(data.mImageRegX) && in.I32(data.mImageRegY) && in.I32(data.mImageWidth) && in.I32(data.mImageHeight)))
        return damaged("the image block ends early");
    float unusedFloats[4];
    // Version 1 has four extra floats, 16 bytes, between the image size and the image name. They
    // are read to move past them; otherwise the name's length would be taken from their first
    // bytes.
    if (version == 1 && !in.Bytes(unusedFloats, sizeof unusedFloats))
        return damaged("the image block ends early");
    if (!in.Text32(data.mImageName) || !in.Text32(data.mMaskName))
        return damaged("the image block ends early");
    if (!Tag(in, oxAniFormat::kAnmTagFrames))
        return false;

    int32_t frameCount = 0;
    // The smallest record depends on the version: kAnmFrameMin includes the four bytes of alpha,
    // which records up to version 1 lack. Without the subtraction a valid version 1 file made of
    // minimal records could be refused.
    if (!in.I32(frameCount) || !in.FitsRecords(frameCount, oxAniFormat::kAnmFrameMin - (version > 1 ? 0 : 4)))
        return damaged("the frame count does not fit the file");
    data.ClearFrames();
    data.mFrames.reserve(size_t(frameCount));
    for (int32_t i = 0; i < frameCount; ++i)
    {
        TAnimationFrame frame;
        if (!ReadFrame(in, version, frame))
            return damaged("a frame record is damaged or ends early");
        data.AddFrame(frame);
    }

    // Old files carry their animation as a script; the others get the default timeline.
    if (Tag(in, oxAniFormat::kAnmTagScript))
    {
        if (!in.Text32(data.mScript))
            return damaged("the script text ends early");
    }
    else
    {
        // Also reached when the file ends right after its frames, as there is then no tag to read.
        // The frames must be in place by now, because the timeline is built from them.
        SetDefaultTimeline();
    }
    return true;
}

} // namespace VT51
