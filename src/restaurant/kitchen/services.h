// What kitchen objects use of the running level's services, each answering sensibly when the
// service is not there (between levels, and in the shop's restaurant previews, which build
// kitchen objects without a level).
#pragma once

#include <initializer_list>

#include "ox/animatedsprite.h"
#include "ox/str.h"
#include "ox/vectors.h"
#include "restaurant/play/tutorialsteps.h"

namespace kitchen {

// kTutorialNone while no tutorial manager exists.
eTutorial CurrentTutorialStep();
// The current tutorial step holds the cooking timers.
bool IsCookingHeld();
// A lesson step leads the kitchen now: it locks all but what it names, so what she holds could not
// be taken again.
bool IsLessonLeading();
// Tells the tutorial manager, in this order, that the events of these steps happened.
void CompleteTutorialSteps(std::initializer_list<eTutorial> steps);
// An act the player asked of a kitchen object that it cannot carry out: the level shows the
// refusal sign at the point (nothing without a level).
void SignRefusal(const VT51::TVec2& where);
// A sound of the sound table, through the audio manager; an empty name plays nothing.
void PlaySound(const VT51::str& name);

// The sprite's timelines run on the game clock, which stops while the game is paused.
void RunOnGameClock(VT51::TAnimatedSprite& sprite);

} // namespace kitchen
