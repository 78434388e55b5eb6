// Where the program's files live on Linux.
//
// Data folders (behind the logical names "user:", "common:" and "desktop:"):
//   root    = $XDG_DATA_HOME, or ~/.local/share when it is unset or not absolute
//   user:   = <root>/<game>/user     the player's own files (preferences, progress, metrics)
//   common: = <root>/<game>/common   files shared by every profile of this game
//   desktop:= $XDG_DESKTOP_DIR, else ~/Desktop when it exists, else the home folder
// <game> is the game's name (the configuration value "gamename"), "vellop" when none is set.
// The user and common folders are siblings so that scanning one never lists the other.
// Pointing XDG_DATA_HOME elsewhere moves all of them (tests use a temporary folder).
//
// Resource folder: the working folder the program starts in; its asset folder ("assets/", or the
// folder the program was given, resource_folder.h) holds the application's assets, and the
// start-up scan and "::assets/..." paths are relative to it.
#pragma once

#include "ox/str.h"

#include <string>

namespace VT51 {

struct TDataFolders
{
    str user;
    str common;
    str desktop;
};

// The root of the per-user data folders (not created here).
str oxGetDataRoot();

// The three data folders for a game (an empty name means "vellop"). The user and common
// folders are created with mode 0755 when missing; the desktop folder is never created.
TDataFolders oxGetUserCommonAndDesktopDirs(const str& gameName);

// The user's preferred localisation as a short lower-case code ("fr" for fr_FR.UTF-8), from
// $LANGUAGE, $LC_ALL, $LC_MESSAGES and $LANG in that order; "en" when none names one.
str oxGetPreferredLocalization();

// Whether the path names an existing folder.
bool IsFolder(const std::string& path);

// Makes the resource folder the working folder: the given folder, or the current working
// folder when empty. Answers the path of its asset folder, or empty (changing nothing) when the
// folder cannot be entered.
str SetWorkingDirToResourcesDir(const str& folder = str());

} // namespace VT51
