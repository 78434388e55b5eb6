// Reading animation files: the XML form, the ".ani" form written from it, the older ".anm"
// form, the choice of reader, and damaged files.
#include "anim_fixture.h"
#include "core/anim/ani_bytes.h"
#include "core/anim/ani_writer.h"
#include "support/debug_capture.h"

namespace VT51::test {
namespace {

using oxAniBytes::TWriter;
using Testing::TDebugCapture;

// Builds an expected key frame in the field order time, frame, kind, name, text; the two texts can
// be left out, which keeps the lists in the tests short.
T2dKeyFrame Key(int32_t time, int32_t frame, int32_t kind, const char* name = "", const char* text = "")
{
    return T2dKeyFrame{time, frame, kind, str(name), str(text)};
}

// Copies the key frames into a vector, so that one EXPECT_EQ checks their number and order as well
// as the frames themselves.
std::vector<T2dKeyFrame> KeyFrames(const TKeyFramedAnimationPtr& timeline)
{
    return {timeline->GetKeyFrames().begin(), timeline->GetKeyFrames().end()};
}

class AnimFileTest : public AnimTest
{
protected:
    // The sample read from XML (with the old script text when asked).
    std::shared_ptr<TAnimatedTexture> ReadSampleXml(bool withScript)
    {
        // The switch has to be set before the parse, since it decides whether the script text is
        // kept while reading.
        SetOldForms(withScript);
        AddFile("anims/walker.xml", std::string(kSampleXml));
        auto texture = Texture("anims/walker.xml");
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning a texture cannot do. After a failed parse the caller still gets the texture.
        EXPECT_TRUE(texture->ParseFromXML("anims/walker.xml"));
        return texture;
    }
};

TEST_F(AnimFileTest, XmlFramesRepeatTheLastRegistrationAndTransform)
{
    auto texture = ReadSampleXml(false);
    const TAnimatedTextureData& data = *texture->GetData();
    EXPECT_EQ(str("walker"), data.mSequenceName);
    EXPECT_EQ(str("walker.psd"), data.mSource);
    EXPECT_EQ(str("walker.png"), data.mImageName);
    EXPECT_EQ(4, data.mImageRegX);
    EXPECT_EQ(64, data.mImageWidth);
    EXPECT_EQ(20, data.mWidestFrame);
    EXPECT_EQ(32, data.mTallestFrame);
    // Fatal, because the references below index frames 0 to 2 and would run past the end of a
    // shorter list.
    ASSERT_EQ(3, data.GetFrameCount());

    const TAnimationFrame& a = data.mFrames[0];
    const TAnimationFrame& b = data.mFrames[1];
    const TAnimationFrame& c = data.mFrames[2];
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ((std::vector<TAnimationAnchor>{{"hand", 3, 20}, {"foot", 5, 31}}), a.mAnchors);
    EXPECT_EQ(1.0f, a.mAlpha);
    EXPECT_EQ(0.5f, b.mAlpha);
    EXPECT_EQ(8, b.mRegX);
    EXPECT_EQ(30, b.mRegY);
    EXPECT_TRUE(std::equal(a.mXform, a.mXform + 6, b.mXform));
    // Comparing a with b alone would also pass if both transforms had kept their defaults; the 2
    // shows that a number from the XML has arrived.
    EXPECT_EQ(2.0f, b.mXform[4]);
    // "0.5 0.25": the numbers missing at the end keep their defaults.
    const float expected[6] = {0.5f, 0.25f, 0, 0, 0, 0};
    EXPECT_TRUE(std::equal(expected, expected + 6, c.mXform));
    EXPECT_EQ(6, c.mRegX);
    EXPECT_TRUE(data.mScript.empty()) << "script text is kept only with animreadoldscript";
}

TEST_F(AnimFileTest, XmlTimelinesResolveLabelsAndKinds)
{
    auto texture = ReadSampleXml(true);
    const TAnimatedTextureData& data = *texture->GetData();
    EXPECT_EQ(str("oldscript = 1"), data.mScript);
    // One entry for each of the three names looked up below, so the repeated timeline name has not
    // left a fourth one behind.
    ASSERT_EQ(3u, data.mTimelines.size());

    auto walk = texture->Get2dAnimation("walk");
    ASSERT_TRUE(walk);
    EXPECT_EQ((std::vector<T2dKeyFrame>{Key(100, 0, 0, "loop"), Key(-2, 1, 0), Key(-2, 2, 3, "", "PlaySound('step')"),
                                        Key(-2, 0, 1, "", "0;loop")}),
              KeyFrames(walk));
    // 0.18 has no exact binary form, so this comparison allows a small rounding difference; values
    // such as 0.5 and 0.25 have one and are compared with EXPECT_EQ.
    EXPECT_FLOAT_EQ(0.18f, walk->GetDuration());
    EXPECT_EQ(texture, walk->GetTexture());

    auto main = texture->Get2dAnimation("main");
    ASSERT_TRUE(main);
    EXPECT_EQ((std::vector<T2dKeyFrame>{Key(-1, 0, 0), Key(-2, 0, 5, "", "rest"), Key(-2, 0, 2, "", "walk")}),
              KeyFrames(main));

    auto idle = texture->Get2dAnimation("idle");
    ASSERT_TRUE(idle);
    EXPECT_EQ(20u, idle->GetDefaultFrameTime()) << "the later of two timelines of one name counts";
}

TEST_F(AnimFileTest, XmlStructureErrorsAreReported)
{
    // The cases below keep a pointer into this string, so it must outlive them and stay unchanged
    // once they are built. Its 10,000 frame elements are never closed, yet the expected message is
    // the one about depth: the nesting check has to come before the missing end tags are noticed.
    std::string kDeepXml = "<s><img name='x.png'/><framelist><frame name='a' w='4' h='4'/>";
    for (int i = 0; i < 10000; ++i)
        kDeepXml += "<frame>";
    // The first four cases each get one check further than the one before: no sequence, then no
    // img, no framelist, and an empty framelist. Messages are matched as a part of the output, so
    // an entry may stop before the parser's own wording or the column number.
    const struct
    {
        const char* xml;
        const char* message;
    } cases[] = {
        {"", "Animation bad.xml does not contain a sequence node"},
        {"<s><framelist/></s>", "Animation bad.xml does not contain an img node"},
        {"<s><img name='x.png'/></s>", "Animation bad.xml does not contain a framelist node"},
        {"<s><img name='x.png'/><framelist/></s>", "Animation bad.xml does not contain any frames!"},
        // Cut off inside the frame list: the frames read so far are not taken for the animation.
        {"<s><img name='x.png'/><framelist><frame name='a' w='4' h='4'/><frame na",
         "ERROR: Invalid animation file bad.xml -- "},
        // Nested 10,000 deep inside the frame list: refused before the parser recurses into it.
        {kDeepXml.c_str(), "ERROR: Invalid animation file bad.xml -- Elements nested deeper than 256 (line 1, column"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        AddFile("bad.xml", std::string(c.xml));
        auto texture = Texture("bad.xml");
        // A new capture for each case, made just before the parse, so that a message from an
        // earlier case cannot satisfy the check.
        TDebugCapture capture;
        EXPECT_FALSE(texture->ParseFromXML("bad.xml"));
        EXPECT_TRUE(capture.Contains(c.message)) << capture.Text();
    }
}

// The ".ani" file written from the XML animation reads back to the same frames and timelines,
// with and without the old script text.
TEST_F(AnimFileTest, AniWrittenFromXmlReadsBackEqual)
{
    for (bool withScript : {false, true})
    {
        SCOPED_TRACE(withScript ? "with script" : "without script");
        auto xml = ReadSampleXml(withScript);
        std::vector<uint8_t> bytes;
        str error;
        ASSERT_TRUE(BuildAniFile(*xml->GetData(), withScript, &bytes, &error)) << error.get_utf8();
        AddFile(withScript ? "anims/walker_s.ani" : "anims/walker.ani", bytes);
        // The texture is named walker.ani in both rounds, while the parse is given walker_s.ani in
        // the second: the file read has to follow the argument and not the texture's own name.
        auto ani = Texture("anims/walker.ani");
        ASSERT_TRUE(ani->ParseFromANI(withScript ? "anims/walker_s.ani" : "anims/walker.ani"));
        str difference;
        EXPECT_TRUE(SameAnimation(*xml->GetData(), *ani->GetData(), &difference)) << difference.get_utf8();
        // The timelines must point to the texture they were read into, not to the XML one they
        // were written from.
        EXPECT_EQ(ani, ani->Get2dAnimation("walk")->GetTexture());
    }
}

TEST_F(AnimFileTest, AniWithoutTimelinesGetsTheDefaultTimeline)
{
    // Three frames and no timeline at all, so that whatever "main" holds below was made by the
    // reader or the writer and not taken from the XML.
    AddFile("plain.xml", std::string("<s><img name='p.png'/><framelist><frame w='4' h='4'/><frame x='4' w='4' h='4'/>"
                                     "<frame x='8' w='4' h='4'/></framelist></s>"));
    auto xml = Texture("plain.xml");
    ASSERT_TRUE(xml->ParseFromXML("plain.xml"));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(BuildAniFile(*xml->GetData(), false, &bytes, nullptr));
    AddFile("plain.ani", bytes);
    auto ani = Texture("plain.ani");
    ASSERT_TRUE(ani->ParseFromANI("plain.ani"));

    auto main = ani->Get2dAnimation("main");
    ASSERT_TRUE(main);
    EXPECT_EQ(50u, main->GetDefaultFrameTime());
    // The default timeline shows each frame once, in file order; the frames carry the time -2
    // here, and the 50 stands in the timeline's default frame time.
    EXPECT_EQ((std::vector<T2dKeyFrame>{Key(-2, 0, 0), Key(-2, 1, 0), Key(-2, 2, 0)}), KeyFrames(main));
    str difference;
    EXPECT_TRUE(SameAnimation(*xml->GetData(), *ani->GetData(), &difference)) << difference.get_utf8();
}

TEST_F(AnimFileTest, AniWithAnotherMagicIsRefused)
{
    // The four letters are compared as one little-endian number: 'a' (0x61) is the lowest byte and
    // 'G' (0x47) the highest, which gives 0x47696e61, where "aniF" gives 0x46696e61. The bytes
    // after them make sure that the file is refused for its magic and not for being too short to
    // hold one.
    AddFile("wrong.ani", std::string("aniGxxxxxxxx"));
    TDebugCapture capture;
    EXPECT_FALSE(Texture("wrong.ani")->ParseFromANI("wrong.ani"));
    EXPECT_TRUE(
        capture.Contains("ERROR: Invalid .ani file wrong.ani -- header (expected 0x46696e61, found 0x47696e61)"))
        << capture.Text();
}

// Every shortened copy of a good file fails cleanly, with one line.
TEST_F(AnimFileTest, AniCutShortAnywhereFails)
{
    auto xml = ReadSampleXml(false);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(BuildAniFile(*xml->GetData(), false, &bytes, nullptr));
    // Runs from the empty file to the one lacking just its last byte. The full length is left out
    // because that file is good, so the reader must need every byte the writer puts out.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        AddFile("cut.ani", std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        TDebugCapture capture;
        EXPECT_FALSE(Texture("cut.ani")->ParseFromANI("cut.ani"));
        // Just the start of the message is compared, as the reason after the dashes depends on
        // where the cut falls.
        EXPECT_TRUE(capture.Contains("ERROR: Invalid .ani file cut.ani -- ")) << capture.Text();
    }
}

// A small ".ani" file with one frame and one timeline whose counts and lengths can be damaged.
struct TAniDamage
{
    int16_t frameCount = 1;
    // Matches the single byte "f" that SmallAni writes as the frame's name.
    int16_t frameNameLength = 1;
    int16_t anchorCount = 0;
    int16_t timelineCount = 1;
    // Unsigned, unlike the other counts: 60000 fits here but not in an int16_t, which ends at
    // 32767. A negative count therefore has no case for this field.
    uint16_t keyFrameCount = 1;
};

// Writes the same frame, timeline and key frame whatever the damage says; the five fields change
// just the numbers announcing them. With the defaults the numbers agree with the bytes and the
// file reads. The fields must stay in the order the reader expects, or the cases would fail for
// another reason than the one they name.
std::vector<uint8_t> SmallAni(const TAniDamage& d)
{
    TWriter out;
    out.Bytes("aniF", 4);
    out.Text16("seq");
    out.Text16("");
    for (int i = 0; i < 4; ++i)
        out.I32(0);
    out.Text16("s.png");
    out.Text16("");
    out.I16(d.frameCount);
    for (int i = 0; i < 4; ++i)
        out.I32(4);
    // Length and letter are written separately, so that the length can disagree with the text that
    // follows it.
    out.I16(d.frameNameLength);
    out.Bytes("f", 1);
    out.F32(1.0f);
    out.I32(0);
    out.I32(0);
    for (int i = 0; i < 6; ++i)
        out.F32(0.0f);
    out.I16(d.anchorCount);
    out.I16(d.timelineCount);
    out.Text16("main");
    out.I32(50);
    out.U16(d.keyFrameCount);
    // The bytes of one key frame, present even when keyFrameCount claims more; a claim of 60000
    // asks for far more than is left in the file.
    out.I32(0);
    out.I8(0);
    out.Text16("");
    out.Text16("");
    out.I32(100);
    return out.Result();
}

TEST_F(AnimFileTest, AniCountsAndLengthsAreCheckedAgainstTheFile)
{
    // Each case changes one field and leaves the others at their defaults, so a refusal can be
    // traced to that field. 1000, 20000 and 30000 stay below 32767 and arrive as large positive
    // numbers; the negative ones have cases of their own.
    const struct
    {
        const char* label;
        TAniDamage damage;
    } cases[] = {
        {"negative frame count", {.frameCount = -1}},
        {"more frames than the file holds", {.frameCount = 1000}},
        {"negative text length", {.frameNameLength = -5}},
        {"text running past the end", {.frameNameLength = 20000}},
        {"anchors that are not there", {.anchorCount = 30000}},
        {"negative timeline count", {.timelineCount = -2}},
        {"timelines that are not there", {.timelineCount = 5}},
        {"key frames that are not there", {.keyFrameCount = 60000}},
    };
    AddFile("good.ani", SmallAni({}));
    // The undamaged file has to read first: otherwise a mistake in SmallAni itself would make
    // every case below pass.
    ASSERT_TRUE(Texture("good.ani")->ParseFromANI("good.ani"));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        AddFile("damaged.ani", SmallAni(c.damage));
        TDebugCapture capture;
        EXPECT_FALSE(Texture("damaged.ani")->ParseFromANI("damaged.ani"));
        EXPECT_TRUE(capture.Contains("ERROR: Invalid .ani file damaged.ani -- ")) << capture.Text();
    }
}

// An ".anm" file: version 1 has four unused floats after the image size and no frame alpha.
std::vector<uint8_t> SmallAnm(int32_t version, bool withScript, int32_t frameCount = 2)
{
    TWriter out;
    out.Bytes("ANIM", 4);
    out.I32(0);
    out.I32(version);
    out.Text32("old");
    out.Text32("");
    out.Bytes("IMGN", 4);
    for (int i = 0; i < 4; ++i)
        out.I32(i);
    // These 16 bytes stand between the image numbers and the image name. A reader that did not
    // pass over them would take the first float for the start of the name, which the check of
    // "old.png" would show.
    if (version == 1)
        for (int i = 0; i < 4; ++i)
            out.F32(9.0f);
    out.Text32("old.png");
    out.Text32("");
    out.Bytes("FRMS", 4);
    out.I32(frameCount);
    // Two frames are written whatever frameCount says, so a call with 5000 gives a file that
    // announces more than it holds.
    for (int f = 0; f < 2; ++f)
    {
        out.I32(1); // registration
        out.I32(2);
        out.I32(f * 10); // x, y, w, h
        out.I32(0);
        out.I32(10);
        out.I32(12);
        // 0.25 differs from the 1 that a version 1 frame ends up with, so the test can tell an
        // alpha that was read from one that was filled in.
        if (version > 1)
            out.F32(0.25f);
        for (int i = 0; i < 6; ++i)
            out.F32(i == 0 ? 2.0f : 0.0f);
        out.Text32(f ? "second" : "first");
        // One anchor: the count, its two numbers, then its name. The name comes last here but
        // first in TAnimationAnchor, so the test expects {"tip", 7, 8}.
        out.I32(1);
        out.I32(7);
        out.I32(8);
        out.Text32("tip");
    }
    if (withScript)
    {
        out.Bytes("SCRP", 4);
        out.Text32("anim = {}");
    }
    return out.Result();
}

TEST_F(AnimFileTest, AnmVersionsAndScripts)
{
    // Needed for the script text of v2.anm, which is expected to be kept further down.
    SetOldForms(true);
    AddFile("v1.anm", SmallAnm(1, false));
    auto v1 = Texture("v1.anm");
    ASSERT_TRUE(v1->ParseFromANM("v1.anm"));
    ASSERT_EQ(2, v1->GetData()->GetFrameCount());
    EXPECT_EQ(1.0f, v1->GetData()->mFrames[1].mAlpha);
    EXPECT_EQ(str("old.png"), v1->GetData()->mImageName);
    EXPECT_EQ((std::vector<TAnimationAnchor>{{"tip", 7, 8}}), v1->GetData()->mFrames[1].mAnchors);
    EXPECT_TRUE(v1->Get2dAnimation("main")) << "no script: the default timeline";

    AddFile("v2.anm", SmallAnm(2, true));
    auto v2 = Texture("v2.anm");
    ASSERT_TRUE(v2->ParseFromANM("v2.anm"));
    EXPECT_EQ(0.25f, v2->GetData()->mFrames[0].mAlpha);
    EXPECT_EQ(str("second"), v2->GetData()->mFrames[1].mName);
    EXPECT_EQ(str("anim = {}"), v2->GetData()->mScript);
    EXPECT_TRUE(v2->GetData()->mTimelines.empty()) << "a script file has no timelines";

    AddFile("lying.anm", SmallAnm(2, false, 5000));
    TDebugCapture capture;
    EXPECT_FALSE(Texture("lying.anm")->ParseFromANM("lying.anm"));
    EXPECT_TRUE(capture.Contains("ERROR: Invalid .anm file lying.anm -- ")) << capture.Text();
}

// ParseAnimation picks the reader by the file's suffix; a folder named like an animation file
// does not matter.
TEST_F(AnimFileTest, TheReaderIsChosenByTheSuffix)
{
    auto xml = ReadSampleXml(false);
    std::vector<uint8_t> ani;
    ASSERT_TRUE(BuildAniFile(*xml->GetData(), false, &ani, nullptr));
    // The folder name contains ".ani", so a search for the suffix anywhere in the path would
    // choose the wrong reader.
    AddFile("x.anims/walker.xml", std::string(kSampleXml));
    AddFile("both.ani", ani);
    // Has no img node and would fail to parse, so a successful read of "both" proves that both.ani
    // was taken.
    AddFile("both.xml", std::string("<s/>"));
    AddFile("v1.anm", SmallAnm(1, false));
    // Holds a good animation, so its refusal comes from the suffix and not from the content.
    AddFile("notes.txt", std::string(kSampleXml));

    const struct
    {
        const char* assetName;
        bool oldForms;
        bool reads;
    } cases[] = {
        {"x.anims/walker.xml", false, true},
        {"x.anims/walker.xml?slow", false, true},
        {"both", false, true}, // both.ani is tried before both.xml
        {"v1", false, false},  // ".anm" only with the switch
        {"v1", true, true},
        {"v1.anm", false, false},
        {"notes.txt", false, false},
        {"missing", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.assetName);
        // Set anew for each case, because "v1" must be refused without the switch and read with
        // it.
        SetOldForms(c.oldForms);
        auto texture = Texture(c.assetName);
        EXPECT_EQ(c.reads, texture->ParseAnimation(str(), str()));
    }

    auto flagged = Texture("x.anims/walker.xml?slow");
    // The flag after the question mark is left out when the file is looked up but is put back on
    // the image name taken from the file. The mask name passed in here stays as it is, without the
    // flag.
    ASSERT_TRUE(flagged->ParseAnimation(str(), str("shade.png")));
    EXPECT_EQ(str("x.anims/"), flagged->GetData()->mFolder);
    EXPECT_EQ(str("walker.png?slow"), flagged->GetData()->mImageName);
    EXPECT_EQ(str("shade.png"), flagged->GetData()->mMaskName);
}

} // namespace
} // namespace VT51::test
