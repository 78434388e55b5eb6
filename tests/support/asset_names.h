// What the game's own asset folder holds, for tests that check that every resource a world's
// files name is there: the folder, a file's text, the resource names a text holds, and the file a
// resource name stands for.
//
//   for (const std::string& name : Testing::NamedResources(Testing::ReadText(file)))
//       EXPECT_FALSE(Testing::ResolveAsset(name, "pirate_ship").empty()) << name;
#pragma once

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace VT51::Testing {

// The source tree the checks read: this one, or the tree that the environment variable
// OX_TEST_ASSET_TREE names (a checkout of another state of the game, such as a trial merge).
std::filesystem::path SourceTree();

// The source tree's "assets" folder.
std::filesystem::path AssetsFolder();

// The whole file; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

// The name with every "{world}" replaced by the world's folder name (as the resource manager
// does for the current world).
std::string InWorld(std::string name, const std::string& world);

// The file under the asset folder a resource name stands for in that world: the name itself, a
// picture, an animation's sequence file, a curve file or a sound; empty when there is none.
std::filesystem::path ResolveAsset(const std::string& name, const std::string& world);

// Every resource path in a text: a word under one of the asset folders that pictures, sounds and
// curves live in, in quotes, after "=" or standing alone (scenery ini files write values bare).
std::set<std::string> NamedResources(const std::string& text);

// The first capture of every match of the pattern in the text.
std::set<std::string> Captures(const std::string& text, const std::regex& pattern);

// The labels the platform's string table has no text for (all of them when it has no table).
std::vector<std::string> LabelsWithoutText(const std::set<std::string>& labels);

// A PNG picture's width and height, from its header; 0 x 0 when it cannot be read.
struct TPictureSize
{
    int width = 0, height = 0;
};
TPictureSize PngSize(const std::filesystem::path& file);

} // namespace VT51::Testing
