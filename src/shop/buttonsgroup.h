// TSHButtonsGroup: one entry of the shop's list: a lead button and, for a decoration choice, two
// variant buttons that fan out around the lead while the entry is touched (a decoration lead is
// only a header: it is never bought itself). The variants hide 0.7 s after the entry's last hit.
#pragma once

#include <memory>
#include <vector>

#include "ox/rect.h"
#include "ox/vectors.h"

class TSHShopButton;

class TSHButtonsGroup
{
public:
    static constexpr float kVariantShowTime = 0.7f;

    // Reads the variants' spacing and vertical offset from the shop file.
    TSHButtonsGroup();
    virtual ~TSHButtonsGroup();
    TSHButtonsGroup(const TSHButtonsGroup&) = delete;
    TSHButtonsGroup& operator=(const TSHButtonsGroup&) = delete;

    void Init();
    // Takes the button: as the lead (replacing a previous one) or as a hidden variant. Null is
    // ignored.
    void AddButton(std::unique_ptr<TSHShopButton> button, bool lead);
    void SetState(unsigned state);
    // Each button, the lead and every variant, disabled when its own price is above the cash.
    void DisableAbove(unsigned cash);
    // Each button enabled when its own price is within the cash, disabled otherwise.
    void EnableWithin(unsigned cash);

    // The lead's press, else the first variant's.
    bool MouseDown();
    // A completed press of a variant, or of the lead when the entry has no variants; that button
    // is then the released button until the next MouseUp.
    bool MouseUp();
    TSHShopButton* GetReleasedButton() const { return mReleased; }
    // The lead or a shown variant under the point becomes the hit button; a hit shows the
    // variants for another 0.7 s.
    bool HitTest(const VT51::TPoint& point);
    void Update(float dt);
    // The lead at the point, the variants centred under it by the variant offset.
    void SetPosition(const VT51::TVec2& position);
    TSHShopButton* GetButtonByUpgradeId(int id) const;
    void Show();
    void Hide();
    // The variants hide at the next update unless the entry is hit again.
    void ClearVariantTimer() { mVariantTimer = 0.0f; }

    TSHShopButton* GetLead() const { return mLead.get(); }
    TSHShopButton* GetHitButton() const { return mHitButton; }
    const std::vector<std::unique_ptr<TSHShopButton>>& GetVariants() const { return mVariants; }
    // A decoration choice: a lead that is only the header of its variants.
    bool HasVariants() const { return !mVariants.empty(); }
    bool IsHeader(const TSHShopButton* button) const { return button == mLead.get() && HasVariants(); }
    float GetVariantTimer() const { return mVariantTimer; }

private:
    template <class TFunction>
    void ForEachButton(TFunction function)
    {
        if (mLead)
            function(*mLead);
        for (auto& variant : mVariants)
            function(*variant);
    }

    VT51::TVec2 mVariantOffset;
    std::unique_ptr<TSHShopButton> mLead;
    std::vector<std::unique_ptr<TSHShopButton>> mVariants;
    TSHShopButton* mHitButton = nullptr;
    TSHShopButton* mReleased = nullptr;
    float mVariantTimer = 0.0f;
};
