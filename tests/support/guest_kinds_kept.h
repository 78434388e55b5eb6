// One guest of each kind, made and kept while the object lives, so that every kind's pictures stay
// loaded. A guest kind's pictures are loaded when the first guest of the kind is made and freed
// with the last one: a test that seats each kind at each seat in turn, the new guest replacing the
// one seated before, would otherwise load a kind's pictures again for every seat of every level it
// builds (most of such a test's time, under the sanitizers).
//
//   const TGuestKindsKept<TLRCustomer> kept(TLRCustomer::kKindFemaleCelebrity + 1);
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

class TGuestPictures;

namespace VT51::Testing {

template <class TGuest>
class TGuestKindsKept
{
public:
    explicit TGuestKindsKept(int kinds)
    {
        for (int kind = 0; kind < kinds; ++kind)
        {
            auto guest = std::make_unique<TGuest>();
            guest->SetCustomerType(kind);
            guest->Init();
            mGuests.push_back(std::move(guest));
        }
    }

private:
    std::vector<std::unique_ptr<TGuest>> mGuests;
};

// The picture tables of the guest kinds a test has seated, kept until Clear (which must come
// before the resource manager that made them goes): a test that seats and clears guest after
// guest then reads each kind's pictures once, without keeping any guest.
class TGuestPicturesKept
{
public:
    void Keep(const std::shared_ptr<const TGuestPictures>& table)
    {
        if (table && std::find(mTables.begin(), mTables.end(), table) == mTables.end())
            mTables.push_back(table);
    }
    void Clear() { mTables.clear(); }

private:
    std::vector<std::shared_ptr<const TGuestPictures>> mTables;
};

} // namespace VT51::Testing
