// The named points of feed lines ("tap @granny_soup", "release @seat2"): a point given by the
// name of what is meant rather than by its place on the screen, so a feed survives the layout
// being moved. The game registers resolvers (each world its objects, seats and the places in
// the waiting line), so the shell needs none of the game's headers. A name is resolved when its
// line is due. Each world registers under its own owner name, so two worlds may resolve the
// same names: each answers only while its level runs.
//
// A name stands for two points: where a tap reaches the object (its touch area), and the middle
// of its picture as drawn on the screen now (where a player aims). Each has resolvers of its
// own; a feed that aims at pictures fails where a touch area misses its picture.
#pragma once

#include <functional>
#include <string>

#include "ox/rect.h"
#include "ox/sprite.h"

namespace VT51 {
class TWindow;
}

// Answers whether the name, with the text after the resolver's own name as its argument
// ("seat2": "2"), stands for a point now, and that point of the logical screen; when it does
// not, it may say why in the error.
using TFeedPointResolver = std::function<bool(const std::string& argument, VT51::TPoint& point, std::string& error)>;

// Adds the owner's resolver of names starting with the prefix, or replaces the one the owner
// registered before. The longest registered prefix of a name resolves it (the empty prefix any
// name no other does); of several owners' resolvers of that prefix, the last registered is asked
// first, and the first that knows the name answers.
void RegisterFeedPoint(const std::string& prefix, TFeedPointResolver resolver, const std::string& owner = "");

// The point of the name (without its '@'); false with the reason in the error when no resolver
// knows the name or the thing it names is not there now (the first reason a resolver gave).
bool ResolveFeedPoint(const std::string& name, VT51::TPoint& point, std::string& error);

// The screen rectangle of what is drawn for the name now, for a feed that aims where a player
// looks; false, perhaps with the reason in the error, when the name has no picture now.
using TFeedPictureResolver = std::function<bool(const std::string& argument, VT51::TRect& picture, std::string& error)>;

// As RegisterFeedPoint, for the pictures of names.
void RegisterFeedPicture(const std::string& prefix, TFeedPictureResolver resolver, const std::string& owner = "");

// The middle of the name's picture; false with the reason in the error when no picture
// resolver knows the name or its picture is not drawn now.
bool ResolveFeedPicture(const std::string& name, VT51::TPoint& point, std::string& error);

// For the games' picture resolvers: adds the screen rectangle of the sprite (with its children that show)
// to the picture when the sprite shows; drawn tells whether the picture holds anything yet.
void AddFeedPicture(const VT51::TSpritePtr& sprite, VT51::TRect& picture, bool& drawn);

// The game's object the argument names ("3" of "plate3"), or null, perhaps with the reason in
// the error.
template <class TObject>
using TFeedObjectFinder = std::function<const TObject*(const std::string& argument, std::string& error)>;

// For a game whose names each stand for one object it finds: registers both the point and the
// picture of the names starting with the prefix. The point is where the found object stands on
// the logical screen (pointOf: its position, cut to whole pixels); the picture, what is drawn
// now of the sprite spriteOf gives (none while it is hidden). The accessors may be member
// function pointers (&TPlate::GetPosition).
template <class TObject, class TPointOf, class TSpriteOf>
void RegisterFeedObject(const std::string& prefix, const std::string& owner, const TFeedObjectFinder<TObject>& find,
                        TPointOf pointOf, TSpriteOf spriteOf)
{
    RegisterFeedPoint(
        prefix,
        [find, pointOf](const std::string& argument, VT51::TPoint& point, std::string& error) {
            const TObject* object = find(argument, error);
            if (!object)
                return false;
            const auto& position = std::invoke(pointOf, *object);
            point = VT51::TPoint(int(position.x), int(position.y));
            return true;
        },
        owner);
    RegisterFeedPicture(
        prefix,
        [find, spriteOf](const std::string& argument, VT51::TRect& picture, std::string& error) {
            const TObject* object = find(argument, error);
            bool drawn = false;
            if (object)
                AddFeedPicture(std::invoke(spriteOf, *object), picture, drawn);
            return drawn;
        },
        owner);
}

// For the games' resolvers: the window of that name on any screen of the modal stack, the top
// one first (a game's screen window also under an open panel), or null.
VT51::TWindow* FindFeedWindow(const std::string& name);

// Helpers for the games' resolvers, which number what they name ("seat2", "raw_right3"):
// a whole number from 1, of at most five digits;
bool ReadFeedNumber(const std::string& text, int& number);
// the same from 0, for what a data file numbers from 0;
bool ReadFeedIndex(const std::string& text, int& index);
// "name12" split into "name" and 12; without digits at the end the number is 1.
bool SplitFeedNumber(const std::string& text, std::string& name, int& number);
