#include "restaurant/play/room.h"

#include "ox/effect.h"
#include "ox/oxos.h"
#include "ox/textgraphic.h"
#include "ox/xml.h"
#include "progress/userdata.h"
#include "restaurant/kitchen/xmlattributes.h"
#include "restaurant/play/panelsupport.h"
#include "toolkit/fxsupport.h"
#include "toolkit/resourcemanager.h"
#include "toolkit/rollercoaster.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"
#include "toolkit/storage.h"

using namespace VT51;

namespace {

constexpr const char* kInteriorFile = "config/{world}/interior.xml";
constexpr const char* kBlinkCurves = "config/curves/fx_item_blink.xml";
constexpr const char* kSignOn = "restaurants/{world}/interior/dish_of_the_day_on";
constexpr const char* kSignOff = "restaurants/{world}/interior/dish_of_the_day_off";

constexpr int kHighlightLayer = 1;
constexpr float kHighlightAlpha = 0.5f;

// The closed text: a 100 x 50 layout drawn in a box 120 x 40 around its position. Its colour
// draws nothing by itself: the string's own font tag colours it.
constexpr unsigned kClosedTextWidth = 100, kClosedTextHeight = 50;
constexpr unsigned kClosedTextLayout = 5;
constexpr unsigned kClosedTextLineHeight = 20;
constexpr int kClosedTextHalfWidth = 60, kClosedTextHalfHeight = 20;

// The guest tables show from more than 0, 2 and 4 seats.
constexpr int kSeatsBeforeTable[] = {0, 2, 4};

const TLevelData* Record()
{
    const TUserData* progress = TUserData::GetInstance();
    return progress ? &progress->mLevelData : nullptr;
}

int Upgrade(int TLevelData::* upgrade)
{
    const TLevelData* record = Record();
    return record ? record->*upgrade : 0;
}

TSpritePtr Piece(const char* image)
{
    TSpritePtr sprite = TSprite::Create(0);
    if (image)
        sprite->SetTexture(fx::Texture(image));
    return sprite;
}

// The image of an upgrade shown at levels 1 and 2, or null at any other level.
const char* ImageAt(int level, const char* first, const char* second)
{
    return level == 1 ? first : level == 2 ? second : nullptr;
}

// Places the sprite by the child of that name (the element itself for an empty name); without
// the child the sprite keeps its placement.
void SetParams(const TiXmlElement* interior, const char* name, TSprite& sprite)
{
    const TiXmlElement* child = (name && *name) ? (interior ? interior->FirstChildElement(name) : nullptr) : interior;
    if (!child)
        return;
    const TVec2 position(kitchen::AttributeFloat(child, "pos_x"), kitchen::AttributeFloat(child, "pos_y"));
    sprite.mDrawSpec = TDrawSpec(position, 1.0f, 1.0f, 0);
    sprite.SetLayer(kitchen::AttributeInt(child, "layer"), true);
}

int SeatCount()
{
    const TUserData* progress = TUserData::GetInstance();
    const TiXmlElement* level = progress ? progress->mLevelElement : nullptr;
    const TiXmlElement* places = level ? level->FirstChildElement("places") : nullptr;
    if (!places)
    {
        oxWriteDbg("TLRRoom01: the level has no \"places\": no guest tables");
        return 0;
    }
    int seats = 0;
    for (const TiXmlElement* seat = places->FirstChildElement(); seat; seat = seat->NextSiblingElement())
        ++seats;
    return seats;
}

TSpriteHolder* Overlay()
{
    return TSpriteHolder::GetInstance();
}

} // namespace

TLRRoom01::TLRRoom01()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    mBlink.reset(resources ? resources->GetBezierUnion(kBlinkCurves)
                           : new TBezierFunctionUnion(static_cast<const TBezierFunctionSet*>(nullptr)));
    mBlink->Start(false);
    Init();
    UpdateDishOfTheDay();
    if (TSpriteHolder* overlay = Overlay())
    {
        ForEachOverlaySprite([overlay](const TSpritePtr& sprite) { overlay->AddChild(sprite); });
        overlay->SetResort();
    }
    new TEnvRollercoaster(); // the scenery pool owns it
}

TLRRoom01::~TLRRoom01()
{
    TStorage<TEnvObject>::DestroyAll();
    ForEachOverlaySprite([](const TSpritePtr& sprite) { fx::RemoveFromOverlay(sprite); });
}

