#include "world_plans.h"

namespace makeassets {

// The haunted house's content. Its levels are not planned yet: its packs hold each level's time
// and goals only, and its floor is the room's open rectangle.
sWorldContent HauntedHouseContent()
{
    return {nullptr, {}, {{4, 21, 65, 46}}};
}

} // namespace makeassets
