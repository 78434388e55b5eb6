/*
 * Runs one set of checks over the vector and the linked form of the list, so that both keep the
 * same contract, then tests what differs between them. The iterator is the heart of it: it stands
 * between two elements, Peek shows the next one without moving, and GetNext passes it. Remove and
 * AddBefore act at that position and leave the iterator usable, which makes changing a list during
 * a walk possible. The last test walks both forms through their common base.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ox/oxlist.h"

namespace VT51 {
namespace {

template <class TList>
std::vector<int> Contents(TList& list)
{
    std::vector<int> out;
    auto it = list.GetIter();
    // HasNext has to come first, because GetNext answers null once the list is exhausted and the
    // result is dereferenced here.
    while (it.HasNext())
        out.push_back(*it.GetNext());
    return out;
}

// Returns void because the ASSERT macros need it. A failed Add leaves this helper only, and the
// calling test goes on.
template <class TList>
void Fill(TList& list, const std::vector<int>& values)
{
    for (int value : values)
        ASSERT_TRUE(list.Add(value));
}

template <class TList>
class OrderedListTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the list starts empty. Tests reach it
    // through this->, as the base class depends on the template parameter.
    TList list;
};

using ListForms = ::testing::Types<TOxVectorList<int>, TOxLinkList<int>>;
// Each TYPED_TEST below runs once per list form, with the form available as TypeParam.
TYPED_TEST_SUITE(OrderedListTest, ListForms);

TYPED_TEST(OrderedListTest, RemovingThroughOneIteratorWithPeekSkipsNothing)
{
    Fill(this->list, {1, 2, 3, 4, 5});
    std::vector<int> seen;
    auto it = this->list.GetIter();
    while (it.HasNext())
    {
        ASSERT_NE(it.Peek(), nullptr);
        seen.push_back(*it.Peek());
        // Remove takes out the element that Peek shows and leaves the iterator before the
        // following one. A GetNext here would skip 2 after removing 1.
        ASSERT_TRUE(this->list.Remove(it));
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(this->list.IsEmpty());
    EXPECT_EQ(this->list.Size(), 0);
}

TYPED_TEST(OrderedListTest, SelectiveRemovalKeepsTheRestInOrderInBothDirections)
{
    for (bool backward : {false, true})
    {
        SCOPED_TRACE(backward ? "backward" : "forward");
        // Both directions use the same list, so what the forward pass left, 1, 3 and 5, has to go
        // first.
        this->list.RemoveAll();
        Fill(this->list, {1, 2, 3, 4, 5, 6});
        std::vector<int> seen;
        auto it = backward ? this->list.GetReverseIter() : this->list.GetIter();
        while (it.HasNext())
        {
            seen.push_back(*it.Peek());
            // One step is made per turn, either by Remove or by GetNext. Going backward, removing
            // 6 makes 5 the next element, just as going forward removing 2 makes it 3.
            if (*it.Peek() % 2 == 0)
            {
                ASSERT_TRUE(this->list.Remove(it));
            }
            else
            {
                it.GetNext();
            }
        }
        EXPECT_EQ(seen, backward ? (std::vector<int>{6, 5, 4, 3, 2, 1}) : (std::vector<int>{1, 2, 3, 4, 5, 6}));
        EXPECT_EQ(Contents(this->list), (std::vector<int>{1, 3, 5}));
    }
}

TYPED_TEST(OrderedListTest, AddListAppendsInOrderAndAnEmptyListAddsNothing)
{
    Fill(this->list, {1, 2});
    TypeParam empty;
    EXPECT_TRUE(this->list.AddList(empty));
    EXPECT_EQ(Contents(this->list), (std::vector<int>{1, 2}));

    TypeParam other;
    Fill(other, {7, 8});
    EXPECT_TRUE(this->list.AddList(other));
    EXPECT_EQ(Contents(this->list), (std::vector<int>{1, 2, 7, 8}));

    // The walk must stop at the old end: four elements become eight, and reading on into the
    // appended ones would never finish.
    EXPECT_TRUE(this->list.AddList(this->list)); // each element once, no endless walk
    EXPECT_EQ(Contents(this->list), (std::vector<int>{1, 2, 7, 8, 1, 2, 7, 8}));
}

TYPED_TEST(OrderedListTest, AddBeforeInsertsBeforeTheNextElementOrAppendsWhenExhausted)
{
    Fill(this->list, {1, 3});
    auto it = this->list.GetIter();
    it.GetNext(); // next is 3
    ASSERT_TRUE(this->list.AddBefore(it, 2));
    EXPECT_EQ(*it.Peek(), 3) << "the iterator keeps its next element";
    it.GetNext();
    ASSERT_FALSE(it.HasNext());
    // With no next element left to insert before, the value goes to the end. The iterator stays
    // exhausted and does not deliver the 4.
    ASSERT_TRUE(this->list.AddBefore(it, 4));
    EXPECT_FALSE(it.HasNext());
    EXPECT_EQ(Contents(this->list), (std::vector<int>{1, 2, 3, 4}));

    auto back = this->list.GetReverseIter();
    back.GetNext(); // passed 4, next is 3
    ASSERT_TRUE(this->list.AddBefore(back, 9));
    EXPECT_EQ(*back.GetNext(), 3);
    EXPECT_EQ(*back.GetNext(), 9) << "inserted before 3 in list order, so it follows 3 walking backwards";
    EXPECT_EQ(Contents(this->list), (std::vector<int>{1, 2, 9, 3, 4}));
}

TYPED_TEST(OrderedListTest, FrontBackAndPopBack)
{
    Fill(this->list, {4, 5, 6});
    EXPECT_EQ(this->list.GetFront(), 4);
    EXPECT_EQ(this->list.GetBack(), 6);
    // GetBack answers a reference, so this changes the stored element. PopBack then drops it and
    // leaves 4 and 5.
    this->list.GetBack() = 60;
    EXPECT_TRUE(this->list.PopBack());
    EXPECT_EQ(Contents(this->list), (std::vector<int>{4, 5}));
    EXPECT_TRUE(this->list.RemoveAll());
    EXPECT_FALSE(this->list.PopBack());
    EXPECT_EQ(this->list.GetFront(), 0) << "an empty list answers a default value";
    EXPECT_TRUE(this->list.IsEmpty());
}

TYPED_TEST(OrderedListTest, IteratorCopiesAndReversalsWalkIndependently)
{
    Fill(this->list, {1, 2, 3, 4});
    auto it = this->list.GetIter();
    it.GetNext();
    it.GetNext();
    auto copy = it;
    EXPECT_EQ(*copy.GetNext(), 3);
    EXPECT_EQ(*it.Peek(), 3) << "a copy moves on its own";

    // The iterator stands between 2 and 3. Reversing keeps that place, so the walk back starts
    // with 2, the element passed last.
    auto back = it.GetReversed(); // walks back over what it passed
    EXPECT_EQ(*back.GetNext(), 2);
    EXPECT_EQ(*back.GetNext(), 1);
    EXPECT_FALSE(back.HasNext());
    EXPECT_EQ(back.GetNext(), nullptr);

    auto forward = this->list.GetReverseIter();
    forward.GetNext(); // passed 4
    // An iterator may be replaced by its own reversal. It had passed 4 going backward, so 4 is the
    // next one going forward.
    forward = forward.GetReversed();
    EXPECT_EQ(*forward.GetNext(), 4);
}

TYPED_TEST(OrderedListTest, IteratorsOfAnotherListOrExhaustedOnesChangeNothing)
{
    Fill(this->list, {1, 2});
    TypeParam other;
    Fill(other, {9});
    auto foreign = other.GetIter();
    // The position belongs to the other list, so both calls are refused and neither list changes.
    EXPECT_FALSE(this->list.Remove(foreign));
    EXPECT_FALSE(this->list.AddBefore(foreign, 5));
    // A default iterator belongs to no list at all, and Remove must turn it down without following
    // it.
    typename TOxList<int>::iterator none;
    EXPECT_FALSE(this->list.Remove(none));
    auto done = this->list.GetIter();
    while (done.HasNext())
        done.GetNext();
    // An exhausted iterator has no next element to remove. AddBefore accepts the same state and
    // appends.
    EXPECT_FALSE(this->list.Remove(done));
    EXPECT_EQ(Contents(this->list), (std::vector<int>{1, 2}));
    EXPECT_EQ(Contents(other), (std::vector<int>{9}));
}

TEST(VectorListTest, FrontInsertionAndRemovalAreRefusedAndChangeNothing)
{
    TOxVectorList<int> list;
    Fill(list, {1, 2});
    // The vector form answers false for both front operations and leaves its elements alone, so
    // callers that need them must use the linked form.
    EXPECT_FALSE(list.PushFront(0));
    EXPECT_FALSE(list.PopFront());
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2}));
}

TEST(VectorListTest, StlPositionIsTheNextElement)
{
    TOxVectorList<int> list;
    Fill(list, {1, 2, 3});
    auto it = list.GetReverseIter();
    it.GetNext();
    // GetData answers the form's own position object behind the common iterator. The cast yields
    // null if it is not the vector's kind, hence the check before use.
    auto* position = dynamic_cast<TOxVectorList<int>::TOxStlIter*>(it.GetData());
    ASSERT_NE(position, nullptr);
    // The backward walk has passed 3, so the position must point at 2 itself. The base() of a
    // standard reverse iterator would point one element further, at 3.
    EXPECT_EQ(*position->GetStlIterFromOxIter(), 2);
}

TEST(LinkListTest, FrontInsertionAndRemoval)
{
    TOxLinkList<int> list;
    EXPECT_TRUE(list.PushFront(2));
    EXPECT_TRUE(list.PushFront(1));
    EXPECT_TRUE(list.PushBack(3));
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(list.PopFront());
    EXPECT_EQ(Contents(list), (std::vector<int>{2, 3}));

    TOxLinkList<int> copy = list; // deep copy
    // Popping from the copy must leave the original at 2 and 3, which shows that the two share no
    // nodes.
    copy.PopFront();
    EXPECT_EQ(Contents(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(Contents(copy), (std::vector<int>{3}));
}

TEST(ListInterfaceTest, CallersWalkAnyFormThroughTheInterface)
{
    TOxLinkList<int> linked;
    TOxVectorList<int> vector;
    Fill(linked, {3, 1});
    Fill(vector, {2});
    // Both forms are reached through base pointers, so the same loop serves them: 3 and 1 from the
    // linked list plus 2 from the vector make 6.
    TOxList<int>* lists[] = {&linked, &vector};
    int sum = 0;
    for (TOxList<int>* list : lists)
    {
        auto it = list->GetIter();
        while (it.HasNext())
            sum += *it.GetNext();
    }
    EXPECT_EQ(sum, 6);
}

} // namespace
} // namespace VT51