template <class Visit>
void TLRRoom01::ForEachOverlaySprite(Visit visit)
{
    for (const TSpritePtr* sprite : {&mFloor, &mWall, &mRightKitchenTable, &mLeftKitchenTable, &mCounter, &mKitchenFloor,
                                     &mFloorDecor, &mDecors[0], &mDecors[1], &mDecors[2], &mClosedSign})
        visit(*sprite);
    visit(std::static_pointer_cast<TSprite>(mClosedText));
    for (const TSpritePtr* sprite : {&mFoodHolderTables[0], &mFoodHolderTables[1], &mGuestTables[0], &mGuestTables[1],
                                     &mGuestTables[2], &mGreenBin, &mDishOfTheDay, &mTrashbinCover, &mCentreTable,
                                     &mFreshBox})
        visit(*sprite);
}

void TLRRoom01::Init()
{
    TResourceManager* resources = TResourceManager::GetInstance();
    const TiXmlDocument* file = resources ? resources->GetXml(kInteriorFile) : nullptr;
    const TiXmlElement* interior = file ? file->FirstChildElement("interior") : nullptr;
    if (!interior)
        oxWriteDbg("TLRRoom01: no config/{world}/interior.xml with an \"interior\" root: every piece at (0, 0)");
    BuildFixedPieces(interior);
    BuildUpgrades(interior);
    BuildGuestTables(interior);
    BuildClosedText(interior);
}

void TLRRoom01::BuildFixedPieces(const TiXmlElement* interior)
{
    const str wall = str::getFormatted("restaurants/{world}/interior/wall0%d", Upgrade(&TLevelData::mUpgWall) + 1);
    mWall = Piece(wall.get_utf8());
    SetParams(interior, "wall", *mWall);
    const str floor = str::getFormatted("restaurants/{world}/interior/floor0%d", Upgrade(&TLevelData::mUpgFloor) + 1);
    mFloor = Piece(floor.get_utf8());
    SetParams(interior, "floor", *mFloor);
    mGreenBin = Piece("restaurants/{world}/interior/greenbin01");
    SetParams(interior, "greenbin", *mGreenBin);
    mTrashbinCover = Piece("restaurants/{world}/interior/trashbin_over");
    SetParams(interior, "trashbin_over", *mTrashbinCover);

    // Both pictures are looked up once: the sign switches between them every frame.
    mSignOn = fx::Texture(kSignOn);
    mSignOff = fx::Texture(kSignOff);
    mDishOfTheDay = Piece(kSignOn);
    SetParams(interior, "dish_of_the_day_on", *mDishOfTheDay);
    mDishOfTheDayHighlight = TSprite::Create(kHighlightLayer, mSignOn);
    mDishOfTheDayHighlight->mDrawSpec.mAlpha = kHighlightAlpha;
    mDishOfTheDayHighlight->mDrawSpec.mBlendMode = TEffect::kBlendAdditiveAlpha;
    mDishOfTheDayHighlight->SetVisible(false);
    mDishOfTheDay->AddChild(mDishOfTheDayHighlight);

    mRightKitchenTable = Piece("restaurants/{world}/interior/right_table_raw");
    SetParams(interior, "right_table_raw01", *mRightKitchenTable);
    mLeftKitchenTable = Piece("restaurants/{world}/interior/left_table_raw");
    SetParams(interior, "left_table_raw01", *mLeftKitchenTable);
    mClosedSign = Piece("restaurants/{world}/interior/closed_rest");
    SetParams(interior, "closed_rest", *mClosedSign);
    mClosedSign->SetVisible(false);
    mCounter = Piece("restaurants/{world}/interior/counter1");
    SetParams(interior, "counter1", *mCounter);
}

