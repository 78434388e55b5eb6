// How often the preferences database waits for the disk: a new file is laid out without the
// database's own syncs (nothing in it can be lost, and a fresh file's first syncs are the
// slowest; the whole file is synced once before it takes its name), every commit of values
// still syncs.
#include "prefs_fixture.h"

#include <atomic>
#include <cstring>

#include "core/prefs/prefsstore.h"

namespace VT51 {
namespace {

// The default file system of SQLite with every file's sync counted. Registered as the default
// for one test and taken out again.
class TSyncCounter
{
public:
    TSyncCounter()
    {
        sBase = sqlite3_vfs_find(nullptr);
        mVfs = *sBase;
        mVfs.zName = "sync-counter";
        mVfs.szOsFile = int(sizeof(TCountedFile)) + sBase->szOsFile;
        mVfs.xOpen = &Open;
        sSyncs = 0;
        sqlite3_vfs_register(&mVfs, 1);
    }
    ~TSyncCounter()
    {
        sqlite3_vfs_unregister(&mVfs);
        sqlite3_vfs_register(sBase, 1);
    }
    TSyncCounter(const TSyncCounter&) = delete;
    TSyncCounter& operator=(const TSyncCounter&) = delete;

    int TakeSyncs() { return sSyncs.exchange(0); }

private:
    struct TCountedFile
    {
        sqlite3_file base;
        sqlite3_file* real; // SQLite's own file, right behind this one
    };

    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<TCountedFile*>(file)->real; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
    {
        auto* counted = reinterpret_cast<TCountedFile*>(file);
        counted->real = reinterpret_cast<sqlite3_file*>(counted + 1);
        counted->base.pMethods = nullptr;
        const int rc = sBase->xOpen(sBase, name, counted->real, flags, outFlags);
        if (rc != SQLITE_OK || !counted->real->pMethods)
            return rc;
        // One method table for every file: the real methods are the same for each.
        static sqlite3_io_methods sMethods;
        sMethods = *counted->real->pMethods;
        sMethods.iVersion = 1; // no shared memory or memory mapping through the wrapper
        sMethods.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
        sMethods.xRead = [](sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xRead(Real(f), out, n, at);
        };
        sMethods.xWrite = [](sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
            return Real(f)->pMethods->xWrite(Real(f), in, n, at);
        };
        sMethods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        sMethods.xSync = [](sqlite3_file* f, int flags) {
            ++sSyncs;
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        sMethods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        sMethods.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
        sMethods.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
        sMethods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        sMethods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        sMethods.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
        sMethods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        counted->base.pMethods = &sMethods;
        return rc;
    }

    static inline sqlite3_vfs* sBase = nullptr;
    static inline std::atomic<int> sSyncs{0};
    sqlite3_vfs mVfs{};
};

using PrefsSync = PrefsTest;

TEST_F(PrefsSync, ANewFileIsLaidOutWithoutTheDatabasesSyncsAndEveryCommitSyncs)
{
    TSyncCounter counter;
    {
        TPrefsStore store;
        ASSERT_TRUE(store.Open(DatabasePath(), true));
        EXPECT_EQ(counter.TakeSyncs(), 0) << "laying out a new file";
    }
    {
        TPrefsDB db(true); // takes the laid-out file as it is and commits its install row
        EXPECT_GT(counter.TakeSyncs(), 0) << "the install row's commit";
        db.SetInt("level", 7, TPrefsDB::kGlobal, true);
        EXPECT_GT(counter.TakeSyncs(), 0) << "a value's commit";
    }
    TPrefsDB reopened(false);
    EXPECT_EQ(reopened.GetInt("level", 0, TPrefsDB::kGlobal), 7);
}

} // namespace
} // namespace VT51
