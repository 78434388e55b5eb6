// TDataContainer: named values that screens, panels, levels and effects which do not know each
// other hand to one another. Nothing is kept in memory: each value is an entry of the current
// profile's record in the preferences database (the global record while no profile is
// current), so values survive screen changes and every profile has its own. Writes are not
// committed; they reach the file with the database's next save.
//
//   TDataContainer::GetInstance()->SetInt("minigame_skipped", 1);
//   float x = TDataContainer::GetInstance()->GetFloat("apprentice_timer_end_x", 0.0f);
#pragma once

#include <cstdint>

#include "ox/str.h"

namespace VT51 {
class TPrefsDB;
}

class TDataContainer
{
public:
    // Replaces the container by one over the database (not owned).
    static void Create(VT51::TPrefsDB* prefs);
    static TDataContainer* GetInstance() { return gDataConteiner; }
    static void Delete();

    virtual ~TDataContainer() = default;

    // The database's "curuser": the current profile, -1 for none.
    int GetUserIndex() const;
    // Integers and floats are untyped 4-byte entries: an integer read as a float gives the float
    // of its bits.
    int GetInt(const VT51::str& key, int defaultValue) const;
    float GetFloat(const VT51::str& key, float defaultValue) const;
    VT51::str GetStr(const VT51::str& key, const VT51::str& defaultValue) const;
    void SetInt(const VT51::str& key, int value);
    void SetFloat(const VT51::str& key, float value);
    void SetStr(const VT51::str& key, const VT51::str& value);

private:
    explicit TDataContainer(VT51::TPrefsDB* prefs) : mPrefsDB(prefs) {}

    // The key's 4 bytes, or false when the entry is absent or not 4 bytes long.
    bool ReadWord(const VT51::str& key, uint32_t& word) const;
    void WriteWord(const VT51::str& key, uint32_t word);

    static TDataContainer* gDataConteiner;

    VT51::TPrefsDB* mPrefsDB;
};