void TLRRoom01::BuildUpgrades(const TiXmlElement* interior)
{
    mKitchenFloor = Piece(ImageAt(Upgrade(&TLevelData::mUpgFloorKitchen), "restaurants/{world}/interior/floor_kitchen01",
                                  "restaurants/{world}/interior/floor_kitchen02"));
    SetParams(interior, "floor_kitchen", *mKitchenFloor);

    // A decor is placed by the element of the picture it shows; without a picture it reads none.
    struct sDecor
    {
        int TLevelData::* upgrade;
        const char* elements[2];
        const char* images[2];
    };
    static constexpr sDecor kDecorPieces[kDecors] = {
        {&TLevelData::mUpgInterior01,
         {"interior01_1", "interior01_2"},
         {"restaurants/{world}/interior/decor101", "restaurants/{world}/interior/decor102"}},
        {&TLevelData::mUpgInterior02,
         {"interior02_1", "interior02_2"},
         {"restaurants/{world}/interior/decor201", "restaurants/{world}/interior/decor202"}},
        {&TLevelData::mUpgInterior03,
         {"interior03_1", "interior03_2"},
         {"restaurants/{world}/interior/decor301", "restaurants/{world}/interior/decor302"}},
    };
    for (int i = 0; i < kDecors; ++i)
    {
        const sDecor& decor = kDecorPieces[i];
        const int level = Upgrade(decor.upgrade);
        mDecors[i] = Piece(ImageAt(level, decor.images[0], decor.images[1]));
        if (const char* element = ImageAt(level, decor.elements[0], decor.elements[1]))
            SetParams(interior, element, *mDecors[i]);
    }

    mFloorDecor = Piece(ImageAt(Upgrade(&TLevelData::mUpgFloorDecor), "restaurants/{world}/interior/floor_decor01",
                                "restaurants/{world}/interior/floor_decor02"));
    SetParams(interior, "floor_decor", *mFloorDecor);

    const int heater = Upgrade(&TLevelData::mUpgHeater);
    mFoodHolderTables[0] = Piece(heater >= 1 ? "restaurants/{world}/objects/food_holder_st/food_holder01" : nullptr);
    SetParams(interior, "food_holder_table01", *mFoodHolderTables[0]);
    mFoodHolderTables[1] = Piece(heater >= 2 ? "restaurants/{world}/objects/food_holder_st/food_holder02" : nullptr);
    SetParams(interior, "food_holder_table02", *mFoodHolderTables[1]);

    const bool wide = Upgrade(&TLevelData::mUpgVegetPlace) != 0;
    mCentreTable = Piece(wide ? "restaurants/{world}/interior/center_table_w2" : "restaurants/{world}/interior/center_table_w1");
    SetParams(interior, wide ? "center_table_w2" : "center_table_w1", *mCentreTable);

    mFreshBox = Piece(Upgrade(&TLevelData::mUpgMcFreshBox) == 1 ? "restaurants/{world}/interior/fresh_box" : nullptr);
    SetParams(interior, "mc_heart_keep", *mFreshBox);
}

void TLRRoom01::BuildGuestTables(const TiXmlElement* interior)
{
    static constexpr const char* kElements[kGuestTables] = {"customer_table01", "customer_table02", "customer_table03"};
    const int seats = SeatCount();
    for (int i = 0; i < kGuestTables; ++i)
    {
        mGuestTables[i] = Piece(seats > kSeatsBeforeTable[i] ? "restaurants/{world}/chairs/table01" : nullptr);
        SetParams(interior, kElements[i], *mGuestTables[i]);
    }
}

void TLRRoom01::BuildClosedText(const TiXmlElement* interior)
{
    const TiXmlElement* element = interior ? interior->FirstChildElement("closed_rest_text") : nullptr;
    mClosedText = TSpriteText::Create(kitchen::AttributeInt(element, "layer"));
    mClosedText->mTextGraphic =
        std::make_unique<TTextGraphic>(play::Label("closed_rest"), kClosedTextWidth, kClosedTextHeight, kClosedTextLayout,
                                       "fonts/arial.mvec", kClosedTextLineHeight, TColor(0.0f, 0.0f, 0.0f, 0.0f));
    const int x = int(kitchen::AttributeFloat(element, "pos_x"));
    const int y = int(kitchen::AttributeFloat(element, "pos_y"));
    mClosedText->mBox = TRect(x - kClosedTextHalfWidth, y - kClosedTextHalfHeight, x + kClosedTextHalfWidth,
                              y + kClosedTextHalfHeight);
    mClosedText->mDrawSpec.mAlpha = 1.0f;
    mClosedText->SetVisible(false);
}

void TLRRoom01::UpdateDishOfTheDay()
{
    const TLevelData* record = Record();
    const bool portionsLeft = record && record->mDishDay1Count != 0;
    const TTexturePtr& picture = portionsLeft ? mSignOn : mSignOff;
    if (mDishOfTheDay->GetTexture() != picture)
        mDishOfTheDay->SetTexture(picture);
}

void TLRRoom01::HighLight(bool on)
{
    const TLevelData* record = Record();
    if (on && !IsHighLighted() && record && record->mDishDay1Count != 0)
        mBlink->Start(false);
    mDishOfTheDayHighlight->SetVisible(on);
    TLRObject::HighLight(on);
}

void TLRRoom01::Update(float seconds)
{
    const TUserData* progress = TUserData::GetInstance();
    if (progress && progress->GetLevelTime() <= 0.0f)
    {
        mClosedSign->SetVisible(true);
        mClosedText->SetVisible(true);
    }
    if (IsHighLighted())
    {
        static const str sAlpha("alpha"); // read every frame: made once
        mBlink->Advance(seconds);
        mDishOfTheDayHighlight->mDrawSpec.mAlpha = mBlink->getValue(sAlpha, 0.0f);
        if (mBlink->IsComplete())
            mBlink->Start(false);
    }
    TEnvObject::Process(seconds);
    UpdateDishOfTheDay();
}
