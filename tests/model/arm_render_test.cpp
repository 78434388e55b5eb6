// The skinned arm of a model file drawn on the headless context: bent half way by its
// animation, lit by one light and outlined 3 pixels wide by an inking pass, once lit and once
// toon-shaded. The pictures are saved for a look.
#include "ox/model.h"
#include "ox/skinmesh.h"
#include "p3d_fixtures.h"
#include "render/render_fixture.h"
#include "skeleton_fixtures.h"
#include "view_fixtures.h"

#include <gtest/gtest.h>

namespace VT51::test {
namespace {

constexpr uint32_t kArmInk = 0xFFFF00FFu;

// The arm's shoulder sits one unit left of the view's centre, five units away: its elbow is
// at the centre of the screen, about 51 pixels to the unit.
const TMat4 kArmWorld(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 5, 1);

// Where a point of the arm's space lands on the screen.
TScreenPoint ArmPointOnScreen(const TVec3& p)
{
    return test::OnScreen(p, kArmWorld);
}

int Brightness(uint32_t argb)
{
    return int((argb >> 16) & 0xFF) + int((argb >> 8) & 0xFF) + int(argb & 0xFF);
}

class ArmRenderTest : public ModelRenderTest
{
protected:
    void SetUp() override
    {
        ModelRenderTest::SetUp();
        TContainerFile::RegisterAssetKinds();
    }

    // Loads the arm drawn with the effect record and draws it bent half way, lit from above.
    void DrawArm(const VtProtoBuf::Effect& effect)
    {
        mFiles.Add("models/arm.p3d", MakeArmFile(effect));
        mFile = TContainerFile::Get("models/arm.p3d", true);
        ASSERT_EQ(mFile->GetStatus(), TAsset::kLoaded);
        const TModelPtr arm = mFile->GetModel("arm");
        ASSERT_TRUE(arm);
        TLight light;
        light.direction = TVec3(0, 1, 0); // towards the light, as the device takes it
        light.diffuse = TColor(1, 1, 1, 1);
        light.ambient = TColor(0.5f, 0.5f, 0.5f, 1); // the far side stays visible
        DrawModel(arm, PlayedFor(mFile, "bend", kBendHalfWaySeconds), kArmWorld, light);
    }

    void ExpectBentLitAndOutlined(const char* picture)
    {
        SavePicture(picture);
        // The centre of the tip's ring has left its bind place (2, 0, 0) for (1 + cos 45°,
        // sin 45°, 0).
        const auto skin = std::static_pointer_cast<TSkinMesh>(mFile->GetMesh("arm"));
        TVec3 tipCentre;
        for (int side = 0; side < kArmSides; ++side)
            tipCentre += skin->GetVerts()[(kArmRings - 1) * kArmSides + side].position * (1.0f / kArmSides);
        EXPECT_TRUE(Vec3Near(tipCentre, TVec3(1 + std::sqrt(0.5f), std::sqrt(0.5f), 0), 1e-4f));
        const TScreenPoint bindTip = ArmPointOnScreen(TVec3(1.9f, 0, 0));
        const TScreenPoint forearm = ArmPointOnScreen(TVec3(1 + 0.5f * std::sqrt(0.5f), 0.5f * std::sqrt(0.5f), 0));
        EXPECT_TRUE(RgbNear(Pixel(bindTip.x, bindTip.y), kBackground));
        EXPECT_FALSE(RgbNear(Pixel(forearm.x, forearm.y), kBackground));
        EXPECT_FALSE(RgbNear(Pixel(forearm.x, forearm.y), kArmInk));

        // Across the upper arm: ink at both edges, the lit upper side brighter than the lower.
        const TScreenPoint top = ArmPointOnScreen(TVec3(0.5f, kArmRadius, -kArmRadius));
        const TScreenPoint bottom = ArmPointOnScreen(TVec3(0.5f, -kArmRadius, -kArmRadius));
        const int x = top.x;
        int first = 0, last = kScreenH - 1;
        while (first < kScreenH && RgbNear(Pixel(x, first), kBackground))
            ++first;
        while (last > 0 && RgbNear(Pixel(x, last), kBackground))
            --last;
        EXPECT_NEAR(first, top.y - 1, 2);
        EXPECT_NEAR(last, bottom.y + 1, 2);
        EXPECT_TRUE(RgbNear(Pixel(x, first), kArmInk));
        EXPECT_TRUE(RgbNear(Pixel(x, last), kArmInk));
        const int upper = Brightness(Pixel(x, (top.y * 3 + bottom.y) / 4));
        const int lower = Brightness(Pixel(x, (top.y + bottom.y * 3) / 4));
        EXPECT_GT(upper, lower + 60) << "upper " << upper << ", lower " << lower;

        // The outline runs all along the arm: about twice its length, three pixels wide.
        int inked = 0;
        for (int py = 0; py < kScreenH; ++py)
            for (int px = 0; px < kScreenW; ++px)
                inked += RgbNear(Pixel(px, py), kArmInk) ? 1 : 0;
        EXPECT_GT(inked, 2 * 80 * 2);
        EXPECT_LT(inked, 2 * 120 * 4 + 200);
    }

    TAssetManager mManager;
    TMemoryFiles mFiles;
    TContainerFilePtr mFile;
};

TEST_F(ArmRenderTest, LitArmBentHalfWayWithAnOutline)
{
    DrawArm(WithInking(MakeLitEffect(), kArmInk, 3.0f));
    ExpectBentLitAndOutlined("arm_lit_inked");
}

TEST_F(ArmRenderTest, ToonArmBentHalfWayWithAnOutline)
{
    DrawArm(WithInking(MakeToonEffect(), kArmInk, 3.0f));
    ExpectBentLitAndOutlined("arm_toon_inked");
}

} // namespace
} // namespace VT51::test
