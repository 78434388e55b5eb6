/*
 * Runs one shop list button from its file data to its looks and input. Init loads textures, price
 * and offsets and creates the two texts, which the constructor then hangs under the root sprite.
 * For input, HitTest sets the hover flag that MouseDown and MouseUp rely on, and Update turns the
 * flags into a state, a sound and the look of the linked room object. SetState does the visible
 * switch and also keeps the disabled flag.
 */
#include "shop/shopbutton.h"

#include "ox/textgraphic.h"
#include "shop/roomlooks.h"
#include "shop/shopfile.h"
#include "shop/shopobject.h"
#include "shop/upgrades.h"
#include "toolkit/fxsupport.h"
#include "toolkit/localstring.h"
#include "toolkit/spriteholder.h"
#include "toolkit/spritetext.h"
#include "toolkit/xmlattributes.h"

using namespace VT51;
using namespace xmlattr;

namespace {

constexpr int kRootLayer = 10;
constexpr int kListLayer = 1100;
constexpr int kIconLayer = 1;
constexpr int kPriceLayer = 2;
constexpr int kNewMarkLayer = 4;
// A negative layer puts a child under its parent's frame, which is how the new mark is hidden.
constexpr int kBeneathFrame = -1;
constexpr unsigned kTextFlags = kHAlignCenter | kVAlignCenter; // 5
constexpr const char* kFont = "fonts/arial.mvec";
constexpr unsigned kPriceSize = 19;
constexpr unsigned kNewMarkSize = 14;
constexpr const char* kPriceFormat = "<b><outline color='000000' size='1'>%d</b>";
// The hovered look sits one pixel left and two up, as if lifted.
const TVec2 kHoverLift(-1.0f, -2.0f);

// Indexed by eState, so the order must stay normal, hovered, pressed, disabled.
constexpr const char* kFrames[TSHShopButton::kStateCount] = {"ui/buttons/shop_frame", "ui/buttons/shop_frame_a",
                                                             "ui/buttons/shop_frame_p", "ui/buttons/shop_frame_dis"};
constexpr const char* kDecorFrames[TSHShopButton::kStateCount] = {
    "ui/buttons/shop_frame_dec", "ui/buttons/shop_frame_dec_a", "ui/buttons/shop_frame_dec_p",
    "ui/buttons/shop_frame_dis"};

// Turns a centre into a pixel box, dropping fractions: centre (100, 50) with 60 by 60 gives left
// 70, top 20, right 130, bottom 80.
TRect CentredBox(const TVec2& centre, int width, int height)
{
    const int left = int(centre.x - float(width) * 0.5f);
    const int top = int(centre.y - float(height) * 0.5f);
    return TRect(left, top, left + width, top + height);
}

std::shared_ptr<TSpriteText> MakeText(const str& text, unsigned size, const TColor& color)
{
    auto sprite = TSpriteText::Create(0);
    sprite->mTextGraphic = TSpriteText::NewGraphic(text, 60u, 60u, kTextFlags, str(kFont), size, color);
    return sprite;
}

} // namespace

bool TSHShopButton::IsDecorative(int id)
{
    // Ids 25 to 37 fall between the two ranges and get the ordinary frames.
    return id == 9 || (id >= 13 && id <= 24) || (id >= 38 && id <= 46);
}

TSHShopButton::TSHShopButton(int id, bool isNew) : mId(id), mNew(isNew)
{
    mRoot = TSprite::Create(kRootLayer);
    mIcon = TSprite::Create(kIconLayer);
    // Init must come before the AddChild calls below because it creates mPriceText and mNewMark.
    Init();
    mRoot->AddChild(mIcon);
    mRoot->AddChild(mPriceText);
    mRoot->AddChild(mNewMark);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->AddChild(mRoot);
    // Has to follow Init, which puts the new mark on its visible layer.
    if (!mNew)
        mNewMark->SetLayer(kBeneathFrame);
    // mState is still kUnset here, so this counts as a change and sets the first textures.
    SetState(kNormal);
}

TSHShopButton::~TSHShopButton()
{
    fx::RemoveFromOverlay(mRoot);
}

void TSHShopButton::Init()
{
    // Guards the icon tables: an id outside 0 to kCount - 1 gets empty names instead of an index
    // past the end.
    const bool known = mId >= 0 && mId < TSHUpgrades::kCount;
    for (int state = 0; state < kStateCount; ++state)
        mIconTextures[state] = fx::Texture(
            known ? (state == kDisabled ? TSHUpgrades::msIconDisTextures[mId] : TSHUpgrades::msIconTextures[mId])
                  : str());
    mIconTexture = known ? TSHUpgrades::msIconTextures[mId] : str();

    const TiXmlElement* shop = shop_file::ShopElement("shop button");
    const TiXmlElement* element = shop_file::UpgradeElement(mId, "shop button");
    mHasElement = element != nullptr;
    mTouchArea.Load(ChildElement(shop, "button_bbox"));
    mPrice = AttributeInt(element, "cost");
    mDescription = LocalString(AttributeText(element, "hint_label"));
    mIconOffset = TVec2(AttributeFloat(shop, "button_icon_off_x"), AttributeFloat(shop, "button_icon_off_y"));
    mPriceOffset = TVec2(AttributeFloat(shop, "button_cost_off_x"), AttributeFloat(shop, "button_cost_off_y"));
    mNewOffset = TVec2(AttributeFloat(shop, "button_new_off_x"), AttributeFloat(shop, "button_new_off_y"));

    const char* const* frames = IsDecorative() ? kDecorFrames : kFrames;
    for (int state = 0; state < kStateCount; ++state)
        mFrameTextures[state] = fx::Texture(str(frames[state]));

    const TColor bright(1.0f, 1.0f, 0.0f, 1.0f);
    mPriceColors[kNormal] = mPriceColors[kHovered] = mPriceColors[kPressed] = bright;
    mPriceColors[kDisabled] = TColor(0.5f, 0.5f, 0.5f, 1.0f);

    mPriceText = MakeText(str::getFormatted(kPriceFormat, mPrice), kPriceSize, mPriceColors[kNormal]);
    mNewMark = MakeText(LocalString(str("new_upgrade_mark")), kNewMarkSize, mPriceColors[kNormal]);
    mIcon->SetLayer(kIconLayer);
    mPriceText->SetLayer(kPriceLayer);
    mNewMark->SetLayer(kNewMarkLayer);
    room_looks::MoveTo(*mIcon, mIconOffset);
    // Replaces the layer the root was created with and asks the holder to sort again.
    SetLayer(kListLayer);
}

