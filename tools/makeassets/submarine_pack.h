// The submarine's restaurant pictures and files: the mess room (its hull wall with the viewport onto
// the sea and the fish that swim past it, its steel decks, the bought kitchen floors and the mat), the
// kitchen's sources of the sandwiches (meat, ham, white and brown bread, lettuce, tomatoes), the
// products and juices as dishes show them, the little submarine that stops at the drive-up hatch,
// the interior file that places the room's pieces, and the shop's looks and icons. The machines
// every restaurant shares (stoves, coffee, cola, jukebox, phone, bins, chairs, trays) are the log
// ride's pictures under the submarine's folder, so RoomPack and KitchenPack must have run before.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); false when a file fails.
bool SubmarinePack();

} // namespace makeassets
