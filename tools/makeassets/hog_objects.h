// The hidden objects' pictures: each kind its own outline and colours, drawn with a dark ink edge
// so it reads against the busy scenes (an object is 64 to 100 pixels across).
#pragma once

#include <string>
#include <vector>

namespace makeassets {

class TCanvas;

struct THogObjectKind
{
    const char* kind; // the picture's file name: "minigame_hog/objects/<kind>"
    int width;
    int height;
    void (*paint)(TCanvas& canvas);
};

// Every kind of hidden object the scenes use.
const std::vector<THogObjectKind>& HogObjectKinds();

// Writes every kind's picture into the folder.
bool HogObjects(const std::string& folder);

} // namespace makeassets
