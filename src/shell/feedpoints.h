// The named points of feed lines ("tap @granny_soup", "release @seat2"): a point given by the
// name of what is meant rather than by its place on the screen, so a feed survives the layout
// being moved. The game registers resolvers (the restaurant its objects, seats and the places in
// the waiting line), so the shell needs none of the game's headers. A name is resolved when its
// line is due.
#pragma once

#include <functional>
#include <string>

#include "ox/rect.h"

// Answers whether the name, with the text after the resolver's own name as its argument
// ("seat2": "2"), stands for a point now, and that point of the logical screen; when it does
// not, it may say why in the error.
using TFeedPointResolver = std::function<bool(const std::string& argument, VT51::TPoint& point, std::string& error)>;

// Adds or replaces the resolver of names starting with the prefix; the longest registered
// prefix of a name resolves it, the empty prefix resolves any name no other does.
void RegisterFeedPoint(const std::string& prefix, TFeedPointResolver resolver);

// The point of the name (without its '@'); false with the reason in the error when no resolver
// knows the name or the thing it names is not there now.
bool ResolveFeedPoint(const std::string& name, VT51::TPoint& point, std::string& error);
