#include "world_plans.h"

namespace makeassets {

// The submarine's content. Its levels are not planned yet: its packs hold each level's time and
// goals only, and its floor is the room's open rectangle.
sWorldContent SubmarineContent()
{
    return {nullptr, {}, {{2, 20, 67, 45}}};
}

} // namespace makeassets
