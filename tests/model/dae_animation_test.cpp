// COLLADA animations: whole-matrix channels of nodes, their durations, the targets that are not
// read, and the decomposition of key matrices.
#include "dae_fixtures.h"
#include "model_fixtures.h"
#include "ox/animation3d.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

// COLLADA writes a matrix row by row with the translation in the last column, so Matrix(1, 0, 0)
// has its 1 as the fourth number. The closing space lets several matrices be joined into one list
// of values.
std::string Matrix(float tx, float ty, float tz) // identity rotation
{
    return "1 0 0 " + std::to_string(tx) + " 0 1 0 " + std::to_string(ty) + " 0 0 1 " + std::to_string(tz) +
           " 0 0 0 1 ";
}

// One animation "id" of a channel on the target with the key times and matrix values.
std::string Animation(const std::string& id, const std::string& target, const std::string& times, int keys,
                      const std::string& matrices, int matrixCount)
{
    // The ids of the sources and the sampler are built from the animation's id, so animations with
    // different ids can share a document. The counts are passed on as given, not taken from the
    // text, so the caller has to keep them in step with the values.
    return "<animation id=\"" + id + "\">" + FloatSource(id + "-t", times, keys, 1, {"TIME:float"}) +
           FloatSource(id + "-m", matrices, matrixCount, 16, {"TRANSFORM:float4x4"}) + "<sampler id=\"" + id + "-s\">" +
           "<input semantic=\"INPUT\" source=\"#" + id + "-t\"/><input semantic=\"OUTPUT\" source=\"#" + id + "-m\"/>" +
           "</sampler><channel source=\"#" + id + "-s\" target=\"" + target + "\"/></animation>";
}

std::vector<std::shared_ptr<TSkeletalAnimation>> Animations(const TDaeRead& read)
{
    // An entry of another animation type would come out as null but still count towards the size,
    // so the size checks cover all the reader made.
    std::vector<std::shared_ptr<TSkeletalAnimation>> animations;
    read.reader->mAnimations.ForEach(
        [&](const TAnimationPtr& a) { animations.push_back(std::dynamic_pointer_cast<TSkeletalAnimation>(a)); });
    return animations;
}

class DaeAnimationTest : public ::testing::Test
{
protected:
    TAssetManager mManager;
};

TEST_F(DaeAnimationTest, WholeMatrixTargetsMakeChannels)
{
    // Three keys that move x by 0, 1 and 2, so the index of a key can be told from its
    // translation.
    const std::string keys = Matrix(0, 0, 0) + Matrix(1, 0, 0) + Matrix(2, 0, 0);
    const struct
    {
        const char* target;
        bool read;
    } cases[] = {
        {"Hips/transform", true},      {"Hips/matrix", true},     {"Hips/transform(0)(3)", false},
        {"Hips/rotateX.ANGLE", false}, {"Hips/translate", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.target);
        auto read = ReadDae(Collada("<library_animations>" + Animation("a", c.target, "0 0.5 1.0", 3, keys, 3) +
                                    "</library_animations>"));
        // A target that is not read is no error: the result stays true in all five cases.
        EXPECT_TRUE(read->reader->mResult);
        const auto animations = Animations(*read);
        // A library left without a channel makes no animation at all, rather than an empty one.
        ASSERT_EQ(animations.size(), c.read ? 1u : 0u);
        if (!c.read)
            continue;
        EXPECT_EQ(animations[0]->GetName(), str("animation"));
        // The duration is the time of the last key.
        EXPECT_EQ(animations[0]->GetDuration(), 1.0f);
        ASSERT_EQ(animations[0]->GetChannels().size(), 1u);
        const TAnimationChannel& channel = animations[0]->GetChannels()[0];
        EXPECT_EQ(channel.boneName, str("Hips"));
        ASSERT_EQ(channel.translations.size(), 3u);
        EXPECT_TRUE(Vec3Near(channel.translations[2], TVec3(2, 0, 0)));
    }
}

TEST_F(DaeAnimationTest, ALibraryLastsAsLongAsItsLongestChannel)
{
    auto read = ReadDae(Collada(
        "<library_animations>" + Animation("a", "Hips/transform", "0 2.0", 2, Matrix(0, 0, 0) + Matrix(0, 0, 0), 2) +
        Animation("b", "Spine/transform", "0 1 3.5", 3, Matrix(0, 0, 0) + Matrix(0, 0, 0) + Matrix(0, 0, 0), 3) +
        "</library_animations><library_animations>" +
        Animation("c", "Head/transform", "0 1", 2, Matrix(0, 0, 0) + Matrix(0, 0, 0), 2) + "</library_animations>"));
    // The first library's channels end at 2.0 and 3.5, so it lasts 3.5, the longest and not the
    // sum. The channel of the second library ends at 1 and has no part in that.
    const auto animations = Animations(*read);
    ASSERT_EQ(animations.size(), 2u); // one per library, both named "animation"
    EXPECT_EQ(animations[0]->GetDuration(), 3.5f);
    EXPECT_EQ(animations[0]->GetChannels().size(), 2u);
    EXPECT_EQ(animations[1]->GetName(), str("animation"));
}

