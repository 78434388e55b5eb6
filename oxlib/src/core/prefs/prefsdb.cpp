#include "ox/prefsdb.h"

#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "core/prefs/prefsdbdata.h"
#include "ox/encrypt.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/platform.h"
#include "ox/strformat.h"

namespace VT51 {

namespace {

constexpr const char* kDatabaseName = "user:prefsdb.dat";
constexpr const char* kInstallFile = "install.txt";
constexpr const char* kLastKey = "lastkey";
constexpr const char* kUnknownInstall = "unknown";

bool IsValidUser(int user)
{
    return user >= TPrefsDB::kCurrentUser;
}

// The whole content of an asset, or false when it does not exist.
bool ReadAsset(const char* name, std::string& content)
{
    TFile* file = oxOpen(str(name), kFileRead);
    if (!file)
        return false;
    char buffer[4096];
    unsigned long got;
    while ((got = file->Read(buffer, sizeof(buffer))) > 0)
        content.append(buffer, got);
    delete file;
    return true;
}

} // namespace

TPrefsDB::TPrefsDB(bool writable)
    : mEncrypt(nullptr), mKey(TPlatform::GetConfig(TPlatform::kEncryptionKey, str(""))), mWritable(writable),
      mData(new TPrefsDBData(writable))
{
    if (mKey.empty())
        oxWriteDbg("ERROR: No encryption key set before TPrefsDB construction!");
    mEncrypt = new TEncrypt(mKey);

    const str path = TFile::TranslateResource(str(kDatabaseName), false);
    if (path.empty())
        oxWriteDbg("ERROR: No user data folder for the preferences database; changes will not be saved.");
    else
        mData->Open(path.get_utf8());

    const str installKey = DetermineInstallKey();
    const char* keyText = installKey.get_utf8();
    mData->SetMeta(str(kLastKey), TPrefsBytes(keyText, keyText + installKey.bytes() + 1));
    if (mData->SelectInstall(installKey) && mWritable)
        mData->Commit();
    // The stored current user is checked against the users as the file is opened.
    GetCurrentUser();
}

TPrefsDB::~TPrefsDB()
{
    if (mWritable)
        mData->Commit();
    delete mData;
    delete mEncrypt;
}

str TPrefsDB::DetermineInstallKey()
{
    std::string content;
    if (ReadAsset(kInstallFile, content))
    {
        if (content.empty())
        {
            // The key of the last run, as stored: its text up to the zero byte.
            const TPrefsBytes* last = mData->GetMeta(str(kLastKey));
            if (!last || last->empty())
                return str(kUnknownInstall);
            const void* zero = std::memchr(last->data(), 0, last->size());
            const size_t length = zero ? static_cast<const uint8_t*>(zero) - last->data() : last->size();
            return str(reinterpret_cast<const char*>(last->data()), static_cast<int>(length));
        }
        str text(content.data(), static_cast<int>(content.size()));
        text.downcase();
        return mEncrypt->EncryptStr(text);
    }
    str configured = TPlatform::GetConfig(TPlatform::kInstallKey, str(""));
    configured.downcase();
    return mEncrypt->EncryptStr(configured.empty() ? str(kUnknownInstall) : configured);
}

str TPrefsDB::ReadText(int view, const str& key, const str& defaultValue, bool* found)
{
    if (found)
        *found = false;
    const TPrefsValueView* values = mData->View(view);
    const TPrefsBytes* stored = values ? values->Find(key) : nullptr;
    if (!stored)
        return defaultValue;
    if (found)
        *found = true;
    // Plain text is never longer than its cipher text.
    std::vector<char> plain(stored->size() + 1);
    mEncrypt->DecryptBinary(stored->data(), static_cast<unsigned>(stored->size()), plain.data(),
                            static_cast<unsigned>(plain.size()), false);
    const size_t length = static_cast<size_t>(mEncrypt->GetLastSize());
    // The text ends at its first zero byte, and never past the decrypted bytes.
    const void* zero = std::memchr(plain.data(), 0, length);
    const size_t textLength = zero ? static_cast<const char*>(zero) - plain.data() : length;
    return str(plain.data(), static_cast<int>(textLength));
}

void TPrefsDB::WriteBytes(int view, const str& key, const void* bytes, int size)
{
    const unsigned length = size > 0 && bytes ? static_cast<unsigned>(size) : 0;
    // Cipher text adds 1 to 8 bytes of padding. The buffer is kept from write to write, so
    // values written every frame allocate nothing.
    mCipherScratch.resize(length + 8);
    mEncrypt->EncryptBinary(bytes, length, mCipherScratch.data(), static_cast<unsigned>(mCipherScratch.size()), false);
    const size_t cipherSize = static_cast<size_t>(mEncrypt->GetLastSize());
    mData->CreateView(view).Set(key, std::span<const uint8_t>(mCipherScratch.data(), cipherSize));
}

void TPrefsDB::Commit(bool commit)
{
    if (commit && mWritable)
        mData->Commit();
}

str TPrefsDB::GetStr(const str& key, const str& defaultValue, int user)
{
    if (!IsValidUser(user))
        return defaultValue;
    if (user == kGlobal)
        return ReadText(kGlobal, key, defaultValue);

    const int current = GetCurrentUser();
    const bool forCurrent = user == kCurrentUser || user == current;
    if (!forCurrent)
        return ReadText(user, key, defaultValue);
    if (current == kGlobal)
        return ReadText(kGlobal, key, defaultValue);

    if (key != mCurUserName)
    {
        auto cached = mUserCache.find(key);
        if (cached != mUserCache.end() && !cached->second.empty())
            return cached->second;
    }
    bool found = false;
    const str value = ReadText(current, key, defaultValue, &found);
    // Only stored values are cached: a default belongs to its caller.
    if (found)
        mUserCache[key] = value;
    return value;
}

void TPrefsDB::SetStr(const str& key, const str& value, int user, bool commit)
{
    if (!IsValidUser(user))
    {
        oxWriteDbg(str::getFormatted("ERROR: TPrefsDB::SetStr: invalid user %d for \"%s\".", user, key));
        return;
    }
    const int current = user == kGlobal ? kGlobal : GetCurrentUser();
    const int target = user == kCurrentUser ? current : user;
    WriteBytes(target, key, value.get_utf8(), value.bytes());
    if (target == kGlobal)
    {
        if (key == mCurUserName)
            mCurrentUser = kCurrentUser; // the new "curuser" is read again on the next request
    }
    else if (target == current)
        mUserCache[key] = value;
    Commit(commit);
}

int TPrefsDB::GetInt(const str& key, int defaultValue, int user)
{
    const str value = GetStr(key, str(""), user);
    return value.empty() ? defaultValue : value.to_int();
}

void TPrefsDB::SetInt(const str& key, int value, int user, bool commit)
{
    SetStr(key, str::getFormattedUnsafe("%d", value), user, commit);
}

int TPrefsDB::GetBinary(const str& key, void* destination, int size, int user)
{
    if (!IsValidUser(user))
        return -1;
    const int view = user == kCurrentUser ? GetCurrentUser() : user;
    const TPrefsValueView* values = mData->View(view);
    const TPrefsBytes* stored = values ? values->Find(key) : nullptr;
    if (!stored)
        return -1;
    // The buffer is kept from read to read, so values read every frame allocate nothing.
    mPlainScratch.resize(stored->size());
    mEncrypt->DecryptBinary(stored->data(), static_cast<unsigned>(stored->size()), mPlainScratch.data(),
                            static_cast<unsigned>(mPlainScratch.size()), false);
    const int length = mEncrypt->GetLastSize();
    if (!destination || size < length)
        return length;
    if (length > 0)
        std::memcpy(destination, mPlainScratch.data(), static_cast<size_t>(length));
    return 0;
}

void TPrefsDB::SetBinary(const str& key, const void* bytes, int size, int user, bool commit)
{
    if (!IsValidUser(user))
    {
        oxWriteDbg(str::getFormatted("ERROR: TPrefsDB::SetBinary: invalid user %d for \"%s\".", user, key));
        return;
    }
    const int current = user == kGlobal ? kGlobal : GetCurrentUser();
    const int target = user == kCurrentUser ? current : user;
    WriteBytes(target, key, bytes, size);
    if (target == kGlobal)
    {
        if (key == mCurUserName)
            mCurrentUser = kCurrentUser;
    }
    else if (target == current)
        mUserCache.erase(key); // the text form of the old value is stale
    Commit(commit);
}

int TPrefsDB::GetCurrentUser()
{
    if (mCurrentUser != kCurrentUser)
        return mCurrentUser;
    const int stored = GetInt(mCurUserName, kGlobal, kGlobal);
    mCurrentUser = stored < kGlobal ? kGlobal : stored;
    mUserCache.clear();
    // A stored number past the last user (an earlier version's save, a salvaged or restored
    // file) names nobody: taken as it is, the next write for the current user would make a
    // user of that number, and every missing one before it, without any of its values.
    if (mCurrentUser >= GetNumUsers())
    {
        oxWriteDbg(str::getFormatted("ERROR: The preferences name user %d as the current one, but there are only %d "
                                     "users; none is current.",
                                     mCurrentUser, GetNumUsers()));
        SetCurrentUser(kGlobal);
    }
    return mCurrentUser;
}

void TPrefsDB::SetCurrentUser(int user)
{
    if (!IsValidUser(user))
    {
        oxWriteDbg(str::getFormatted("ERROR: TPrefsDB::SetCurrentUser: invalid user %d.", user));
        return;
    }
    if (user == kCurrentUser)
        user = kGlobal;
    SetInt(mCurUserName, user, kGlobal, false);
    mCurrentUser = user;
    mUserCache.clear();
}

int TPrefsDB::GetNumUsers()
{
    return mData->GetNumUsers();
}

void TPrefsDB::DeleteUser(unsigned user, bool commit)
{
    if (user >= static_cast<unsigned>(GetNumUsers()))
        return;
    mData->DeleteUser(static_cast<int>(user));
    // Numbers after the deleted user now name other users: read everything again.
    mCurrentUser = kCurrentUser;
    mUserCache.clear();
    Commit(commit);
}

bool TPrefsDB::SavePrefs()
{
    return mWritable && mData->Commit();
}

} // namespace VT51
