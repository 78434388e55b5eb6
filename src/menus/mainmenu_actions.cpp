// The main menu's script functions and developer keys: game modes, the welcome texts, the
// tell-a-friend mail and the progress shortcuts.
#include <cctype>

#include "menus/localtext.h"
#include "menus/mainmenu.h"
#include "ox/platform.h"
#include "ox/text.h"
#include "progress/userdata.h"
#include "shell/settings.h"
#include "shell/utils.h"
#include "toolkit/audiomanager.h"
#include "toolkit/resourcemanager.h"

using namespace VT51;

namespace {

constexpr const char* kCheatSound = "audio/sfx/game_interface/cheat";
constexpr const char* kTellAFriendMarker = "TELL_A_FRIEND";
// The outline size of the welcome texts.
constexpr const char* kWelcomeOutlineSize = "24";

// The choice is made when the script runs, not when it is formatted: a highest level of 0 leads to
// the comic, any other to the chooser. The pieces join into one chunk, so those ending in "then"
// or "else" need the space or line break after the word.
constexpr const char* kStoryOrExpert = "SetCurrentGameMode(%d); \n"
                                       "StopMetricTimers(); \n"
                                       "SetLoadPart(2); \n"
                                       "PlaySound('audio/sfx/menu/switch_screen'); \n"
                                       "if (GetHighLevelNum() == 0) then \n"
                                       "ShowCutscene(1); \n"
                                       "else \n"
                                       "SwapToModal('scripts/chooserestaurant.lua'); \n"
                                       "end; \n";
// The mode is fixed at 1 and the text holds no placeholder, so it is used without formatting.
// Unlike the text above, it goes to the chooser whatever the highest level is.
constexpr const char* kExpertToChooser = "SetCurrentGameMode(1); \n"
                                         "StopMetricTimers(); \n"
                                         "PlaySound('audio/sfx/menu/switch_screen'); \n"
                                         "SwapToModal('scripts/chooserestaurant.lua'); \n";
// A minigame straight from the menu (the load part in place of %d). The line break ends the
// commented-out loader call: without it the comment would swallow "LuaLoader();end" and the
// text would not compile.
constexpr const char* kMinigame =
    "if (CheckUsers()) then     SetLoadPart(%d);     --DoModal(\"scripts/loader.lua\");\n\t\tLuaLoader();end";
// The load part is already written in, so this text runs unformatted. Its line break matters for
// the same reason as the one in kMinigame.
constexpr const char* kStacker =
    "if (CheckUsers()) then     SetLoadPart(8);     --DoModal(\"scripts/loader.lua\");\n\t  LuaLoader();end";

// Every byte but the unreserved characters as %XX, so that "&", "?", "#" and "%" in a field
// cannot end it (the browser's own escaping leaves escapes alone).
str EscapeMailField(const str& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char* p = text.get_utf8(); *p; ++p)
    {
        // Unsigned, because a negative value would be undefined for isalnum and would index kHex
        // out of bounds.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~')
        {
            escaped += char(c);
            continue;
        }
        escaped += '%';
        // The high four bits give the first digit and the low four the second: "&" is 0x26 and
        // becomes %26. A UTF-8 character is escaped byte by byte, so 0xC3 0xA9 becomes %C3%A9.
        escaped += kHex[c >> 4];
        escaped += kHex[c & 15];
    }
    return str(escaped.c_str());
}

void PlayCheatSound()
{
    if (TAudioManager* audio = TAudioManager::GetInstance())
        audio->PlaySoundW(kCheatSound);
}

} // namespace

str TMainMenu::GameModeScript(int mode)
{
    switch (mode)
    {
    case 1:
    // The menu counts its modes from 1 and the script from 0: mode 1 runs SetCurrentGameMode(0)
    // and mode 2 runs SetCurrentGameMode(1).
    case 2: return str::getFormatted(kStoryOrExpert, mode - 1);
    case 3: return kExpertToChooser;
    default: return str();
    }
}

void TMainMenu::SetGameMode(int mode)
{
    const str text = GameModeScript(mode);
    if (!text.empty())
        RunWithMenu(text);
}

