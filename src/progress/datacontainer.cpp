/*
 * Passes shared values straight to the preferences database. Integers and floats travel as one
 * 32-bit word through ReadWord and WriteWord, strings through the database's own string calls. The
 * user index is fetched anew on each access, so the same key reaches another record once the
 * profile changes.
 */
#include "progress/datacontainer.h"

#include <bit>

#include "ox/prefsdb.h"

using VT51::str;

TDataContainer* TDataContainer::gDataConteiner = nullptr;

void TDataContainer::Create(VT51::TPrefsDB* prefs)
{
    // Pointers obtained earlier from GetInstance dangle after this; on the first call the pointer
    // is null and the delete does nothing.
    delete gDataConteiner;
    gDataConteiner = new TDataContainer(prefs);
}

void TDataContainer::Delete()
{
    delete gDataConteiner;
    gDataConteiner = nullptr;
}

int TDataContainer::GetUserIndex() const
{
    return mPrefsDB->GetCurrentUser();
}

bool TDataContainer::ReadWord(const str& key, uint32_t& word) const
{
    // Entries are stored in the device's byte order, as the bytes of the value.
    return mPrefsDB->GetBinary(key, &word, sizeof(word), GetUserIndex()) == 0;
}

void TDataContainer::WriteWord(const str& key, uint32_t word)
{
    mPrefsDB->SetBinary(key, &word, sizeof(word), GetUserIndex());
}

int TDataContainer::GetInt(const str& key, int defaultValue) const
{
    uint32_t word = 0;
    // The default stands in only when the read fails; a stored 0 comes back as 0.
    return ReadWord(key, word) ? std::bit_cast<int>(word) : defaultValue;
}

float TDataContainer::GetFloat(const str& key, float defaultValue) const
{
    uint32_t word = 0;
    return ReadWord(key, word) ? std::bit_cast<float>(word) : defaultValue;
}

str TDataContainer::GetStr(const str& key, const str& defaultValue) const
{
    return mPrefsDB->GetStr(key, defaultValue, GetUserIndex());
}

void TDataContainer::SetInt(const str& key, int value)
{
    WriteWord(key, std::bit_cast<uint32_t>(value));
}

void TDataContainer::SetFloat(const str& key, float value)
{
    // Keeps the bits, not the number: 1.0f is stored as 0x3F800000, which GetInt would return as
    // 1065353216.
    WriteWord(key, std::bit_cast<uint32_t>(value));
}

void TDataContainer::SetStr(const str& key, const str& value)
{
    mPrefsDB->SetStr(key, value, GetUserIndex());
}
