// What the stove, burner and cook tests share: a heat station (or any object) built from an XML
// text whose root holds the level element, frames that update a set of objects, and the timeline
// an animated sprite plays.
#pragma once

#include <functional>
#include <initializer_list>
#include <list>
#include <memory>
#include <string>

#include "kitchen/kitchen_helpers.h"
#include "ox/animatedsprite.h"
#include "ox/animation.h"
#include "ox/animation2d.h"
#include "restaurant/kitchen/object.h"
#include "support/sprite_timeline.h"

namespace kitchen_test {

using test_support::Timeline;

// Objects a cook hands to the level: deleted with the holder, as the level deletes them.
struct TChildObjects
{
    std::list<TLRObject*> objects;
    ~TChildObjects()
    {
        for (TLRObject* object : objects)
            delete object;
    }
    void UpdateAll(float seconds)
    {
        for (TLRObject* object : objects)
            object->Update(seconds);
    }
};

} // namespace kitchen_test
