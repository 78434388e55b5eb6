// What the walking figures' packs (the heroine's and the apprentice's) share: the way a pose faces.
#pragma once

namespace makeassets {

enum eView
{
    kFront,
    kBack,
    kSide, // facing right
};

} // namespace makeassets
