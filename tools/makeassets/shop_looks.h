// The shop's room looks: the look of each upgrade in the shop's preview of a restaurant is made
// of the level's own pictures of what the upgrade buys (the heroine, the cook or granny at her
// table, the coffee and cola machines, the jukebox, the chili pot, the stoves, the holders, the
// fresh box, the primus and the meat chopper), laid out as the level lays them out, so the preview
// shows the world's own room. Written once every world's level pictures are.
#pragma once

namespace makeassets {

// Writes the looks of every world with a shop ("shop/<world>/objects/...", the worlds' chili
// looks under "restaurants/<world>/objects/chili_st/") and the heroine's and apprentice's
// ("shop/common/objects/..."); false when a level picture is missing or a file fails.
bool ShopLooks();

} // namespace makeassets
