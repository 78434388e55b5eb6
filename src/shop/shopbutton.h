// TSHShopButton: one purchasable upgrade step in the shop's list: a frame with the step's icon,
// price and optional new mark, a touch polygon from the shop file, and the hover, press and
// disabled looks, which also light the step's room object. States: 0 normal, 1 hovered,
// 2 pressed, 3 disabled (4 until the constructor's first SetState). A disabled button still
// hovers but never presses. Its sprites live in the sprite holder.
#pragma once

#include <memory>

#include "ox/color.h"
#include "ox/sprite.h"
#include "ox/str.h"
#include "ox/texture.h"
#include "ox/vectors.h"
#include "toolkit/geometry.h"

class TSHShopObject;
class TSpriteText;

class TSHShopButton
{
public:
    enum eState
    {
        kNormal = 0,
        kHovered = 1,
        kPressed = 2,
        kDisabled = 3,
        kUnset = 4,
    };
    static constexpr int kStateCount = 4;

    TSHShopButton(int id, bool isNew);
    virtual ~TSHShopButton();
    TSHShopButton(const TSHShopButton&) = delete;
    TSHShopButton& operator=(const TSHShopButton&) = delete;

    // Reads the button's price, description and offsets from the shop file and takes its looks.
    void Init();
    void SetState(int state);
    void Update(float dt);

    // Hovered when the frame shows and the point lies in the touch polygon; a button no longer
    // hovered is no longer pressed.
    bool HitTest(const VT51::TPoint& point);
    // Pressed when hovered and not disabled.
    bool MouseDown();
    // Hovered and pressed; the press ends.
    bool MouseUp();

    void SetPosition(const VT51::TVec2& position);
    void SetItemsPosition(const VT51::TVec2& position);
    void SetLayer(int layer);
    // The new mark goes beneath the frame.
    void HideNewMark();
    // The price the label shows and the list charges.
    void SetPrice(int price);
    // The frame (and with it icon and texts) shows or hides.
    void SetFrameVisible(bool visible);

    // Decoration steps (floors, walls, interiors and the counters).
    static bool IsDecorative(int id);
    bool IsDecorative() const { return IsDecorative(mId); }

    void SetShopObject(TSHShopObject* object) { mShopObject = object; }
    TSHShopObject* GetShopObject() const { return mShopObject; }
    int GetId() const { return mId; }
    int GetState() const { return mState; }
    bool IsHovered() const { return mHovered; }
    bool IsPressed() const { return mPressed; }
    bool IsDisabled() const { return mDisabled; }
    bool IsNew() const { return mNew; }
    int GetPrice() const { return mPrice; }
    // The shop file has the step's element (without it the step has no price to sell at).
    bool HasElement() const { return mHasElement; }
    const VT51::str& GetDescription() const { return mDescription; }
    const VT51::str& GetIconTexture() const { return mIconTexture; }
    const VT51::TVec2& GetPosition() const { return mPosition; }
    const VT51::TSpritePtr& GetRootSprite() const { return mRoot; }
    const std::shared_ptr<TSpriteText>& GetPriceText() const { return mPriceText; }
    const std::shared_ptr<TSpriteText>& GetNewMark() const { return mNewMark; }

private:
    TSHShopObject* mShopObject = nullptr;
    int mId;
    int mState = kUnset;
    bool mHovered = false;
    bool mPressed = false;
    bool mDisabled = false;
    bool mNew;
    int mPrice = 0;
    bool mHasElement = false;
    VT51::str mDescription;
    VT51::str mIconTexture;
    VT51::TVec2 mPosition;
    VT51::TVec2 mIconOffset;
    VT51::TVec2 mPriceOffset;
    VT51::TVec2 mNewOffset;
    int mTextWidth = 60;
    int mTextHeight = 60;
    VT51::TSpritePtr mRoot;
    VT51::TSpritePtr mIcon;
    std::shared_ptr<TSpriteText> mNewMark;
    std::shared_ptr<TSpriteText> mPriceText;
    VT51::TTexturePtr mFrameTextures[kStateCount];
    VT51::TTexturePtr mIconTextures[kStateCount];
    VT51::TColor mPriceColors[kStateCount];
    TPoly mTouchArea;
};
