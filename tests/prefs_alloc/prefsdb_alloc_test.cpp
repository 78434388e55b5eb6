// Values written every frame (a position, a timer) go to keys that already exist, with the same
// size: such writes must not touch the heap. This program counts allocations by replacing the
// global operator new, so it runs on its own.
#include "prefs/prefs_fixture.h"

#include <cstdint>

#include "ox/encrypt.h"
#include "support/alloc_counter.h"

namespace VT51 {
namespace {

using test::TAllocationCount;
using PrefsAllocations = PrefsTest;

TEST_F(PrefsAllocations, RewritingAnExistingValueAllocatesNothing)
{
    TPrefsDB db(true);
    db.SetCurrentUser(0);
    static const str sKey("apprentice_timer_end_x");
    const int users[] = {TPrefsDB::kGlobal, 0, 1, TPrefsDB::kCurrentUser};
    for (int user : users)
    {
        SCOPED_TRACE(user);
        uint32_t word = 0x3f800000;
        db.SetBinary(sKey, &word, sizeof(word), user); // the key's first write makes its row
        size_t allocationCount = 0;
        {
            TAllocationCount allocations;
            for (uint32_t frame = 0; frame < 50; ++frame)
            {
                word = 0x3f800000 + frame / 2; // every other frame changes the value
                db.SetBinary(sKey, &word, sizeof(word), user);
            }
            allocationCount = allocations.Count();
        }
        EXPECT_EQ(allocationCount, 0u);
        uint32_t back = 0;
        EXPECT_EQ(db.GetBinary(sKey, &back, sizeof(back), user), 0);
        EXPECT_EQ(back, word);
    }

    // The rewritten values are the ones committed.
    EXPECT_TRUE(db.SavePrefs());
    TPrefsDB reopened(false);
    for (int user : {TPrefsDB::kGlobal, 0, 1})
    {
        uint32_t back = 0;
        EXPECT_EQ(reopened.GetBinary(sKey, &back, sizeof(back), user), 0);
        EXPECT_EQ(back, 0x3f800000u + 49 / 2) << user;
    }
}

// A minigame reads its counters from the data container every frame.
TEST_F(PrefsAllocations, ReadingAnExistingValueAllocatesNothing)
{
    TPrefsDB db(true);
    db.SetCurrentUser(0);
    static const str sKey("fp_mg_curr_subs");
    const uint32_t word = 7;
    db.SetBinary(sKey, &word, sizeof(word), TPrefsDB::kCurrentUser);
    uint32_t back = 0;
    EXPECT_EQ(db.GetBinary(sKey, &back, sizeof(back), TPrefsDB::kCurrentUser), 0); // the buffer grows once
    size_t allocationCount = 0;
    {
        TAllocationCount allocations;
        for (int frame = 0; frame < 50; ++frame)
            db.GetBinary(sKey, &back, sizeof(back), TPrefsDB::kCurrentUser);
        allocationCount = allocations.Count();
    }
    EXPECT_EQ(allocationCount, 0u);
    EXPECT_EQ(back, word);
}

// The game's data container asks for the current user at every write; before any profile
// exists that is the global view, and writing a global value other than "curuser" must not make
// the next request read "curuser" back from the database.
TEST_F(PrefsAllocations, RewritingWithoutAProfileAllocatesNothing)
{
    TPrefsDB db(true);
    db.SetCurrentUser(TPrefsDB::kCurrentUser); // stored as "no profile", as the game starts
    static const str sKey("apprentice_timer_end_x");
    uint32_t word = 0x3f800000;
    db.SetBinary(sKey, &word, sizeof(word), db.GetCurrentUser());
    size_t allocationCount = 0;
    {
        TAllocationCount allocations;
        for (uint32_t frame = 0; frame < 50; ++frame)
        {
            word = 0x3f800000 + frame;
            db.SetBinary(sKey, &word, sizeof(word), db.GetCurrentUser());
        }
        allocationCount = allocations.Count();
    }
    EXPECT_EQ(allocationCount, 0u);
    EXPECT_EQ(db.GetCurrentUser(), TPrefsDB::kGlobal);
    uint32_t back = 0;
    EXPECT_EQ(db.GetBinary(sKey, &back, sizeof(back), TPrefsDB::kGlobal), 0);
    EXPECT_EQ(back, word);

    // A profile made and chosen meanwhile through the global "curuser" is still seen at once.
    db.SetStr("name", "ann", 0);
    db.SetStr("curuser", "0", TPrefsDB::kGlobal);
    EXPECT_EQ(db.GetCurrentUser(), 0);
}

TEST(EncryptAllocations, EncryptingIntoAGivenBufferAllocatesNothing)
{
    TEncrypt cipher("QWxsb2NUZXN0");
    const char plain[] = "a value of some length";
    uint8_t out[sizeof(plain) + 8];
    cipher.EncryptBinary(plain, sizeof(plain), out, sizeof(out), false);
    unsigned notWritten = 0;
    size_t allocationCount = 0;
    {
        TAllocationCount allocations;
        for (int i = 0; i < 20; ++i)
            notWritten += cipher.EncryptBinary(plain, sizeof(plain), out, sizeof(out), false);
        allocationCount = allocations.Count();
    }
    EXPECT_EQ(notWritten, 0u);
    EXPECT_EQ(allocationCount, 0u);
}

} // namespace
} // namespace VT51
