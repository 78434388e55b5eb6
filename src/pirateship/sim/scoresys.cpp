/*
 * Sets up the shared score rules for the pirate ship and holds their single instance, which Create
 * replaces and Delete clears.
 */
#include "pirateship/sim/scoresys.h"

using namespace VT51;

TPSScoreSys* TPSScoreSys::gScoreSys = nullptr;

namespace {

// The apprentice's point meter on the pirate ship's status panel.
TVec2 ApprenticeMeter()
{
    return TVec2(20, 70);
}

constexpr float kClearTextRise = -60.0f;

} // namespace

TPSScoreSys::TPSScoreSys() : TScoreKeeper({kScoresFile, kClearTextRise, &ApprenticeMeter}) {}
TPSScoreSys::~TPSScoreSys() = default;

TPSScoreSys* TPSScoreSys::Create()
{
    delete gScoreSys;
    gScoreSys = new TPSScoreSys();
    return gScoreSys;
}

void TPSScoreSys::Delete()
{
    delete gScoreSys;
    // Cleared so that GetInstance answers null instead of a deleted object.
    gScoreSys = nullptr;
}
