// The tree tops' restaurant pictures: the kitchen's equipment, the room's pieces, chairs, trays,
// the drive-up car and the table items in the tree house's leafy colours (the log ride's pieces,
// turned to the tree tops' greens); the world's own foods (rice, diced pork, skewers, kebabs,
// salads) with their bite frames, their pan pictures, the rice sack, the skewer jar and the
// diced-pork tray; and the salad cook with her table, buttons, tickets and bowls.
#pragma once

namespace makeassets {

// Writes the pack below the current folder (the asset folder); the log ride's pictures must be
// written first. False when a file fails.
bool TreeTopPack();

} // namespace makeassets
