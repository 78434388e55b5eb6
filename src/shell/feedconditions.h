// The conditions feed lines wait on ("when <name> <argument>"). The shell knows four:
//     lua <expression>   the expression, evaluated on the window script, is neither nil nor false
//     window <name>      a window of that name shows in the top modal window
//     window <name> x,y  ... and covers that point of the logical screen
//     enabled <name>     ... and takes taps: it and every window up to its screen are enabled
//     there @<name>      the named point (shell/feedpoints.h) stands for something now
// and the game registers its own (each world its tutorial steps and the heroine's hands), so
// the shell needs none of the game's headers. Each world registers under its own owner name:
// a condition name two worlds share ("idle") holds when either world's condition does, and a
// world's conditions hold only while its level runs.
#pragma once

#include <functional>
#include <string>

// Answers whether the condition holds for the text after its name.
using TFeedCondition = std::function<bool(const std::string& argument)>;

// Adds the owner's condition of that name, or replaces the one the owner registered before.
void RegisterFeedCondition(const std::string& name, TFeedCondition condition, const std::string& owner = "");

// Whether "name argument" holds; an unknown name holds never and answers why in the error.
bool FeedConditionHolds(const std::string& text, std::string& error);
