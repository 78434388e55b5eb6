// The item a pirate-ship guest holds while it consumes it: the picture that follows the code,
// the half size, and what a tap hits.
#include <gtest/gtest.h>

#include <string>

#include "ox/drawspec.h"
#include "pirateship/sim/customeritem.h"
#include "support/ps_fixture.h"

namespace {

using PSCustomerItem = ps_test::PSTest;

// The picture follows the code: a dessert after a cola is drawn as the dessert; a code without
// a picture keeps the one shown and is stored all the same.
TEST_F(PSCustomerItem, ThePictureFollowsTheCode)
{
    TPSCustomerItem item;
    EXPECT_EQ(9, item.GetObjectID());
    EXPECT_FALSE(item.GetPictureSprite()->IsVisible());
    EXPECT_FLOAT_EQ(TPSCustomerItem::kScale, item.GetPictureSprite()->mDrawSpec.mMatrix[0].x);
    struct Case
    {
        int code;
        const char* picture;
    } const cases[] = {{5, "cola01"}, {9, "dessert01"}, {7, "dessert01"}, {4, "snack_bottom01"}, {6, "cola_ice01"}};
    for (const Case& test : cases)
    {
        EXPECT_TRUE(item.SetItem(test.code));
        EXPECT_EQ(test.code, item.GetItem().code);
        ASSERT_TRUE(item.GetPictureSprite()->GetTexture()) << test.code;
        EXPECT_NE(std::string::npos,
                  std::string(item.GetPictureSprite()->GetTexture()->GetName().get_utf8()).find(test.picture))
            << test.code;
    }
}

TEST_F(PSCustomerItem, OnlyAShownPictureIsHit)
{
    TPSCustomerItem item;
    item.SetItem(5);
    item.SetPosition(VT51::TVec2(200.0f, 200.0f));
    const VT51::TDrawSpec spec;
    EXPECT_FALSE(item.HitTest(VT51::TPoint(200, 200), spec));
    item.SetVisible(true);
    EXPECT_TRUE(item.HitTest(VT51::TPoint(200, 200), spec));
    EXPECT_FALSE(item.HitTest(VT51::TPoint(600, 600), spec));
}

} // namespace
