// TPSKitchenProcessor: the level's list of cooked parts that open orders still need. Guests and
// car guests add their order when they order and take it out when it is served or dropped; the
// apprentice reads the list to choose what to prepare, the level asks whether a part is listed.
//
// A dish is listed by its parts, not its code: 2021100 (sauce, right 20000, left 1000, plate)
// lists 20000 and 1000; the plate and the sauce are never listed. Drinks 5 and 6 are listed as
// they are; other simple items are not listed. Duplicates stand for one pending part each.
//
//   TPSKitchenProcessor::Create();                       // the level, while it is built
//   TPSKitchenProcessor::GetInstance()->AddOrder(2021100);
//   TPSKitchenProcessor::Destroy();                      // the level's destructor
#pragma once

#include <list>

class TPSKitchenProcessor
{
public:
    // Replaces the instance by a new, empty list (the previous one is deleted).
    static TPSKitchenProcessor* Create();
    static TPSKitchenProcessor* GetInstance() { return mInstance; }
    static void Destroy();

    TPSKitchenProcessor(const TPSKitchenProcessor&) = delete;
    TPSKitchenProcessor& operator=(const TPSKitchenProcessor&) = delete;

    // Appends the parts of an order code, in the order hundred-thousands, ten-thousands,
    // thousands.
    void AddOrder(int code);
    // Takes out one of each part AddOrder appends for the code; a part not listed is skipped.
    void RemoveOrder(int code);
    // Takes out the first entry equal to the code, if any.
    void RemoveItem(int code);
    // Appends every entry in order (the sequence given is not emptied first).
    template <class Codes>
    void DumpOrders(Codes& codes) const
    {
        codes.insert(codes.end(), mOrders.begin(), mOrders.end());
    }
    bool IsInList(int code) const;
    // Whether the open orders need the dish of that order code: every part AddOrder would list
    // for it is listed (a code that lists nothing is never needed).
    bool NeedsDish(int code) const;

    static TPSKitchenProcessor* mInstance;

private:
    TPSKitchenProcessor() = default;

    std::list<int> mOrders;
};
