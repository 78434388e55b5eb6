// The leaderboard client's saved state: an XML text of the remembered accounts, the local
// tables and the medals, encrypted, followed by the encrypted checksum of the encrypted text.
#include <cstring>
#include <vector>

#include "core/files/file_saver.h"
#include "core/online/hiscores_data.h"
#include "core/online/hiscores_xml.h"
#include "ox/file.h"
#include "ox/oxos.h"
#include "ox/strformat.h"
#include "ox/xml.h"

namespace VT51 {

namespace {

constexpr unsigned kChecksumBlockSize = 8; // 4 checksum bytes and 4 pad bytes, encrypted
// An estimate for reserving the text only; longer rows just cost a reallocation.
constexpr size_t kTypicalRowBytes = 160;

size_t TotalRows(const std::map<str, TOxHiscoreTable>& tables)
{
    // Starts at 1 so that some room is reserved for the header and accounts even without rows.
    size_t rows = 1;
    for (const auto& entry : tables)
        rows += entry.second.rows.size();
    return rows;
}

void AppendIfNotEmpty(std::string& out, const char* name, const str& value)
{
    if (!value.empty())
        AppendAttribute(out, name, value);
}

// Parses the whole text anew on each call and visits only the outermost elements of that name, in
// text order. The document dies with the call, so a visitor must copy what it wants to keep and
// not hold on to the element.
template <typename TVisit>
void ForEachTopLevel(const str& stateText, const char* name, TVisit visit)
{
    TiXmlDocument document;
    document.Parse(stateText);
    for (const TiXmlElement* element = document.FirstChildElement(name); element;
         element = element->NextSiblingElement(name))
        visit(element);
}

} // namespace

// XORs the bytes into four lanes by position modulo 4: the bytes 1, 2, 3, 4, 5 give the lanes 4,
// 2, 3, 4, since 1 ^ 5 = 4. No bytes give 0. The lanes are copied as raw memory, so their order in
// the file does not depend on the machine's byte order.
uint32_t ComputeChecksum(const void* bytes, unsigned count)
{
    uint8_t checksum[4] = {0, 0, 0, 0};
    const uint8_t* input = static_cast<const uint8_t*>(bytes);
    for (unsigned i = 0; i < count; ++i)
        checksum[i % 4] ^= input[i];
    uint32_t value = 0;
    std::memcpy(&value, checksum, sizeof(value));
    return value;
}

// Builds the whole text in memory, encrypts it, appends the checksum block and only then touches
// the file. With saving off it reports success, so true does not prove that a file was written.
bool TOxHiscores::SavePreferences()
{
    if (!mData->savingEnabled)
        return true;

    std::string text = kHiscoreXmlHeader;
    text.reserve(kTypicalRowBytes * TotalRows(mData->localTables));
    for (const auto& [player, account] : mData->accounts)
    {
        text += "<user";
        AppendAttribute(text, "player", account.player);
        AppendAttribute(text, "name", account.name);
        AppendAttribute(text, "pass", account.pass);
        text += " />\n";
    }
    for (const auto& [mode, table] : mData->localTables)
    {
        text += "<score";
        // The table's own gameMode is written, not the map key, and ParseSavedLocalScores makes it
        // the key again, so the two have to agree. The medals below are written under their map
        // key instead.
        AppendAttribute(text, "name", table.gameMode);
        text += table.rows.empty() ? " />\n" : ">\n";
        for (const TOxHiscoreRow& row : table.rows)
        {
            text += "    <row";
            AppendAttribute(text, "rank", row.rank);
            AppendAttribute(text, "score", row.score);
            AppendAttribute(text, "submit", row.submitted ? 1 : 0);
            AppendIfNotEmpty(text, "guid", row.guid);
            AppendIfNotEmpty(text, "name", row.name);
            AppendIfNotEmpty(text, "gameData", row.gameData);
            AppendIfNotEmpty(text, "version", row.version);
            text += " />\n";
        }
        if (!table.rows.empty())
            text += "</score>\n";
    }
    for (const auto& [player, list] : mData->medals)
    {
        text += "<medals";
        AppendAttribute(text, "user", player);
        text += list.medals.empty() ? " />\n" : ">\n";
        for (const TOxMedal& medal : list.medals)
        {
            text += "    <medal";
            AppendAttribute(text, "medalname", medal.name);
            AppendAttribute(text, "type", medal.kind);
            AppendAttribute(text, "mode", medal.mode);
            AppendAttribute(text, "gameData", medal.gameData);
            AppendAttribute(text, "submit", medal.submitted ? 1 : 0);
            text += " />\n";
        }
        if (!list.medals.empty())
            text += "</medals>\n";
    }

    TEncrypt& encryption = *mData->encryption;
    const unsigned plainSize = static_cast<unsigned>(text.size()) + 1; // with the zero byte
    // Padding adds 1 to 8 bytes: room for the largest body spares asking for its size (which
    // would encrypt the whole text twice).
    std::vector<uint8_t> bytes(plainSize + 8 + kChecksumBlockSize);
    if (encryption.EncryptBinary(text.c_str(), plainSize, bytes.data(), plainSize + 8, false) != 0)
    {
        oxWriteDbg(str::getFormatted("HiScores: encrypting the score data failed; %s is left as it was.",
                                     str(HISCORE_PREF_FILE)));
        return false;
    }
    // The size has to be fetched before the checksum is encrypted, because that call replaces it.
    // If 100 plain bytes are padded to 104, the buffer of 116 shrinks to 112 and the checksum
    // block begins at 104.
    const unsigned bodySize = static_cast<unsigned>(encryption.GetLastSize());
    bytes.resize(bodySize + kChecksumBlockSize);
    // Taken over the encrypted bytes, so that LoadPreferences can compare it before it decrypts
    // the body.
    const uint32_t checksum = ComputeChecksum(bytes.data(), bodySize);
    uint8_t* const checksumBlock = bytes.data() + bodySize;
    // The block must come out at exactly 8 bytes, because loading finds it by counting 8 back from
    // the end of the file.
    if (encryption.EncryptBinary(&checksum, sizeof(checksum), checksumBlock, kChecksumBlockSize, false) != 0 ||
        encryption.GetLastSize() != int(kChecksumBlockSize))
    {
        oxWriteDbg(str::getFormatted("HiScores: encrypting the checksum failed; %s is left as it was.",
                                     str(HISCORE_PREF_FILE)));
        return false;
    }
    // Written whole beside the old file and then put in its place: a failure or a kill on the
    // way leaves the old file.
    return oxSaveFile(str(HISCORE_PREF_FILE), bytes.data(), bytes.size());
}

// Reverses SavePreferences: split off the last 8 bytes, compare checksums, decrypt the body, then
// parse. A missing file is the normal first run and returns without a log line; the other early
// returns log one. Nothing is parsed before all checks pass, so a rejected file leaves the maps
// untouched. It runs even when saving is off.
void TOxHiscores::LoadPreferences()
{
    std::vector<uint8_t> bytes;
    {
        TFile file;
        if (!file.Open(HISCORE_PREF_FILE, kFileRead))
            return;
        file.Seek(0, kSeekEnd);
        const int32_t size = file.Tell();
        file.Seek(0, kSeekStart);
        if (size > 0)
        {
            bytes.resize(static_cast<size_t>(size));
            // Trims the buffer to what was really read, so a short read leaves no zero bytes at
            // the end to be taken for the checksum block.
            bytes.resize(file.Read(bytes.data(), bytes.size()));
        }
    }
    if (bytes.size() <= kChecksumBlockSize)
    {
        // Too short to hold even the checksum: cut off or emptied, never written so.
        oxWriteDbg(str::getFormatted("HiScores: %s holds %d bytes, too few for saved score data; starting without "
                                     "saved scores.",
                                     str(HISCORE_PREF_FILE), int(bytes.size())));
        return;
    }

    TEncrypt& encryption = *mData->encryption;
    // At least 1 after the length check above: a file of 9 bytes has a body of 1.
    const unsigned bodySize = static_cast<unsigned>(bytes.size()) - kChecksumBlockSize;
    const uint32_t computed = ComputeChecksum(bytes.data(), bodySize);
    uint8_t block[kChecksumBlockSize] = {};
    const unsigned blockSize = encryption.DecryptBinary(bytes.data() + bodySize, kChecksumBlockSize, nullptr, 0, false);
    // The complement differs from computed in every bit, so if the block does not decrypt to a
    // usable size, the comparison below fails without a separate flag.
    uint32_t stored = ~computed;
    if (blockSize >= sizeof(stored) && blockSize <= sizeof(block) &&
        encryption.DecryptBinary(bytes.data() + bodySize, kChecksumBlockSize, block, sizeof(block), false) == 0)
        std::memcpy(&stored, block, sizeof(stored));
    if (stored != computed)
    {
        oxWriteDbg("HiScores: Checksum did not match! Ignoring saved score data.");
        return;
    }

    // The first call, without a buffer, asks for the size; the second fills a buffer of that size.
    // A size of 0 counts as failure.
    const unsigned plainSize = encryption.DecryptBinary(bytes.data(), bodySize, nullptr, 0, false);
    std::vector<char> plain(plainSize);
    if (plainSize == 0 || encryption.DecryptBinary(bytes.data(), bodySize, plain.data(), plainSize, false) != 0)
    {
        oxWriteDbg(
            str::getFormatted("HiScores: %s does not decrypt; starting without saved scores.", str(HISCORE_PREF_FILE)));
        return;
    }
    // The text ends at its zero byte, and never past the decrypted bytes.
    const char* zero = static_cast<const char*>(std::memchr(plain.data(), 0, plain.size()));
    const str text(plain.data(), static_cast<int>(zero ? zero - plain.data() : plain.size()));
    ParseRememberedUserPreferences(text);
    ParseSavedLocalScores(text);
    ParseSavedMedals(text);
}

void TOxHiscores::ParseRememberedUserPreferences(const str& stateText)
{
    ForEachTopLevel(stateText, "user", [&](const TiXmlElement* user) {
        const TOxHiscoreUserInfo account{AttributeText(user, "player"), AttributeText(user, "name"),
                                         AttributeText(user, "pass")};
        // When two elements name the same player, the later one wins.
        mData->accounts[account.player] = account;
    });
}

void TOxHiscores::ParseSavedLocalScores(const str& stateText)
{
    ForEachTopLevel(stateText, "score", [&](const TiXmlElement* score) {
        // A mode saved without rows is not restored, so looking it up after loading finds no table
        // rather than an empty one.
        if (!score->FirstChildElement("row"))
            return;
        TOxHiscoreTable table;
        table.gameMode = AttributeText(score, "name");
        for (const TiXmlElement* element = score->FirstChildElement("row"); element;
             element = element->NextSiblingElement("row"))
        {
            TOxHiscoreRow row;
            // Ranks are taken as saved and not computed again, and rows keep their order in the
            // text.
            row.rank = AttributeInt(element, "rank");
            row.score = AttributeInt(element, "score");
            row.submitted = AttributeInt(element, "submit") > 0;
            row.guid = AttributeText(element, "guid");
            row.name = AttributeText(element, "name");
            row.gameData = AttributeText(element, "gameData");
            row.version = AttributeText(element, "version");
            table.rows.push_back(row);
        }
        // std::move is only a cast here, so gameMode still holds its text when it selects the
        // entry. A second element for the same mode replaces the first table whole.
        mData->localTables[table.gameMode] = std::move(table);
    });
}

void TOxHiscores::ParseSavedMedals(const str& stateText)
{
    ForEachTopLevel(stateText, "medals", [&](const TiXmlElement* medals) {
        const str user = AttributeText(medals, "user");
        // Medals saved under an empty player name are dropped here.
        if (user.empty())
            return;
        TOxMedalsTable list;
        for (const TiXmlElement* element = medals->FirstChildElement("medal"); element;
             element = element->NextSiblingElement("medal"))
            list.medals.push_back(TOxMedal{AttributeText(element, "medalname"), AttributeText(element, "type"),
                                           AttributeText(element, "mode"), AttributeText(element, "gameData"),
                                           AttributeInt(element, "submit") > 0});
        mData->medals[user] = std::move(list);
    });
}

} // namespace VT51
