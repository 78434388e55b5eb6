#include "progress/datacontainer.h"

#include <bit>

#include "ox/prefsdb.h"

using VT51::str;

cDataContainer* cDataContainer::gDataConteiner = nullptr;

void cDataContainer::Create(VT51::TPrefsDB* prefs)
{
    delete gDataConteiner;
    gDataConteiner = new cDataContainer(prefs);
}

void cDataContainer::Delete()
{
    delete gDataConteiner;
    gDataConteiner = nullptr;
}

int cDataContainer::GetUserIndex() const
{
    return mPrefsDB->GetCurrentUser();
}

bool cDataContainer::ReadWord(const str& key, uint32_t& word) const
{
    // Entries are stored in the device's byte order, as the bytes of the value.
    return mPrefsDB->GetBinary(key, &word, sizeof(word), GetUserIndex()) == 0;
}

void cDataContainer::WriteWord(const str& key, uint32_t word)
{
    mPrefsDB->SetBinary(key, &word, sizeof(word), GetUserIndex());
}

int cDataContainer::GetInt(const str& key, int defaultValue) const
{
    uint32_t word = 0;
    return ReadWord(key, word) ? std::bit_cast<int>(word) : defaultValue;
}

float cDataContainer::GetFloat(const str& key, float defaultValue) const
{
    uint32_t word = 0;
    return ReadWord(key, word) ? std::bit_cast<float>(word) : defaultValue;
}

str cDataContainer::GetStr(const str& key, const str& defaultValue) const
{
    return mPrefsDB->GetStr(key, defaultValue, GetUserIndex());
}

void cDataContainer::SetInt(const str& key, int value)
{
    WriteWord(key, std::bit_cast<uint32_t>(value));
}

void cDataContainer::SetFloat(const str& key, float value)
{
    WriteWord(key, std::bit_cast<uint32_t>(value));
}

void cDataContainer::SetStr(const str& key, const str& value)
{
    mPrefsDB->SetStr(key, value, GetUserIndex());
}
