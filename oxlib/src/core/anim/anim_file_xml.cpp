// The XML animation form:
//
//   <sequence name="walk" source="walk.psd">
//     <img name="walk.png" mask="" regx="0" regy="0" w="128" h="64"/>
//     <framelist>
//       <frame name="step1" x="0" y="0" w="32" h="64" regx="16" regy="60" alpha="1"
//              xform="1 0 0 1 0 0"><anchor name="hand" x="3" y="20"/></frame>
//       ...
//     </framelist>
//     <timeline name="main" frametime="80">
//       <keyframe frame="1" time="100" name="loop"/>   frame counts from 1
//       <keyframe lua="PlaySound('step')"/>
//       <keyframe jumpto="loop"/>
//     </timeline>
//   </sequence>
//
// A frame without "regx" or "xform" repeats the previous frame's registration point or
// transform. A file without timelines gets the default timeline "main".
#include "core/anim/ani_format.h"
#include "ox/animatedtexture.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/xml.h"

#include <cstdlib>
#include <cstring>

namespace VT51 {

namespace {

// A missing attribute counts as 0. Base 10 is fixed, so "010" is 10, and reading stops at the
// first character that is no digit: "12px" gives 12.
int IntAttribute(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text ? int(std::strtol(text, nullptr, 10)) : 0;
}

// A missing attribute and an empty one look the same in the result. Code that must tell them apart
// asks element->Attribute itself, as ReadFrame does for "regx" and "xform".
str TextAttribute(const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    return text ? str(text) : str();
}

// Up to six numbers separated by blanks; the ones missing at the end stay as they are.
void ReadTransform(const char* text, float xform[6])
{
    // With "2 0 0 2" the first four entries are set; no blank follows the last number, so p
    // becomes null, the loop ends and entries 4 and 5 keep their values.
    const char* p = text;
    for (int i = 0; i < 6 && p; ++i)
    {
        xform[i] = float(std::atof(p));
        p = std::strchr(p, ' ');
        if (p)
            ++p;
    }
}

// "previous" is null for the first frame. Since the frame before has already taken over its own
// missing values, a registration point of 16, 60 given once carries through any number of frames
// that leave it out.
void ReadFrame(const TiXmlElement* element, const TAnimationFrame* previous, TAnimationFrame& frame)
{
    frame.mX = IntAttribute(element, "x");
    frame.mY = IntAttribute(element, "y");
    frame.mW = IntAttribute(element, "w");
    frame.mH = IntAttribute(element, "h");
    frame.mName = TextAttribute(element, "name");
    // Alpha is not taken from the previous frame: a frame without it is fully opaque.
    const str alpha = TextAttribute(element, "alpha");
    frame.mAlpha = alpha.empty() ? 1.0f : alpha.to_float();
    // "regx" decides for both numbers. With "regx" alone, y becomes 0; with "regy" alone, the
    // value is ignored and the pair comes from the previous frame.
    if (element->Attribute("regx"))
    {
        frame.mRegX = IntAttribute(element, "regx");
        frame.mRegY = IntAttribute(element, "regy");
    }
    else if (previous)
    {
        frame.mRegX = previous->mRegX;
        frame.mRegY = previous->mRegY;
    }
    // A transform with fewer than six numbers is completed from this frame's starting values, not
    // from the previous frame, because the copy is made only when the attribute is missing.
    if (const char* xform = element->Attribute("xform"))
        ReadTransform(xform, frame.mXform);
    else if (previous)
        std::memcpy(frame.mXform, previous->mXform, sizeof frame.mXform);
    // Anchors are not repeated from the previous frame; each frame lists its own.
    for (const TiXmlElement* anchor = element->FirstChildElement("anchor"); anchor;
         anchor = anchor->NextSiblingElement("anchor"))
        frame.mAnchors.push_back({TextAttribute(anchor, "name"), IntAttribute(anchor, "x"), IntAttribute(anchor, "y")});
}

// Builds one key frame in three steps: the frame number, then at most one argument that can
// replace the kind, then the time. The order matters, because an argument must win over the kind
// set by "frame".
T2dKeyFrame ReadKeyFrame(const TiXmlElement* element)
{
    T2dKeyFrame keyFrame;
    const str frame = TextAttribute(element, "frame");
    if (!frame.empty())
    {
        keyFrame.mKind = T2dKeyFrame::kFrame;
        // The file counts frames from 1 and mFrame from 0, so frame="1" becomes 0.
        keyFrame.mFrame = frame.to_int() - 1;
    }
    keyFrame.mName = TextAttribute(element, "name");
    // The order of the rows is the priority: the first attribute with text is used and the others
    // are ignored, so a key frame with both "jumpto" and "lua" is a jump.
    const struct
    {
        const char* attribute;
        int32_t kind;
        // True for the kinds that drop a frame number given beside them. With frame="3", "jumpto"
        // leaves mFrame at 0, while "lua" leaves it at 2.
        bool resetsFrame;
    } kArguments[] = {
        {"jumpto", T2dKeyFrame::kJump, true},
        {"switchtotimeline", T2dKeyFrame::kSwitch, true},
        {"lua", T2dKeyFrame::kLua, false},
        {"comment", T2dKeyFrame::kComment, false},
    };
    for (const auto& argument : kArguments)
    {
        const str text = TextAttribute(element, argument.attribute);
        if (text.empty())
            continue;
        keyFrame.mKind = argument.kind;
        keyFrame.mText = text;
        if (argument.resetsFrame)
            keyFrame.mFrame = 0;
        break;
    }
    // Three cases: no time takes the kTimeDefault mark, the word "pause" the kTimeHold mark, and
    // other text is read as a number, so "100" is 100.
    const str time = TextAttribute(element, "time");
    if (time.empty())
        keyFrame.mTime = T2dKeyFrame::kTimeDefault;
    else if (time == "pause")
        keyFrame.mTime = T2dKeyFrame::kTimeHold;
    else
        keyFrame.mTime = time.to_int();
    return keyFrame;
}

// One "timeline" element.
TKeyFramedAnimationPtr ReadAnimationInfo(const TiXmlElement* element)
{
    str name = TextAttribute(element, "name");
    // Nameless timelines all become "main". AddTimeline stores by name, so of several the last one
    // in the file remains.
    if (name.empty())
        name = "main";
    auto timeline = std::make_shared<TKeyFramedAnimation>(name, uint32_t(TextAttribute(element, "frametime").to_int()));
    for (const TiXmlElement* keyFrame = element->FirstChildElement("keyframe"); keyFrame;
         keyFrame = keyFrame->NextSiblingElement("keyframe"))
        timeline->GetKeyFrames().PushBack(ReadKeyFrame(keyFrame));
    // Has to come after the loop, when the list of key frames is complete.
    timeline->ProcessFrames();
    return timeline;
}

} // namespace

// Checks the parts in turn (root, image, frame list, at least one frame) and gives up with a debug
// line at the first one missing. Frames are replaced only after all these checks, so a file
// without frames leaves the earlier frames in place, though the timelines, names and image values
// may already have changed.
bool TAnimatedTexture::ParseFromXML(const str& fileName)
{
    TAnimatedTextureData& data = *mData;
    TiXmlDocument document;
    const bool loaded = document.LoadFile(fileName);
    data.mTimelines.clear();
    // The parser keeps the elements it read before a fault, so a cut-off file would otherwise
    // play with part of its frames and no word about why. A file that cannot be opened or is
    // empty has no root and is reported by the check below.
    const int error = document.ErrorId();
    if (!loaded && error != TiXmlBase::TIXML_ERROR_OPENING_FILE && error != TiXmlBase::TIXML_ERROR_DOCUMENT_EMPTY)
    {
        oxWriteDbg(str::getFormatted("ERROR: Invalid animation file %s -- %s (line %d, column %d)", fileName,
                                     str(document.ErrorDesc()), document.ErrorRow(), document.ErrorCol()));
        return false;
    }

    const TiXmlElement* root = document.RootElement();
    if (!root)
    {
        oxWriteDbg(str::getFormatted("Animation %s does not contain a sequence node", data.mAssetName));
        return false;
    }
    data.mSequenceName = TextAttribute(root, "name");
    data.mSource = TextAttribute(root, "source");

    const TiXmlElement* image = root->FirstChildElement("img");
    if (!image)
    {
        oxWriteDbg(str::getFormatted("Animation %s does not contain an img node", data.mAssetName));
        return false;
    }
    // As with frames, "regx" decides for both numbers. Without it the image keeps the registration
    // point mData already holds.
    if (image->Attribute("regx"))
    {
        data.mImageRegX = IntAttribute(image, "regx");
        data.mImageRegY = IntAttribute(image, "regy");
    }
    // QueryIntAttribute leaves its target alone when the attribute is missing, so the width and
    // height in mData then stay, unlike with IntAttribute, which would give 0.
    image->QueryIntAttribute("w", &data.mImageWidth);
    image->QueryIntAttribute("h", &data.mImageHeight);
    data.mImageName = TextAttribute(image, "name");
    data.mMaskName = TextAttribute(image, "mask");

    const TiXmlElement* frameList = root->FirstChildElement("framelist");
    if (!frameList)
    {
        oxWriteDbg(str::getFormatted("Animation %s does not contain a framelist node", data.mAssetName));
        return false;
    }
    // Counted in a pass of its own so that an empty list is refused before ClearFrames, and so
    // that the space can be reserved in one go.
    size_t frameCount = 0;
    for (const TiXmlElement* e = frameList->FirstChildElement("frame"); e; e = e->NextSiblingElement("frame"))
        ++frameCount;
    if (frameCount == 0)
    {
        oxWriteDbg(str::getFormatted("Animation %s does not contain any frames!", data.mAssetName));
        return false;
    }

    data.ClearFrames();
    data.mFrames.reserve(frameCount);
    for (const TiXmlElement* e = frameList->FirstChildElement("frame"); e; e = e->NextSiblingElement("frame"))
    {
        TAnimationFrame frame;
        // The pointer into mFrames is used only during this call. AddFrame may move the vector's
        // contents, so it must not be kept across the next line.
        ReadFrame(e, data.mFrames.empty() ? nullptr : &data.mFrames.back(), frame);
        data.AddFrame(frame);
    }

    const TiXmlElement* timeline = root->FirstChildElement("timeline");
    // Needs the frames added above. With no "timeline" element the loop below has nothing to run
    // on, so the default timeline stays alone.
    if (!timeline)
        SetDefaultTimeline();
    for (; timeline; timeline = timeline->NextSiblingElement("timeline"))
        AddTimeline(ReadAnimationInfo(timeline));

    // The "luascript" attribute comes first, and the element's own text is the fallback. GetText
    // gives null when the element doesn't start with text, hence the test before making a str.
    // Without a "script" element mScript is left as it was.
    if (oxAnimReadOldScript())
    {
        if (const TiXmlElement* script = root->FirstChildElement("script"))
        {
            data.mScript = TextAttribute(script, "luascript");
            if (data.mScript.empty())
                data.mScript = script->GetText() ? str(script->GetText()) : str();
        }
    }
    return true;
}

} // namespace VT51
