// An asset folder seen through a folder of links that leaves some files out: while the mirror
// lives, the working folder is the one that holds it as "assets/", so a launch finds the game's
// assets without those files and takes their documented fallbacks. Links, not copies: making one
// costs a few milliseconds and nothing of the pack is written. (A launch moves the working folder
// to the one above the asset folder, so the bench names the asset folder it started in.)
//
//   TAssetMirror without(assets, {"scripts/picturelists.lua"}); // the pictures load on their own
//   TGameSession game;
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace game_bench {

class TAssetMirror
{
public:
    // Each left-out path is relative to the asset folder ("scripts/x.lua").
    TAssetMirror(const std::filesystem::path& assets, const std::vector<std::string>& leftOut)
        : mWorkingFolder(std::filesystem::current_path()),
          mPath(std::filesystem::temp_directory_path() / ("ox-bench-assets-" + std::to_string(::getpid())))
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
        Mirror(assets, mPath / "assets", "", leftOut);
        std::filesystem::current_path(mPath);
    }
    ~TAssetMirror()
    {
        std::error_code ignored;
        std::filesystem::current_path(mWorkingFolder, ignored);
        std::filesystem::remove_all(mPath, ignored); // removes the links, never what they name
    }
    TAssetMirror(const TAssetMirror&) = delete;
    TAssetMirror& operator=(const TAssetMirror&) = delete;

private:
    // Links each entry of the source folder into the target, except the left-out files; a
    // folder that holds one of them is made for real and mirrored in turn.
    static void Mirror(const std::filesystem::path& source, const std::filesystem::path& target,
                       const std::string& relative, const std::vector<std::string>& leftOut)
    {
        std::filesystem::create_directories(target);
        for (const auto& entry : std::filesystem::directory_iterator(source))
        {
            const std::string name = relative + entry.path().filename().string();
            if (std::find(leftOut.begin(), leftOut.end(), name) != leftOut.end())
                continue;
            const bool holdsLeftOut = std::any_of(leftOut.begin(), leftOut.end(), [&](const std::string& path) {
                return path.compare(0, name.size() + 1, name + "/") == 0;
            });
            if (holdsLeftOut)
                Mirror(entry.path(), target / entry.path().filename(), name + "/", leftOut);
            else
                std::filesystem::create_symlink(entry.path(), target / entry.path().filename());
        }
    }

    std::filesystem::path mWorkingFolder; // the one before
    std::filesystem::path mPath;
};

} // namespace game_bench
