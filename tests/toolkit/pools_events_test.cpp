// Effect pools (each object deleted once, however it leaves), events (order, subscribers added
// while firing, firing from inside a delegate, clearing while firing) and singletons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/event.h"
#include "toolkit/storage.h"

namespace {

struct TPooled
{
    static inline int sDeleted = 0;
    static inline std::vector<TPooled*> sUpdated;
    // Objects that make another in their update, and what they made.
    static inline std::vector<std::pair<TPooled*, TPooled*>> sMade;
    TPooled() { TStorage<TPooled>::mHolder.insert(this); }
    virtual ~TPooled() { ++sDeleted; }
    void Update()
    {
        sUpdated.push_back(this);
        if (makesAnother)
            sMade.emplace_back(this, new TPooled);
    }
    void Leave() { TStorage<TPooled>::mRemoveHolder.insert(this); }
    bool makesAnother = false;
};

class PoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TPooled::sDeleted = 0;
        TPooled::sUpdated.clear();
        TPooled::sMade.clear();
    }
    void TearDown() override { TStorage<TPooled>::DestroyAll(); }
};

TEST_F(PoolTest, ObjectQueuedTwiceIsDeletedOnce)
{
    auto* a = new TPooled;
    new TPooled;
    TStorage<TPooled>::Remove();
    EXPECT_EQ(0, TPooled::sDeleted) << "nothing queued changes nothing";
    a->Leave();
    a->Leave();
    TStorage<TPooled>::Remove();
    EXPECT_EQ(1, TPooled::sDeleted);
    EXPECT_EQ(1u, TStorage<TPooled>::mHolder.size());
    EXPECT_TRUE(TStorage<TPooled>::mRemoveHolder.empty());
}

TEST_F(PoolTest, ObjectsMadeDuringAPassAreVisitedWhenTheySortAfterTheirMaker)
{
    for (int i = 0; i < 40; ++i)
        (new TPooled)->makesAnother = true;
    TStorage<TPooled>::ForEach(&TPooled::Update);
    ASSERT_EQ(40u, TPooled::sMade.size());
    EXPECT_TRUE(std::is_sorted(TPooled::sUpdated.begin(), TPooled::sUpdated.end()));
    size_t visitedMade = 0;
    for (const auto& [maker, made] : TPooled::sMade)
    {
        const bool visited = std::count(TPooled::sUpdated.begin(), TPooled::sUpdated.end(), made) == 1;
        EXPECT_EQ(made > maker, visited);
        visitedMade += visited ? 1 : 0;
    }
    EXPECT_EQ(40u + visitedMade, TPooled::sUpdated.size()) << "each object once";
    EXPECT_EQ(80u, TStorage<TPooled>::mHolder.size());
}

TEST_F(PoolTest, ForEachVisitsInPointerOrderAndDestroyAllDeletesEachOnce)
{
    for (int i = 0; i < 3; ++i)
        new TPooled;
    TStorage<TPooled>::ForEach(&TPooled::Update);
    ASSERT_EQ(3u, TPooled::sUpdated.size());
    EXPECT_TRUE(std::is_sorted(TPooled::sUpdated.begin(), TPooled::sUpdated.end()));
    TPooled::sUpdated.front()->Leave();
    TStorage<TPooled>::DestroyAll();
    EXPECT_EQ(3, TPooled::sDeleted);
    EXPECT_TRUE(TStorage<TPooled>::mHolder.empty());
    EXPECT_TRUE(TStorage<TPooled>::mRemoveHolder.empty());
}

// Subscribers that note their name; "b" may subscribe "d", fire again or clear the event.
struct TListener
{
    std::string name;
    std::vector<std::string>* log;
    TEvent0<void>* event = nullptr;
    bool subscribeD = false, fireAgain = false, clear = false;
    TListener* d = nullptr;

    void Call()
    {
        log->push_back(name);
        if (subscribeD)
        {
            subscribeD = false;
            event->Subscribe(MakeDelegate(d, &TListener::Call));
        }
        if (fireAgain)
        {
            fireAgain = false;
            (*event)();
            log->push_back("back in " + name);
        }
        if (clear)
            event->clear();
    }
    bool Answer(std::string text)
    {
        log->push_back(name + ":" + text);
        return name == "b";
    }
};

class EventTest : public ::testing::Test
{
protected:
    TListener& Add(const std::string& name)
    {
        mListeners.push_back(std::make_unique<TListener>(TListener{name, &mLog, &mEvent}));
        if (name != "d")
            mEvent.Subscribe(MakeDelegate(mListeners.back().get(), &TListener::Call));
        return *mListeners.back();
    }
    std::vector<std::string> mLog;
    TEvent0<void> mEvent;
    std::vector<std::unique_ptr<TListener>> mListeners;
};

TEST_F(EventTest, SubscriberAddedWhileFiringIsCalledFromTheNextFiring)
{
    Add("a");
    TListener& b = Add("b");
    Add("c");
    b.d = &Add("d");
    b.subscribeD = true;
    mEvent();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), mLog);
    mLog.clear();
    mEvent();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d"}), mLog);
}

TEST_F(EventTest, FiringFromInsideADelegateRunsAfterTheCurrentFiring)
{
    Add("a");
    Add("b").fireAgain = true;
    Add("c");
    mEvent();
    EXPECT_EQ((std::vector<std::string>{"a", "b", "back in b", "c", "a", "b", "c"}), mLog);
}

TEST_F(EventTest, ClearingWhileFiringStopsTheFiringSafely)
{
    Add("a");
    Add("b").clear = true;
    Add("c");
    mEvent();
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), mLog);
    EXPECT_TRUE(mEvent.empty());
    mLog.clear();
    mEvent();
    EXPECT_TRUE(mLog.empty());
}

TEST(Event1Test, BoolFormAnswersTheLastResultOrFalse)
{
    std::vector<std::string> log;
    TEvent1<bool, std::string> event;
    EXPECT_FALSE(event("x")) << "no subscribers";
    TListener a{"a", &log}, b{"b", &log};
    event.Subscribe(MakeDelegate(&b, &TListener::Answer));
    EXPECT_TRUE(event("x"));
    event.Subscribe(MakeDelegate(&a, &TListener::Answer));
    EXPECT_FALSE(event("y")) << "the last subscriber answers";
    EXPECT_EQ((std::vector<std::string>{"b:x", "b:y", "a:y"}), log);
}

TEST(DelegateTest, EqualsComparesClassTargetAndMethod)
{
    std::vector<std::string> log;
    TListener a{"a", &log}, b{"b", &log};
    std::unique_ptr<TDelegate1<bool, std::string>> one(MakeDelegate(&a, &TListener::Answer));
    std::unique_ptr<TDelegate1<bool, std::string>> same(MakeDelegate(&a, &TListener::Answer));
    std::unique_ptr<TDelegate1<bool, std::string>> other(MakeDelegate(&b, &TListener::Answer));
    EXPECT_TRUE(one->equals(same.get()));
    EXPECT_FALSE(one->equals(other.get()));
    EXPECT_FALSE(one->equals(nullptr));
}

struct TLevel : TSingleton<TLevel>
{
    TLevel() : TSingleton(this) {}
};

TEST(SingletonTest, LastConstructedWinsAndAnyDestructionClears)
{
    EXPECT_EQ(nullptr, TSingleton<TLevel>::m_this);
    auto first = std::make_unique<TLevel>();
    auto second = std::make_unique<TLevel>();
    EXPECT_EQ(second.get(), TSingleton<TLevel>::m_this);
    first.reset();
    EXPECT_EQ(nullptr, TSingleton<TLevel>::m_this);
}

} // namespace
