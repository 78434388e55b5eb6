// Every dish a guest of worlds 2 to 5 can order, drawn as the bubbles, the hands and the tables
// draw it (the world's items file): each product of it shows, so that a dish short of one of its
// products never looks like the dish ordered. A product's picture that the pictures drawn over it
// hide, past a share, is a dish the player cannot read (the spaghetti under the meatballs and the
// eyes made an unfinished plate look finished, and the guest refused it).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "restaurant/guests/guestlines.h"
#include "restaurant/kitchen/dishvisual.h"
#include "support/picking_pass.h"
#include "support/restaurant_fixture.h"
#include "toolkit/gametags.h"
#include "toolkit/spriteholder.h"

using restaurant_test::RestaurantTest;
using namespace VT51;

namespace {

// At least this share of each product's pixels is drawn uncovered (a bun under its cutlet and sauce
// shows a little more).
constexpr double kShownShare = 1.0 / 3.0;
constexpr int kMenuIds = 40; // more than any world's menu holds

std::string Products(const TLROrder& order)
{
    std::string names;
    for (eProduct product : order.GetProducts())
        names += (names.empty() ? "" : ", ") + std::string(TTags<eProduct>::getTag(product).get_utf8());
    return names;
}

class DishPictures : public RestaurantTest, public ::testing::WithParamInterface<int>
{
protected:
    DishPictures() : RestaurantTest(GetParam(), {}) {}
};

TEST_P(DishPictures, EveryProductOfEveryOrderedDishShows)
{
    TLRDishVisual visual;
    visual.SetPosition(TVec2(512.0f, 384.0f));
    visual.SetLayer(100);
    int dishes = 0;
    for (int id = 1; id <= kMenuIds; ++id)
    {
        const TLROrder order = ConverCustomerOrder(GetParam(), id);
        if (order.empty())
            break;
        ++dishes;
        visual.Setup(order);
        const std::vector<TLRDishVisual::TDishPicture>& shown = visual.GetShown();
        // Each picture alone, then all of them: what each shows of itself among the others.
        Testing::TPickingPass together;
        for (size_t i = 0; i < shown.size(); ++i)
            together.Assign(shown[i].sprite, int(i) + 1);
        together.Draw(TSpriteHolder::GetInstance()->GetSprites());
        for (size_t i = 0; i < shown.size(); ++i)
        {
            Testing::TPickingPass alone;
            alone.Assign(shown[i].sprite, 1);
            alone.Draw(TSpriteHolder::GetInstance()->GetSprites());
            const int whole = alone.Count(1);
            const TTexturePtr texture = shown[i].sprite->GetTexture();
            EXPECT_GT(whole, 0) << "order " << id << " (" << Products(order) << "): a picture draws nothing";
            EXPECT_GE(together.Count(int(i) + 1), kShownShare * whole)
                << "order " << id << " (" << Products(order)
                << "): " << (texture ? texture->GetName().get_utf8() : "a picture") << " shows "
                << together.Count(int(i) + 1) << " of its " << whole << " pixels";
        }
    }
    EXPECT_GT(dishes, 10);
}

INSTANTIATE_TEST_SUITE_P(RestaurantWorlds, DishPictures, ::testing::Values(2, 3, 4, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "world" + std::to_string(info.param);
                         });

} // namespace
