/*
 * Serialises an animation into the binary form and compares two animations field by field.
 * BuildAniFile appends the header, frames, timelines and optional script to a local TWriter, with
 * WriteFrame and WriteTimeline handling the records. Those helpers answer false when a value does
 * not fit, and BuildAniFile turns that into a message. The caller's vector is assigned only after
 * everything has fitted, so a failure leaves it as it was. SameAnimation stops at the first
 * mismatch.
 */
#include "core/anim/ani_writer.h"

#include "core/anim/ani_bytes.h"
#include "core/anim/ani_format.h"
#include "ox/strformat.h"

#include <limits>

namespace VT51 {

namespace {

using oxAniBytes::TWriter;

// The timeline a reader makes for a file without timelines: "main", 50 ms, every frame in
// turn, never processed (its duration stays 0).
bool IsDefaultTimeline(const TAnimatedTextureData& data)
{
    if (data.mTimelines.size() != 1)
        return false;
    const auto& [name, timeline] = *data.mTimelines.begin();
    const T2dKeyFrameList& keyFrames = timeline->GetKeyFrames();
    if (!(name == "main") || timeline->GetDefaultFrameTime() != 50 || timeline->GetDuration() != 0.0f ||
        keyFrames.Size() != data.GetFrameCount())
        return false;
    // One departure, such as a named key frame or frames out of order, means the timeline has to
    // be written in full, because the reader could not recreate it.
    for (int i = 0; i < keyFrames.Size(); ++i)
    {
        const T2dKeyFrame& k = keyFrames[i];
        if (k.mKind != T2dKeyFrame::kFrame || k.mFrame != i || k.mTime != T2dKeyFrame::kTimeDefault ||
            !k.mName.empty() || !k.mText.empty())
            return false;
    }
    return true;
}

bool Fits16(size_t count)
{
    // Counts are stored as signed 16-bit values, so 32767 is the largest that passes.
    return count <= size_t(std::numeric_limits<int16_t>::max());
}

// The order and widths here must match what the reader expects; with an empty name and no anchors
// a frame takes 56 bytes, the sum in kAniFrameMin. On false the bytes already appended stay in
// out, so the caller has to abandon the whole output.
bool WriteFrame(TWriter& out, const TAnimationFrame& frame)
{
    out.I32(frame.mX);
    out.I32(frame.mY);
    out.I32(frame.mW);
    out.I32(frame.mH);
    if (!out.Text16(frame.mName))
        return false;
    out.F32(frame.mAlpha);
    out.I32(frame.mRegX);
    out.I32(frame.mRegY);
    for (float value : frame.mXform)
        out.F32(value);
    // Tested before the narrowing cast: 40000 anchors would otherwise be stored as -25536.
    if (!Fits16(frame.mAnchors.size()))
        return false;
    out.I16(int16_t(frame.mAnchors.size()));
    for (const TAnimationAnchor& anchor : frame.mAnchors)
    {
        if (!out.Text16(anchor.mName))
            return false;
        out.I32(anchor.mX);
        out.I32(anchor.mY);
    }
    return true;
}

bool WriteTimeline(TWriter& out, const TKeyFramedAnimation& timeline)
{
    const T2dKeyFrameList& keyFrames = timeline.GetKeyFrames();
    // The key frame count is unsigned, unlike the other counts, so up to 65535 key frames fit.
    if (!out.Text16(timeline.GetName()) || keyFrames.Size() > std::numeric_limits<uint16_t>::max())
        return false;
    out.I32(int32_t(timeline.GetDefaultFrameTime()));
    out.U16(uint16_t(keyFrames.Size()));
    for (const T2dKeyFrame& keyFrame : keyFrames)
    {
        // The kind takes one signed byte; without this test a kind of 200 would read back as -56.
        if (keyFrame.mKind < std::numeric_limits<int8_t>::min() || keyFrame.mKind > std::numeric_limits<int8_t>::max())
            return false;
        out.I32(keyFrame.mFrame);
        out.I8(int8_t(keyFrame.mKind));
        if (!out.Text16(keyFrame.mName) || !out.Text16(keyFrame.mText))
            return false;
        out.I32(keyFrame.mTime);
    }
    return true;
}

// Always answers false, so a caller can record the reason and return in one statement; difference
// may be null.
bool Differ(str* difference, const str& what)
{
    if (difference)
        *difference = what;
    return false;
}

} // namespace

bool BuildAniFile(const TAnimatedTextureData& data, bool withScript, std::vector<uint8_t>* bytes, str* error)
{
    // Same pattern as Differ, with an optional error text.
    auto fail = [&](const str& why) {
        if (error)
            *error = why;
        return false;
    };
    TWriter out;
    out.Bytes(oxAniFormat::kAniMagicBytes, 4);
    if (!out.Text16(data.mSequenceName) || !out.Text16(data.mSource))
        return fail("the sequence name or source is too long");
    out.I32(data.mImageRegX);
    out.I32(data.mImageRegY);
    out.I32(data.mImageWidth);
    out.I32(data.mImageHeight);
    if (!out.Text16(data.mImageName) || !out.Text16(data.mMaskName))
        return fail("the image or mask name is too long");

    if (!Fits16(data.mFrames.size()))
        return fail(str::getFormatted("%d frames are more than the form holds", data.GetFrameCount()));
    out.I16(int16_t(data.mFrames.size()));
    for (size_t i = 0; i < data.mFrames.size(); ++i)
        if (!WriteFrame(out, data.mFrames[i]))
            return fail(str::getFormatted("frame %d has a name or anchors the form cannot hold", int(i)));

    // Decided once, so that the count written below and the choice to write records cannot
    // disagree.
    const bool defaultTimeline = IsDefaultTimeline(data);
    if (!Fits16(data.mTimelines.size()))
        return fail("too many timelines");
    // A count of 0 stands for the default timeline; otherwise exactly this many records must
    // follow.
    out.I16(defaultTimeline ? 0 : int16_t(data.mTimelines.size()));
    if (!defaultTimeline)
        for (const auto& [name, timeline] : data.mTimelines)
            if (!WriteTimeline(out, *timeline))
                return fail(str::getFormatted("timeline %s does not fit the form", name));
    // Nothing in the file marks whether a script follows, so it goes last. With withScript an
    // empty script still adds its two-byte count.
    if (withScript && !out.Text16(data.mScript))
        return fail("the script text is too long");

    // Passing null for bytes just tests whether the animation fits the form.
    if (bytes)
        *bytes = out.Result();
    return true;
}

bool SameAnimation(const TAnimatedTextureData& a, const TAnimatedTextureData& b, str* difference)
{
    // The table holds references, so no text is copied; field is the label used in the difference
    // message.
    const struct
    {
        const char* field;
        const str& left;
        const str& right;
    } texts[] = {
        {"sequence name", a.mSequenceName, b.mSequenceName},
        {"source", a.mSource, b.mSource},
        {"image name", a.mImageName, b.mImageName},
        {"mask name", a.mMaskName, b.mMaskName},
        {"script", a.mScript, b.mScript},
    };
    for (const auto& t : texts)
        if (!(t.left == t.right))
            return Differ(difference, str::getFormatted("%s: %s / %s", str(t.field), t.left, t.right));
    if (a.mImageRegX != b.mImageRegX || a.mImageRegY != b.mImageRegY || a.mImageWidth != b.mImageWidth ||
        a.mImageHeight != b.mImageHeight)
        return Differ(difference, "image registration point or size");
    if (a.mWidestFrame != b.mWidestFrame || a.mTallestFrame != b.mTallestFrame)
        return Differ(difference, "widest or tallest frame");
    if (a.mFrames.size() != b.mFrames.size())
        return Differ(difference, "frame count");
    for (size_t i = 0; i < a.mFrames.size(); ++i)
        if (!(a.mFrames[i] == b.mFrames[i]))
            return Differ(difference, str::getFormatted("frame %d", int(i)));
    // The sizes must match before the loop below, which advances both iterators but tests only the
    // left one for its end.
    if (a.mTimelines.size() != b.mTimelines.size())
        return Differ(difference, "timeline count");
    for (auto left = a.mTimelines.begin(), right = b.mTimelines.begin(); left != a.mTimelines.end(); ++left, ++right)
    {
        const TKeyFramedAnimation& x = *left->second;
        const TKeyFramedAnimation& y = *right->second;
        // Timelines are paired by their place in the iteration order, and both the map key and the
        // timeline's own name must agree.
        if (!(left->first == right->first) || !(x.GetName() == y.GetName()))
            return Differ(difference, str::getFormatted("timeline %s / %s", left->first, right->first));
        // Durations are compared exactly, with no tolerance for rounding.
        if (x.GetDefaultFrameTime() != y.GetDefaultFrameTime() || x.GetDuration() != y.GetDuration())
            return Differ(difference, str::getFormatted("timeline %s: frame time or duration", left->first));
        // Equal sizes here keep the index k valid for both lists in the next loop.
        if (x.GetKeyFrames().Size() != y.GetKeyFrames().Size())
            return Differ(difference, str::getFormatted("timeline %s: key frame count", left->first));
        for (int k = 0; k < x.GetKeyFrames().Size(); ++k)
            if (!(x.GetKeyFrames()[k] == y.GetKeyFrames()[k]))
                return Differ(difference, str::getFormatted("timeline %s: key frame %d", left->first, k));
    }
    return true;
}

} // namespace VT51
