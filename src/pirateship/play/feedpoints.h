// The pirate ship's named points for feed lines (shell/feedpoints.h), each a point where a tap
// now reaches what the name stands for (the first object of the level under it, as a tap finds
// it), nearest to its position:
//     @seat<n>            the level's n-th table (from 1), where a dragged party is dropped too
//     @line<n>            the first guest of the party at the n-th place of the waiting line
//                         (place 1 where a new party arrives), once it has walked in
//     @car                the drive-up window
//     @<object>[<n>]      the level's n-th object of a kind (n from 1, 1 when left out):
//                         raw_center, raw_right, raw_left, left_st, right_st, item_place, sauce,
//                         holder, trashbin, batter, ice, dessert, snack, cola_left, cola_right,
//                         coffee, dish_day, cook, room
// Answered only while a pirate-ship level runs; a locked object has no point (a tap would not
// reach it). The picture of each (for a feed that aims at pictures) is what shows it: a guest's
// body, a seat's guest or else its chair and tray, each station's, supply's or counter's own
// picture.
#pragma once

#include <string>

#include "ox/rect.h"

class TPSGameObject;
class TPSLevel;

void RegisterPirateShipFeedPoints();
// The rectangle of the sprites that show the object on the screen now, by its kind: a guest's
// body; a seat's guest, else its chair with the tray on the barrel; each station's, supply's or
// counter's own picture. False when nothing of it is drawn.
bool PSObjectPicture(TPSGameObject& object, VT51::TRect& picture);
// The object a name (without its '@') stands for now; null, perhaps with the reason in the
// error, when there is none.
TPSGameObject* FindPSFeedObject(const std::string& name, std::string& error);
// A point a tap on the level gives to the object: the first object of the level's list under
// it is this one; searched outwards from the object's position. False when there is none.
bool PSTapPoint(const TPSLevel& level, TPSGameObject& object, VT51::TPoint& point);
