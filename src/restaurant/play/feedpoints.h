// The restaurant's named points for feed lines (shell/feedpoints.h), each the middle of what a
// tap on it hits now:
//     @seat<n>            the level's n-th seat (from 1)
//     @line<n>            the first guest of the party at the n-th place of the waiting line
//                         (place 1 by the door)
//     @stove_turn<n>      the n-th stove's turn trigger
//     @<name>[<n>]        the n-th object of that "name" in its object file ("stove_center",
//                         "meat_tray", "order_soup_clam", "primus", "minced_meat", ...)
//     @<kind>[<n>]        the n-th object of a kind ("stove", "meat_chopper", "granny_primus",
//                         "trashbin", ...; n from 1, 1 when left out)
//     @<product>[<n>]     the n-th source giving that product ("meat_raw", "bread_for_soup", the
//                         granny's "soup_clam" button, ...)
// Looked up in that order; a name ending in digits is looked up whole first ("breadbin1").
// The picture of each (for a feed that aims at pictures) is what shows it: a guest's body, a
// seat's guest or else its chair and tray, a station's, source's (a turn sign's, a button's),
// bin's, tray's, holder's or jukebox's picture, a cook's body.
#pragma once

#include <string>

#include "ox/rect.h"

class TLRObject;

void RegisterRestaurantFeedPoints();
// The object a name (without its '@') stands for now; null, perhaps with the reason in the
// error, when there is none.
const TLRObject* FindFeedObject(const std::string& name, std::string& error);
// What shows the object on the screen now (its picture, as above), as one rectangle; false for an
// object that draws nothing of its own.
bool RestaurantObjectPicture(const TLRObject& object, VT51::TRect& picture);
