// The log ride's room backdrop: the log-cabin wall with its window onto the flume, the dining and
// kitchen floors and the dining rug, each upgrade level visibly richer than the one before.
#pragma once

#include <string>

#include "canvas.h"

namespace makeassets {

// The log cabin's wall (its window onto the flume) and its floor as the room shows them at the
// upgrade level 1 to 3, from (0, 0), kRoomWidth wide (room_layout.h).
void PaintLogCabinWall(TCanvas& c, int level);
void PaintLogCabinFloor(TCanvas& c, int level);
// The cabin's parts: a log lying from (x0, y0) to (x1, y1), a log's sawn end and an upright post.
void PaintLog(TCanvas& c, float x0, float y0, float x1, float y1, TRgba wood);
void PaintLogEnd(TCanvas& c, float cx, float cy, float r, TRgba wood);
void PaintLogPost(TCanvas& c, float cx, float y0, float y1, float width, TRgba wood);

// Writes the walls, floors, kitchen floors and floor decors into the folder (ending in '/').
bool RoomBackdrop(const std::string& folder);

} // namespace makeassets
