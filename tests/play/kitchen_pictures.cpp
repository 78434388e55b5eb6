/*
 * Picks out the sprites that show a heat station's state, brings the stations into a state where
 * those signs have something to show, and draws chosen sprites under numeric ids. The station
 * functions find their targets by dynamic cast, so other objects are passed over. Drawing goes
 * through the picking pass given by the caller, which keeps the result for it to read.
 */
#include "play/kitchen_pictures.h"

#include <set>

#include "restaurant/kitchen/heatstation.h"
#include "restaurant/kitchen/primus.h"
#include "restaurant/kitchen/qualityrequest.h"
#include "restaurant/kitchen/stove.h"
#include "restaurant/play/level.h"
#include "support/picking_pass.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace restaurant_test {

std::vector<std::pair<std::string, std::vector<TSpritePtr>>> StationSigns(TLRObject& object)
{
    std::vector<std::pair<std::string, std::vector<TSpritePtr>>> signs;
    auto* station = dynamic_cast<TLRHeatStation*>(&object);
    if (!station)
        return signs;
    const std::string of = " of the " + std::string(object.GetName().get_utf8());
    signs.push_back({"the bar" + of, {station->GetCookProgress(), station->GetBadProgress()}});
    // The sign or button is listed only while active; the bar and the bubble are listed without a
    // check of their state.
    if (auto* stove = dynamic_cast<TLRStove*>(station); stove && stove->GetQualityTrigger()->Active())
        signs.push_back({"the turn sign" + of, {stove->GetQualityTrigger()->GetPicture()}});
    if (auto* burner = dynamic_cast<TLRPrimus*>(station); burner && burner->GetQualityButton()->Active())
        signs.push_back({"the turn button" + of, {burner->GetQualityButton()->GetPicture()}});
    TLRQualityRequest& bubble = station->GetQualityRequest();
    signs.push_back({"the turn bubble" + of, {bubble.GetCloudSprite(), bubble.GetObjectSprite()}});
    return signs;
}

void CookEverywhere(TLRLevel& level)
{
    for (TLRObject* object : level.GetObjects())
    {
        auto* station = dynamic_cast<TLRHeatStation*>(object);
        if (!station)
            continue;
        station->Take();
        std::set<eProduct> products;
        // The set is walked in ascending eProduct order, so the lowest raw product is picked, and
        // the break keeps it to one Run per station.
        station->GetWorkProducts(products);
        for (eProduct product : products)
            if (product != kProductNone && station->IsRawType(product))
            {
                station->Run(product);
                break;
            }
        station->Complete();
        // Opened before the update, so that the 1.0f step acts on a request already open.
        station->SetQualityRequestState(TLRHeatStation::kRequestOpen);
        station->GetQualityRequest().Update(1.0f);
    }
}

int DrawGroupsAndHeroine(Testing::TPickingPass& pass, const std::vector<std::vector<TSpritePtr>>& groups,
                         const TLRKetta& heroine, int* dishesId)
{
    pass.Clear();
    pass.PaintOthers(true);
    // With three groups the groups get 1 to 3, the heroine 4 and her dishes, if asked for, 5.
    const int heroineId = int(groups.size()) + 1;
    // Any picture of hers other than the body sprite counts as a dish; with a null dishesId they
    // all share her id.
    for (const TSpritePtr& sprite : HeroinePictures(heroine))
        pass.Assign(sprite, dishesId && sprite != heroine.GetBodySprite() ? heroineId + 1 : heroineId);
    if (dishesId)
        *dishesId = heroineId + 1;
    for (size_t i = 0; i < groups.size(); ++i)
        for (const TSpritePtr& sprite : groups[i])
            pass.Assign(sprite, int(i) + 1);
    pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
    return heroineId;
}

} // namespace restaurant_test
