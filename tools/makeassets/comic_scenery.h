// The comics' outdoor scenery, drawn in the levels' manner (inked outlines, shaded wood, planks,
// portholes and barrels of the rooms' own parts): the sea, the old ship, the harbour's quay and
// warehouse, the amusement park's big wheel, the log ride's flume and boats, the old house on the
// hill, and the sky's moon, stars, clouds, gulls, bats and fireworks.
#pragma once

#include "canvas.h"
#include "comic_panel.h"

namespace makeassets {

// The sea from y down to the panel's foot, waves along its top and glints on it.
void ComicSea(TCanvas& c, float y, TRgba top, TRgba bottom);
// The same sea again from the waterline down between x0 and x1: drawn over a ship, it hides her
// hull below the water.
void ComicSeaOver(TCanvas& c, float y, TRgba top, TRgba bottom, float waterline, float x0, float x1);
// The old ship from the side, her bow to the right: a planked hull with a gold rail and a row of
// portholes, three masts with their sails, rigging and the pennant; her waterline at y, x her
// middle, 480 x 440 pixels at scale 1. lit: lanterns glow at her stern and portholes.
void ComicShip(TCanvas& c, float x, float waterline, float scale, bool lit);
// A quay of stone blocks from x0 to x1, its top at y, down to the panel's foot.
void ComicQuay(TCanvas& c, float x0, float x1, float y);
// A harbour warehouse of brick under a tiled roof, its foot's left corner at (x, foot).
void ComicWarehouse(TCanvas& c, float x, float foot, float w, float h);
// A wooden crate of the size, its foot's middle at (x, foot).
void ComicCrate(TCanvas& c, float x, float foot, float size);
// A mooring bollard with its rope, its foot at (x, foot).
void ComicBollard(TCanvas& c, float x, float foot, float size);

// The amusement park's big wheel about (cx, cy) with its gondolas and lights, its legs down to
// foot.
void ComicBigWheel(TCanvas& c, float cx, float cy, float r, float foot);
// A string of lights hanging between two points.
void ComicLightString(TCanvas& c, float x0, float y0, float x1, float y1, float sag);
// A row of flags on a rope between two points.
void ComicBunting(TCanvas& c, float x0, float y0, float x1, float y1, float sag);

// A pine of the height, its foot's middle at (x, foot); dark at night.
void ComicPine(TCanvas& c, float x, float foot, float h, bool night);
// The log ride's flume, a trough on trestles down to `ground`, through the points (x, y) in order,
// water running in it.
void ComicFlume(TCanvas& c, const float* xy, int points, float ground, bool night);
// One of the ride's boats (the window's picture) at (x, y), `scale` times its size, its two riders
// in the colour.
void ComicRideBoat(TCanvas& c, float x, float y, float scale, TRgba riders);
// Water splashing up from (x, y).
void ComicSplash(TCanvas& c, float x, float y, float size);

// The old house on the hill: dark planked walls, a tower, steep shingled roofs and pointed-arch
// windows (glowing at night), a porch with steps; its door's foot at (x, foot), `scale` 1 being
// about 330 pixels wide.
void ComicOldHouse(TCanvas& c, float x, float foot, float scale, bool night);
// A grave's cross of the graveyard on the hill.
void ComicGraveCross(TCanvas& c, float x, float foot, float size);
// A bare tree, its trunk's foot at (x, foot).
void ComicBareTree(TCanvas& c, float x, float foot, float h, TRgba colour);

// Sky pieces.
void ComicMoon(TCanvas& c, float x, float y, float r);
void ComicStars(TCanvas& c, float x0, float y0, float x1, float y1, int count);
void ComicCloud(TCanvas& c, float x, float y, float size, TRgba colour);
void ComicGull(TCanvas& c, float x, float y, float size);
void ComicBat(TCanvas& c, float x, float y, float size);
void ComicFirework(TCanvas& c, float x, float y, float r, TRgba colour);

} // namespace makeassets
