/*
 * Handles the step from one level to the next through the saved progress, a script command and the
 * load part.
 */
#include "levelui/nextscreen.h"

#include "progress/userdata.h"
#include "shell/scriptcall.h"
#include "shell/utils.h"

using namespace VT51;

namespace levelui {

bool OpenNewMedal()
{
    TUserData* progress = TUserData::GetInstance();
    if (!progress || !progress->mNewMedal)
        return false;
    // Cleared as the window is opened, so the next call returns false unless another medal was
    // earned.
    progress->mNewMedal = false;
    RunScriptCommand("DoModal('scripts/medals.lua');");
    return true;
}

void SwitchToPart(int part)
{
    TUtils* utils = TUtils::GetInstance();
    if (!utils)
        return;
    utils->SetLoadPart(part);
    utils->LuaLoader();
}

str GuideContext(const str& worldFolder, int levelInWorld, int gameMode)
{
    const char* difficulty = gameMode == 0 ? "casual" : "expert";
    // The format below writes a fixed 0 before the number and would turn 10 into "010".
    if (levelInWorld == 10)
        return str::getFormatted("%s_level_10_%s", worldFolder, difficulty);
    return str::getFormatted("%s_level_0%d_%s", worldFolder, levelInWorld, difficulty);
}

} // namespace levelui
