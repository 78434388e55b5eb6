// The textured, skinned strip of a COLLADA file drawn on the headless context at the start and
// at the end of its bend animation: its tip leaves the bind place for (1, 1), and its texture
// (red towards the root, green towards the tip) shows under the light. The pictures are saved
// for a look.
#include "dae_fixtures.h"
#include "ox/model.h"
#include "p3d_fixtures.h"
#include "view_fixtures.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

// The strip's root one unit left of the view's centre and half a unit down, four units away.
const TMat4 kStripWorld(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -0.5f, 4, 1);

bool Reddish(uint32_t argb)
{
    return ((argb >> 16) & 0xFF) > ((argb >> 8) & 0xFF) + 40;
}
bool Greenish(uint32_t argb)
{
    return ((argb >> 8) & 0xFF) > ((argb >> 16) & 0xFF) + 40;
}

class DaeRenderTest : public ModelRenderTest
{
protected:
    void SetUp() override
    {
        ModelRenderTest::SetUp();
        TContainerFile::RegisterAssetKinds();
        mFiles.Add("models/strip.dae", ReadDaeData("strip.dae"));
    }

    void Load(bool withTexture = true)
    {
        if (withTexture)
            mFiles.Add("models/textures/wood.png", ReadDaeData("textures/Wood.png"));
        mFile = TContainerFile::Get("models/strip.dae", true);
        ASSERT_EQ(mFile->GetStatus(), TAsset::kLoaded);
    }

    // The strip posed at the animation's time (seconds), lit from the viewer.
    void DrawStrip(float seconds)
    {
        const TModelPtr strip = mFile->GetModel("Scene");
        ASSERT_TRUE(strip);
        TLight light;
        light.direction = TVec3(0, 0, -1); // towards the light, as the device takes it
        light.diffuse = TColor(1, 1, 1, 1);
        DrawModel(strip, PlayedFor(mFile, "animation", seconds), kStripWorld, light);
    }

    uint32_t PixelOf(const TVec3& p) const
    {
        const TScreenPoint s = OnScreen(p, kStripWorld);
        return Pixel(s.x, s.y);
    }

    TAssetManager mManager;
    TMemoryFiles mFiles;
    TContainerFilePtr mFile;
};

TEST_F(DaeRenderTest, TheStripLiesFlatAtTheStart)
{
    Load();
    DrawStrip(0.0f);
    SavePicture("dae_strip_start");
    EXPECT_TRUE(Reddish(PixelOf(TVec3(0.3f, 0, 0)))) << std::hex << PixelOf(TVec3(0.3f, 0, 0));
    EXPECT_TRUE(Greenish(PixelOf(TVec3(1.8f, 0, 0)))) << std::hex << PixelOf(TVec3(1.8f, 0, 0));
    EXPECT_TRUE(RgbNear(PixelOf(TVec3(1.0f, 0.8f, 0)), kBackground));
}

TEST_F(DaeRenderTest, TheTipHasTurnedUpAtTheEnd)
{
    Load();
    DrawStrip(1.0f);
    SavePicture("dae_strip_end");
    EXPECT_TRUE(Reddish(PixelOf(TVec3(0.3f, 0, 0))));
    EXPECT_TRUE(RgbNear(PixelOf(TVec3(1.8f, 0, 0)), kBackground)); // the tip has left
    EXPECT_TRUE(Greenish(PixelOf(TVec3(1.0f, 0.8f, 0)))) << std::hex << PixelOf(TVec3(1.0f, 0.8f, 0));
}

TEST_F(DaeRenderTest, AMissingTextureLeavesTheStripPlain)
{
    Load(false);
    DrawStrip(0.0f);
    SavePicture("dae_strip_untextured");
    for (float x : {0.3f, 1.8f})
    {
        const uint32_t pixel = PixelOf(TVec3(x, 0, 0));
        EXPECT_FALSE(RgbNear(pixel, kBackground)) << std::hex << pixel;
        EXPECT_FALSE(Reddish(pixel) || Greenish(pixel)) << std::hex << pixel;
    }
}

} // namespace
} // namespace VT51::test
