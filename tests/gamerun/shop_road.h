// The shop in a whole-game run: finding its window (also under the buy panel), waiting for it to
// open, revealing and tapping its entries as a player does, buying one, and leaving it by
// Continue. The story road tests pass through it with PassShop.
#pragma once

#include "ox/vectors.h"
#include "support/app_session.h"

class TSHShopLoop;
class TSHShopButton;

namespace VT51::Testing {

class TDebugCapture;
class TLevelRun;

// The shop window in any modal (the buy panel may be open over it), or null.
TSHShopLoop* ShopWindow();
// Waits until the shop has faded in with its list built; fails the test (fatally) otherwise.
void WaitForTheShop(TLevelRun& run, const TDebugCapture& debug);
// Rolls the list until the entry holding the id shows; its button, or null when none holds it.
TSHShopButton* RevealEntry(TLevelRun& run, int id);
// Two touches on the button made 100 ms apart: a selection, then a press whose release opens the
// buy panel when the entry can be bought. Each of their frames takes `frameMs` (longer: a busy
// machine's).
void DoubleTap(TLevelRun& run, const TSHShopButton& button, int frameMs = TAppSession::kFrameMs);
// Taps the entry's button twice and confirms on the buy panel; false when the panel did not come.
bool Buy(TLevelRun& run, int id, int frameMs = TAppSession::kFrameMs);
// The money of the story's shops one after another, as a player follows it: a shop opens with
// what the shop before it left plus the score of the level between them (the world's first shop
// with the scores of the world's levels before it, for a run that won each once); the player buys
// the cheapest step there is cash for.
class TCashChain
{
public:
    // Checks the open shop's cash against the rules, when the shop before it was seen, then buys
    // and keeps what is left.
    void Visit(TLevelRun& run);

private:
    unsigned mLevel = 0; // the level the last shop seen led to
    unsigned mLeft = 0;  // the cash that shop left
};

// Waits for the shop, skips its tutorial when it runs, saves a screenshot when asked
// ("<prefix>sh_shop_loop.png"), follows the cash chain when given one, and taps Continue. Fails
// the test (fatally) when it does not come.
void PassShop(TLevelRun& run, const char* shotPrefix, const TDebugCapture& debug, TCashChain* cash = nullptr);

} // namespace VT51::Testing
