// The upgrades a story player owns by the start of a level: the shops of the level's world before
// each of its levels so far, visited in turn, each with the cash the world's levels before it
// bring when won at their goals (the least a won level scores), each buying the cheapest step the
// cash pays for (TCashChain, shop_road.h). The level's own record then holds what they bought, so
// the level opened next (TLevelRun::OpenLevelScreen) is built with it. A world's first level (the
// story's first three) comes without a shop and starts from the construction upgrades. In expert
// mode (the game mode selected before the call) the expert levels, goals and shops count.
#pragma once

namespace VT51::Testing {

class TDebugCapture;
class TLevelRun;

// Fails the test (fatally) when a shop does not come or cannot be left.
void BuyAsTheStoryGoes(TLevelRun& run, unsigned level, const TDebugCapture& debug);

} // namespace VT51::Testing
