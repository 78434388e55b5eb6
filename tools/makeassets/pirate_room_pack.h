// The pirate ship's room (world 1): its interior pictures for every upgrade level, the fresh
// boxes of the centre counter and "config/pirate_ship/interior.xml".
#pragma once

namespace makeassets {

bool PirateRoomPack();

} // namespace makeassets
