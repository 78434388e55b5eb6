/*
 * Makes the four comic folders first, then draws the comics in order, stopping at the first
 * failure.
 */
#include "comics_pack.h"

#include <filesystem>

#include "comic_pages.h"

namespace makeassets {

bool ComicsPack()
{
    for (const char* folder : {"comics/comic1", "comics/comic2", "comics/comic3", "comics/comic_final"})
        std::filesystem::create_directories(folder);
    return Comic1Pages() && Comic2Pages() && Comic3Pages() && ComicFinalPages();
}

} // namespace makeassets