TEST_F(DaeAnimationTest, ChannelsWithoutUsableKeysAreSkipped)
{
    const struct
    {
        const char* what;
        std::string animation;
        // Tells a channel that is passed over quietly from one that also fails the document. Only
        // an output with too few values per key, here 3 instead of 16, does the latter.
        bool fails;
    } cases[] = {
        {"no key times", Animation("a", "Hips/transform", "", 0, Matrix(0, 0, 0), 1), false},
        {"fewer matrices than times",
         Animation("a", "Hips/transform", "0 1 2", 3, Matrix(0, 0, 0) + Matrix(0, 0, 0), 2), false},
        {"an unknown sampler", "<animation><channel source=\"#none\" target=\"Hips/transform\"/></animation>", false},
        {"a matrix output of fewer than sixteen values",
         "<animation>" + FloatSource("t", "0", 1, 1, {"TIME:float"}) +
             FloatSource("m", "1 2 3", 1, 3, {"X:float", "Y:float", "Z:float"}) +
             "<sampler id=\"s\"><input semantic=\"INPUT\" source=\"#t\"/><input semantic=\"OUTPUT\" source=\"#m\"/></sampler>"
             "<channel source=\"#s\" target=\"Hips/transform\"/></animation>",
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto read = ReadDae(Collada("<library_animations>" + c.animation + "</library_animations>"));
        // Either way the channel is dropped whole: two matrices for three times do not make a
        // channel of two keys.
        EXPECT_EQ(read->reader->mResult, !c.fails);
        EXPECT_TRUE(Animations(*read).empty());
    }
}

TEST_F(DaeAnimationTest, KeyMatricesDecomposeIntoTranslationRotationAndScale)
{
    // Translation (1, 2, 3) in centimetres, 90 degrees about z, the first column scaled by 2.
    const std::string key = "0 -1 0 100 2 0 0 200 0 0 1 300 0 0 0 1";
    // The "0.01" is the document's unit in metres. It turns the translation (100, 200, 300) into
    // (1, 2, 3).
    auto read = ReadDae(Collada(
        "<library_animations>" + Animation("a", "Hips/transform", "0", 1, key, 1) + "</library_animations>", "0.01"));
    const auto animations = Animations(*read);
    ASSERT_EQ(animations.size(), 1u);
    const TAnimationChannel& channel = animations[0]->GetChannels().at(0);
    EXPECT_TRUE(Vec3Near(channel.translations[0], TVec3(1, 2, 3)));
    // Scales are the lengths of the matrix columns. The first column is (0, 2, 0) with length 2,
    // the others have length 1, and dividing them out leaves the pure rotation.
    EXPECT_TRUE(Vec3Near(channel.scales[0], TVec3(2, 1, 1)));
    TQuat expected;
    // This is the key matrix without its translation and with the 2 divided out, still in the
    // document's row order. Transposed, it would turn the other way and the z of the quaternion
    // would change sign, so the comparison also pins down the direction.
    expected.FromMatrix(TMat4(0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
    EXPECT_TRUE(Vec4Near(channel.rotations[0], expected));
    // Half of 90 degrees gives sin 45° = 0.7071 for z. The sign is left open, as it depends on the
    // sense of rotation that FromMatrix uses.
    EXPECT_NEAR(std::fabs(expected.z), std::sqrt(0.5f), 1e-6f);
}

TEST_F(DaeAnimationTest, TheStripBendsItsSecondBone)
{
    auto read = ReadDae(ReadDaeData("strip.dae"));
    const auto animations = Animations(*read);
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->GetDuration(), 1.0f);
    const TAnimationChannel& channel = animations[0]->GetChannels().at(0);
    EXPECT_EQ(channel.boneName, str("Bone2"));
    EXPECT_EQ(channel.rotations.size(), 3u);
    EXPECT_TRUE(Vec3Near(channel.translations[1], TVec3(1, 0, 0))); // centimetres to metres
    // The unit conversion touches the translations alone. Multiplied into the whole matrix, it
    // would show up here as scales of 0.01.
    EXPECT_TRUE(Vec3Near(channel.scales[1], TVec3(1, 1, 1)));
}

} // namespace
} // namespace VT51::test
