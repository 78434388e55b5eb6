// Every upgrade a player can point at in every shop of every world, in both modes, is named by its
// text as the thing the preview draws for it (and the level then draws): its look's picture tells
// what kind of thing it is, each kind has the words that name it, and the text must use one of
// its kind's words and none that names another thing (the dining room's floor and walls may be
// named as places, and a world's own cook where her fresh box or burner is meant).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "progress/userdata.h"
#include "shop/buttonsgroup.h"
#include "shop/preview.h"
#include "shop/preview_frames.h"
#include "shop/shopbutton.h"
#include "shop/shopobject.h"
#include "shop/upgrades.h"
#include "shop/upgradeslist.h"
#include "toolkit/spriteholder.h"

using namespace VT51;

namespace shop_test {
namespace {

struct TKind
{
    const char* name;
    std::vector<std::string> words;
};

// The worlds' wall decorations, first, second and third, by world.
const TKind kDecorations[5][3] = {
    {{"plant", {"plant"}}, {"picture", {"picture", "landscape"}}, {"lamp", {"lamp", "chandelier"}}},
    {{"painting", {"painting"}}, {"paddles", {"paddles"}}, {"clock", {"clock"}}},
    {{"portrait", {"portrait"}}, {"cobweb", {"cobweb"}}, {"clock", {"clock"}}},
    {{"lifebuoy", {"lifebuoy"}}, {"ship's wheel", {"ship's wheel"}}, {"depth gauge", {"depth gauge"}}},
    {{"painting", {"painting"}}, {"paddles", {"paddles"}}, {"clock", {"clock"}}},
};

const TKind kPirateCook = {"cook", {"pirate cook"}};
const TKind kGrandma = {"cook", {"grandma"}};

const TKind& CookOf(int world)
{
    return world == 1 ? kPirateCook : kGrandma;
}

// The kinds a picture's name tells, the more particular names first.
struct TKindByPicture
{
    const char* part;
    TKind kind;
};
const TKindByPicture kKinds[] = {
    {"/ketta/", {"heroine", {"heroine"}}},
    {"/apprentice/", {"apprentice", {"apprentice"}}},
    {"/primus/", {"burner", {"burner"}}},
    {"center_table", {"centre table", {"centre table"}}},
    {"/main_right/", {"stove", {"stove"}}},
    {"/meat_chopper/", {"meat grinder", {"meat grinder"}}},
    {"food_holder", {"heater", {"heater"}}},
    {"fresh_box", {"fresh box", {"fresh box"}}},
    {"/cola_st/", {"cola", {"cola"}}},
    {"/coffee_st/", {"coffee", {"coffee"}}},
    {"/jukebox/", {"jukebox", {"jukebox"}}},
    {"/chili_st/", {"chili", {"chili"}}},
    {"interior/floor_kitchen", {"kitchen floor", {"kitchen"}}},
    {"interior/floor_decor", {"rug", {"rug"}}},
    {"interior/floor", {"floor", {"floor"}}},
    {"interior/wall", {"wall", {"wall"}}},
};
const TKind kFryer = {"fryer", {"fryer"}};
const TKind kStove = {"stove", {"stove"}};
// Words that name where a thing goes, not a thing bought.
const char* const kPlaceWords[] = {"floor", "wall", "kitchen"};

// The kind of thing the picture shows in the world, or null when the table does not know it.
const TKind* KindOf(int world, const std::string& picture)
{
    if (picture.find("/morva/") != std::string::npos || picture.find("/granny") != std::string::npos)
        return &CookOf(world);
    // The pirate ship's left stations are fryers; elsewhere they are stoves.
    if (picture.find("/main_left/") != std::string::npos)
        return world == 1 ? &kFryer : &kStove;
    const size_t decor = picture.find("interior/decor");
    if (decor != std::string::npos)
    {
        const int which = picture[decor + 14] - '1';
        return which >= 0 && which < 3 ? &kDecorations[world - 1][which] : nullptr;
    }
    for (const TKindByPicture& kind : kKinds)
        if (picture.find(kind.part) != std::string::npos)
            return &kind.kind;
    return nullptr;
}

// Every word some kind is named by, in any world.
std::vector<std::string> EveryThingsWords()
{
    std::vector<std::string> words = {"fryer", "stove", "pirate cook", "grandma"};
    for (const auto& world : kDecorations)
        for (const TKind& kind : world)
            words.insert(words.end(), kind.words.begin(), kind.words.end());
    for (const TKindByPicture& kind : kKinds)
        words.insert(words.end(), kind.kind.words.begin(), kind.kind.words.end());
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

// What the player reads: the text without its markup, in small letters.
std::string ShownText(const std::string& markup)
{
    std::string text;
    bool inTag = false;
    for (char c : markup)
    {
        if (c == '<' || c == '>')
            inTag = c == '<';
        else if (!inTag)
            text += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool Names(const std::string& text, const std::string& word)
{
    return text.find(word) != std::string::npos;
}

// The text's faults against the kind: its own words missing, or another thing's words used.
std::string TextFaults(int world, const TKind& kind, const std::string& text)
{
    std::string faults;
    if (std::none_of(kind.words.begin(), kind.words.end(),
                     [&text](const std::string& word) { return Names(text, word); }))
        faults += "does not name the " + std::string(kind.name) + "; ";
    const TKind& cook = CookOf(world);
    for (const std::string& word : EveryThingsWords())
    {
        const auto among = [&word](const std::vector<std::string>& words) {
            return std::find(words.begin(), words.end(), word) != words.end();
        };
        const bool place = std::find(std::begin(kPlaceWords), std::end(kPlaceWords), word) != std::end(kPlaceWords);
        if (Names(text, word) && !among(kind.words) && !among(cook.words) && !place)
            faults += "names a " + word + "; ";
    }
    return faults;
}

// The picture an upgrade under the pointer shows for itself: its look in the room, or, for an
// upgrade without a look there (the helper's time, a decoration's header), its button's icon.
std::string PictureUnderThePointer(const TSHUpgradesList& list, int id)
{
    if (const TSHShopObject* look = list.GetShopObject(id))
        for (const TDrawnThing& thing : DrawnThings())
            if (thing.sprite == look->GetSprite())
                return thing.picture;
    const TSHButtonsGroup* entry = list.FindEntry(id);
    return entry ? entry->GetButtonByUpgradeId(id)->GetIconTexture().get_utf8() : std::string();
}

class UpgradeTexts : public TShopPreviewTest
{
};

// A player who buys the first choice of every entry in every shop: the upgrades that follow a
// purchase (a fryer's speed after the second fryer, safe flames after the last stove step) come
// on offer.
void BuyEveryEntry(TSHUpgradesList& list)
{
    std::vector<int> firstChoices;
    for (int i = 0; i < list.GetEntryCount(); ++i)
    {
        const TSHButtonsGroup& entry = *list.GetEntry(i);
        firstChoices.push_back(entry.HasVariants() ? entry.GetVariants().front()->GetId() : entry.GetLead()->GetId());
    }
    for (int id : firstChoices)
        list.UpdateUpgradesParams(id);
}

TEST_P(UpgradeTexts, EachUpgradesTextNamesTheThingItsLookDraws)
{
    const int world = GetParam();
    TUserData* progress = TUserData::GetInstance();
    for (bool buysEverything : {false, true})
    {
        TLevelData levelBefore;
        for (const TShopVisit& visit : ShopsOf(world))
        {
            SCOPED_TRACE(testing::Message() << (visit.mode == 1 ? "expert" : "story") << " shop before level "
                                            << visit.level << (buysEverything ? ", everything bought" : ""));
            OpenShopBefore(world, visit, levelBefore);
            TLevelData resting;
            {
                std::unique_ptr<TSHLevel> preview = TSHLevel::Create(world);
                ASSERT_NE(nullptr, preview);
                TSHUpgradesList list;
                list.Update(0.0f);
                for (int id : PointableUpgrades(list))
                {
                    Hover(list, id);
                    const std::string picture = PictureUnderThePointer(list, id);
                    const std::string text = ShownText(list.GetUpgradeDescription().get_utf8());
                    const TKind* kind = KindOf(world, picture);
                    if (!kind)
                        ADD_FAILURE() << "upgrade " << TSHUpgrades::msXmlTag[id].get_utf8() << " shows " << picture
                                      << ", a thing of no known kind";
                    else if (const std::string faults = TextFaults(world, *kind, text); !faults.empty())
                        ADD_FAILURE() << "upgrade " << TSHUpgrades::msXmlTag[id].get_utf8() << " shows " << picture
                                      << " and reads \"" << text << "\": it " << faults;
                    list.OnMouseLeave();
                    list.Update(0.0f);
                }
                if (buysEverything)
                    BuyEveryEntry(list);
                resting = progress->mLevelData;
            }
            TSpriteHolder::GetInstance()->RemoveChildren();
            progress->mLevelData = resting;
            levelBefore = BuildLevel(world, nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, UpgradeTexts, ::testing::Values(1, 2, 3, 4, 5), WorldName);

} // namespace
} // namespace shop_test