void TSHShopButton::SetState(int state)
{
    // Also turns away kUnset, which has no entry in the texture and colour arrays.
    if (state < kNormal || state > kDisabled)
        return;
    if (state != mState)
    {
        mState = state;
        mRoot->SetTexture(mFrameTextures[state]);
        mIcon->SetTexture(mIconTextures[state]);
        mPriceText->SetColor(mPriceColors[state]);
        const bool lifted = state == kHovered;
        room_looks::MoveTo(*mIcon, lifted ? mIconOffset + kHoverLift : mIconOffset);
        // The texts are placed by boxes built from the button's position, so they need the lift
        // separately from the icon; the frame itself stays put.
        SetItemsPosition(lifted ? mPosition + kHoverLift : mPosition);
    }
    // Hovered and pressed leave the flag alone, so a disabled button that was hovered goes back to
    // its disabled look when the pointer leaves.
    if (state == kDisabled)
        mDisabled = true;
    else if (state == kNormal)
        mDisabled = false;
}

void TSHShopButton::Update(float)
{
    // The press is checked first because a pressed button is also hovered. The click sound plays
    // once, on entering the state, and the room object keeps the look it had.
    if (mPressed)
    {
        if (mState != kPressed)
        {
            fx::PlaySound("audio/sfx/shop/click_upg_button");
            SetState(kPressed);
        }
        return;
    }
    if (mHovered)
    {
        // Coming back from pressed is silent, so the hover sound plays when the pointer arrives
        // and not after a click.
        if (mState != kHovered && mState != kPressed)
            fx::PlaySound("audio/sfx/shop/activate_upg_button");
        SetState(kHovered);
        if (mShopObject)
            mShopObject->SetState(1);
        return;
    }
    // The room shows what was bought: an upgrade the player cannot buy yet keeps its base look
    // there, as an affordable one does until its button is pointed at.
    SetState(mDisabled ? kDisabled : kNormal);
    if (mShopObject)
        mShopObject->SetState(0);
}

bool TSHShopButton::HitTest(const TPoint& point)
{
    mHovered = false;
    // The polygon is relative to the button: a point at (130, 90) on a button at (100, 50) is
    // tested as (30, 40). The hover lift is not part of mPosition, so the touch area does not
    // shift with it.
    if (mRoot->IsVisible())
        mHovered = math::PointInPolygon(TVec2(float(point.x), float(point.y)) - mPosition, mTouchArea);
    // Dragging off the button cancels the press, so a release after coming back does not count as
    // a click.
    if (!mHovered)
        mPressed = false;
    return mHovered;
}

bool TSHShopButton::MouseDown()
{
    // Relies on the hover flag from the last HitTest, which must therefore run first for the same
    // pointer position.
    mPressed = mHovered && !mDisabled;
    return mPressed;
}

bool TSHShopButton::MouseUp()
{
    // Read before the press is cleared; true means a full click on this button.
    const bool released = mHovered && mPressed;
    mPressed = false;
    return released;
}

void TSHShopButton::SetPosition(const TVec2& position)
{
    mPosition = position;
    room_looks::MoveTo(*mRoot, position);
    SetItemsPosition(position);
}

void TSHShopButton::SetItemsPosition(const TVec2& position)
{
    mPriceText->mBox = CentredBox(position + mPriceOffset, mTextWidth, mTextHeight);
    mNewMark->mBox = CentredBox(position + mNewOffset, mTextWidth, mTextHeight);
}

void TSHShopButton::SetLayer(int layer)
{
    mRoot->SetLayer(layer);
    if (TSpriteHolder* holder = TSpriteHolder::GetInstance())
        holder->SetResort();
}

void TSHShopButton::HideNewMark()
{
    mNewMark->SetLayer(kBeneathFrame);
}

void TSHShopButton::SetPrice(int price)
{
    // Skips building a new text graphic when the label would stay the same.
    if (price == mPrice)
        return;
    mPrice = price;
    // The new graphic takes the current state's colour, since SetState recolours only on a change;
    // kUnset falls back to the normal colour because it lies past the array.
    mPriceText->mTextGraphic =
        TSpriteText::NewGraphic(str::getFormatted(kPriceFormat, mPrice), 60u, 60u, kTextFlags, str(kFont), kPriceSize,
                                mPriceColors[mState < kStateCount ? mState : kNormal]);
}

void TSHShopButton::SetFrameVisible(bool visible)
{
    // HitTest checks this visibility, so a hidden button also stops hovering and drops its press
    // at the next test.
    mRoot->SetVisible(visible);
}
