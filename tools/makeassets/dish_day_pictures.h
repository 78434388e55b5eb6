// The pictures of the dishes of the day that the minigames play for, made of the pictures with
// which the restaurant serves the same dish: flip the plate's plates in each world (plate type t
// shows the world's dish of the day of type t; the pirate ship's one dish of the day, 20100, lies
// on plate 1), the stacker's dishes ("dish_<type>") and the hidden-object game's pirate-ship dish.
// Runs after the worlds' item pictures are drawn.
#pragma once

namespace makeassets {

bool DishOfTheDayPictures();

} // namespace makeassets
