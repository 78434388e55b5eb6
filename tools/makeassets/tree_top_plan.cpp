#include "world_plans.h"

namespace makeassets {

// The tree tops' content. Its levels are not planned yet: its packs hold each level's time and
// goals only, and its floor is the room's open rectangle.
sWorldContent TreeTopContent()
{
    return {nullptr, {}, {{5, 22, 64, 46}}};
}

} // namespace makeassets