void TMainMenu::SetWelcomeName()
{
    const TSettings* settings = TSettings::GetInstance();
    const bool hasProfiles = settings && settings->GetNumUsers() > 0;
    // Greeted is only the profile that plays: with none current there is nobody to welcome.
    const bool greets = hasProfiles && settings->GetCurrentUser() >= 0;
    // greets can be true only when hasProfiles is, so settings is not null inside this block.
    if (greets)
    {
        const str name = settings->GetCurrentUserName();
        const str size(kWelcomeOutlineSize);
        const str light = "<outline color=\"5e2301\" size=" + size +
                          "><font color=\"f8ece0\">Welcome </font><font color=\"f8eb00\">" + name + "</font></outline>";
        const str dark = "<outline color=\"f8eb00\" size=" + size +
                         "><font color=\"5e2301\">Welcome </font><font color=\"5e2301\">" + name + "</font></outline>";
        // The markup members are references, so light and dark have to stay alive as named locals
        // until the loop is done.
        const struct
        {
            const char* name;
            const str& markup;
        } welcomes[] = {{"welcome1", light}, {"welcome2", dark}, {"welcome3", light}};
        for (const auto& welcome : welcomes)
        {
            TWindow* child = GetChildWindow(welcome.name, -1);
            if (TText* text = child ? child->GetCast<TText>() : nullptr)
                text->SetText(welcome.markup);
        }
    }
    // Shown again as well as hidden: the profiles can come and go while the menu stays.
    for (const char* name : {"welcome1", "welcome2", "welcome3", "switchplayer"})
        ShowChild(name, greets);
    // Depends on there being profiles, not on one being current: with two profiles and none chosen
    // the welcomes are hidden, yet this button stays so that one can be picked.
    ShowChild("changeplayer", hasProfiles);
    // Hidden whatever the profile. EnableButtons changes only kEnabled, so it does not bring the
    // button back although kButtons lists it.
    ShowChild("gamemode2", false);
}

str TMainMenu::TellAFriendAddress(const str& subject, str body, const str& webAddress)
{
    // Replaced before the escaping, so that the web address is escaped along with the rest of the
    // body. The body is taken by value because it is changed here. A subject of "Hi & bye" comes
    // out as Hi%20%26%20bye, and its "&" cannot be taken for the start of the next field.
    body.replace(kTellAFriendMarker, webAddress);
    return "mailto:?subject=" + EscapeMailField(subject) +
           "&body=" + EscapeMailField("<html><body>" + body + "</body></html>");
}

void TMainMenu::OpenTellAFriend()
{
    const TPlatform* platform = TPlatform::GetInstance();
    if (!platform)
        return;
    platform->OpenBrowser(
        TellAFriendAddress(LocalText("tellafriendsubject"), LocalText("tellafriendbody"), LocalText("tellafriendurl")));
}

void TMainMenu::OpenWorlds()
{
    // Writes to mode 0 whichever mode is being played. Index 0 stands for world 1, and 1 is the
    // value the map tests for when it looks for worlds not shown yet.
    TUserData* progress = TUserData::GetInstance();
    if (!progress)
        return;
    // Shown already: the map opens worlds 1 to 3 without announcing them.
    for (int world = 0; world < 3; ++world)
        progress->mModeInfo[0].mWorldShowed[world] = 1;
}

void TMainMenu::SwapCheatMode()
{
    TUserData* progress = TUserData::GetInstance();
    // Flips before it is used, so the first call gives the fresh progress and the second the one
    // at level 30. It flips even without progress to change.
    mCheatSwapped = !mCheatSwapped;
    if (progress && mCheatSwapped)
    {
        progress->SetHighLevelNum(1, true, true);
        progress->SetCurrLevelNum(1);
        // Indexes 1 and 2 are worlds 2 and 3, which can then be announced again when they open.
        // World 1 is left alone, since the map marks it as shown by itself.
        progress->mModeInfo[0].mWorldShowed[1] = 0;
        progress->mModeInfo[0].mWorldShowed[2] = 0;
    }
    else if (progress)
    {
        progress->SetHighLevelNum(30, true, true);
        OpenWorlds();
    }
    ShowChild("gamemode2", false);
}

bool TMainMenu::OnKeyDown(signed char key, unsigned)
{
    if (!IsCheatMode())
        return true;
    switch (key)
    {
    case 'O':
        if (TUserData* progress = TUserData::GetInstance())
            progress->SetHighLevelNum(50, true, true);
        // Outside the condition above, which covers a single statement; OpenWorlds makes its own
        // check for the progress.
        OpenWorlds();
        ShowChild("gamemode2", false);
        PlayCheatSound();
        break;
    case 'S':
        ShowCutscene(-1);
        PlayCheatSound();
        break;
    // The cast gives the argument the type that %d expects, since a variadic call does not convert
    // it to suit the format.
    case 'Z': RunWithMenu(str::getFormatted(kMinigame, int(TUtils::kPartFlipThePlate))); break;
    case 'X': RunWithMenu(str::getFormatted(kMinigame, int(TUtils::kPartUpInTheAir))); break;
    case 'C': RunWithMenu(str::getFormatted(kMinigame, int(TUtils::kPartHog))); break;
    case 'V': RunWithMenu(kStacker); break;
    case 'R':
        // CreateScenes would delete the old scenes as well, but only after the reload; freeing
        // them first means none is held while the configuration is replaced. The start scene then
        // plays again from its beginning, with the buttons disabled until it ends.
        DeleteTextures();
        if (TResourceManager* resources = TResourceManager::GetInstance())
            resources->ReloadConfig();
        CreateScenes();
        break;
    case 'T':
        if (TUserData* progress = TUserData::GetInstance())
            progress->EarnAllMedals();
        break;
    default: break;
    }
    return true;
}
