/*
 * Keeps the meta values and one install's values in memory and has the store load and commit them.
 * Open comes before SelectInstall, which reads only from an open store. A failed read closes the
 * store, so Commit then returns false.
 */
#include "core/prefs/prefsdbdata.h"

#include "ox/oxos.h"

namespace VT51 {

void TPrefsDBData::Open(const std::string& path)
{
    if (!mStore.Open(path, mWritable))
        return;
    if (!mStore.LoadMeta(mMeta))
    {
        // Never commit over a file whose contents could not be read.
        oxWriteDbg("ERROR: The preferences could not be read; changes will not be saved.");
        mStore.Close();
        // LoadMeta adds rows as it reads, so a failure can leave some behind.
        mMeta = TPrefsValueView();
    }
}

bool TPrefsDBData::SelectInstall(const str& installKey)
{
    mInstall = TPrefsInstall();
    mInstall.mKey = installKey;
    if (mStore.IsOpen() && !mStore.LoadInstall(mInstall))
    {
        oxWriteDbg("ERROR: The preferences could not be read; changes will not be saved.");
        mStore.Close();
        // Drops a partly read id and users; with id 0 the key counts as new.
        mInstall = TPrefsInstall();
        mInstall.mKey = installKey;
    }
    return mInstall.mId == 0;
}

TPrefsValueView* TPrefsDBData::View(int user)
{
    if (user == -1)
        return &mInstall.mGlobals;
    if (user < 0 || user >= GetNumUsers())
        return nullptr;
    return &mInstall.mUsers[user].mValues;
}

TPrefsValueView& TPrefsDBData::CreateView(int user)
{
    if (user < 0)
        return mInstall.mGlobals;
    // With two users, user 4 grows the list to five, which can invalidate views handed out
    // earlier.
    if (user >= GetNumUsers())
        mInstall.mUsers.resize(user + 1);
    return mInstall.mUsers[user].mValues;
}

void TPrefsDBData::DeleteUser(int user)
{
    if (user < 0 || user >= GetNumUsers())
        return;
    if (mInstall.mUsers[user].mId != 0)
        mInstall.mDeletedUserIds.push_back(mInstall.mUsers[user].mId);
    // Later stored users no longer match their recorded positions, so the next commit updates
    // them.
    mInstall.mUsers.erase(mInstall.mUsers.begin() + user);
}

bool TPrefsDBData::Commit()
{
    if (!mWritable)
        return false;
    if (!mStore.IsOpen())
    {
        if (!mReportedNotSaved)
            oxWriteDbg("ERROR: The preferences database is not open; changes are not saved.");
        mReportedNotSaved = true;
        return false;
    }
    return mStore.Commit(mMeta, mInstall);
}

} // namespace VT51
