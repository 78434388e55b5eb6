#include "play/kitchen_pictures.h"

#include "support/picking_pass.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace restaurant_test {

int DrawGroupsAndHeroine(Testing::TPickingPass& pass, const std::vector<std::vector<TSpritePtr>>& groups,
                         const TLRKetta& heroine)
{
    pass.Clear();
    pass.PaintOthers(true);
    const int heroineId = int(groups.size()) + 1;
    for (const TSpritePtr& sprite : HeroinePictures(heroine))
        pass.Assign(sprite, heroineId);
    for (size_t i = 0; i < groups.size(); ++i)
        for (const TSpritePtr& sprite : groups[i])
            pass.Assign(sprite, int(i) + 1);
    pass.Draw(TSpriteHolder::GetInstance()->GetSprites());
    return heroineId;
}

} // namespace restaurant_test
