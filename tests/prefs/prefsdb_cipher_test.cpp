#include "prefs_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace VT51 {
namespace {

// One value written (and committed) after the ones before it, and the cipher bytes the file
// then holds for it. The bytes were recorded from the database as saved profiles hold them:
// they must never change, or saved profiles stop loading.
struct TCipherCase
{
    const char* key;
    int user; // TPrefsDB::kGlobal or a user number
    std::vector<uint8_t> value;
    const char* storedHex;
};

class PrefsCipher : public PrefsTest
{
protected:
    // The value's cipher bytes in the file, in hexadecimal.
    std::string StoredHex(const char* key, int user) const
    {
        const std::string quoted = std::string("'") + key + "'";
        const std::vector<std::string> rows =
            user == TPrefsDB::kGlobal
                ? Query("SELECT hex(value) FROM globals WHERE key = " + quoted)
                : Query("SELECT hex(uservalues.value) FROM uservalues JOIN users ON users.id = uservalues.user"
                        " WHERE users.position = " +
                        std::to_string(user) + " AND uservalues.key = " + quoted);
        return rows.size() == 1 ? rows[0] : "rows: " + std::to_string(rows.size());
    }
};

TEST_F(PrefsCipher, WrittenValuesKeepTheirCipherBytes)
{
    const TCipherCase cases[] = {
        {"word", TPrefsDB::kGlobal, {0x00, 0x00, 0x80, 0x3f}, "86A97A5855F2C5C0"},
        // The same size, changed, then unchanged.
        {"word", TPrefsDB::kGlobal, {0x00, 0x00, 0x00, 0x40}, "B62EE92EC2CAA9FA"},
        {"word", TPrefsDB::kGlobal, {0x00, 0x00, 0x00, 0x40}, "B62EE92EC2CAA9FA"},
        // Longer, shorter, empty.
        {"word", TPrefsDB::kGlobal, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "6AEE8BB357846B1AADB71EA135760153"},
        {"word", TPrefsDB::kGlobal, {0x7f}, "BA93280A1A220288"},
        {"word", TPrefsDB::kGlobal, {}, "500CB657DDEBB8C6"},
        // A whole block of padding.
        {"eightbyt", TPrefsDB::kGlobal, {'e', 'i', 'g', 'h', 't', 'b', 'y', 't'}, "941F504A89CB9CE5500CB657DDEBB8C6"},
        {"apprentice_timer_end_x", 0, {0x00, 0x20, 0x00, 0x44}, "C862B002119B6BB6"},
        {"apprentice_timer_end_x", 0, {0x00, 0x28, 0x96, 0x43}, "C31522C4F36EBD99"},
        {"apprentice_timer_end_y", 0, {0x00, 0x00, 0x16, 0x43}, "096852DC6EDF9579"},
        {"blob",
         1,
         {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b', 'c', 'd', 'e', 'f', 0},
         "79EF33F7843023C21DA31B2EF29B41B421C846CB8E06ED89"},
    };
    TPrefsDB db(true);
    for (const TCipherCase& c : cases)
    {
        SCOPED_TRACE(c.key);
        db.SetBinary(c.key, c.value.data(), static_cast<int>(c.value.size()), c.user, true);
        EXPECT_EQ(StoredHex(c.key, c.user), c.storedHex);
        std::vector<uint8_t> back(c.value.size() + 1);
        EXPECT_EQ(db.GetBinary(c.key, back.data(), static_cast<int>(back.size()), c.user), 0);
        back.resize(c.value.size());
        EXPECT_EQ(back, c.value);
    }

    // Text values and the install key (Base64 cipher text of the configured key) as stored.
    db.SetStr("text", "hello", 0, true);
    EXPECT_EQ(StoredHex("text", 0), "2456C653CE8BE396");
    EXPECT_EQ(Query("SELECT hex(value) FROM metaglobals WHERE key = 'lastkey'"),
              std::vector<std::string>{"6952547A6E2F577433477051444C5A583365753478673D3D00"});
}

} // namespace
} // namespace VT51
