/*
 * Hashes the machine-id text into a 64-bit fingerprint and derives two things from it: a computer
 * id that is the same on each call within a run, and GUIDs that add the time and a random number.
 * The fingerprint is read once and shared by both.
 */
#include "posix/hardware_id.h"

#include "ox/oxos.h"
#include "ox/strformat.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace VT51 {

namespace {

const char* const kMachineIdFiles[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// FNV-1a, 64 bit.
uint64_t Hash64(const char* bytes, size_t length)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    for (size_t i = 0; i < length; ++i)
    {
        hash ^= static_cast<unsigned char>(bytes[i]);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

bool HashFile(const char* path, uint64_t& fingerprint)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    // Only the first 256 bytes are read, so later text does not affect the hash.
    char text[256];
    const size_t length = std::fread(text, 1, sizeof text, file);
    std::fclose(file);

    size_t begin = 0;
    size_t end = length;
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    // A blank file counts as missing, which lets the caller try the next path.
    if (begin == end)
        return false;
    fingerprint = Hash64(text + begin, end - begin);
    return true;
}

struct TMachineFingerprint
{
    bool found = false;
    uint64_t value = 0;
};

// A failed search is kept as well, so the files are not tried again before the program ends.
const TMachineFingerprint& MachineFingerprint()
{
    // The machine id does not change while we run: read it once.
    static const TMachineFingerprint sFingerprint = [] {
        TMachineFingerprint result;
        result.found = FingerprintFromMachineIdFiles(kMachineIdFiles, 2, result.value);
        return result;
    }();
    return sFingerprint;
}

} // namespace

bool FingerprintFromMachineIdFiles(const char* const* paths, int count, uint64_t& fingerprint)
{
    for (int i = 0; i < count; ++i)
    {
        if (HashFile(paths[i], fingerprint))
            return true;
    }
    return false;
}

str ComputerIdFromFingerprint(uint64_t fingerprint)
{
    uint8_t f[8];
    for (int i = 0; i < 8; ++i)
        f[i] = static_cast<uint8_t>(fingerprint >> (8 * i));
    // The top two bytes are overwritten, so the upper 16 bits of the fingerprint have no effect on
    // the id.
    f[6] = f[3];
    f[7] = f[4];

    char id[17];
    for (int i = 0; i < 8; ++i)
    {
        // Each byte is mixed with its neighbour, the last with the first, and gives two printable
        // characters: the low five bits, then the high three shifted by position. At i = 0, x =
        // 0xA3 gives 0x43 and 0x47, "CG".
        const uint8_t x = f[i] ^ f[(i + 1) % 8];
        id[2 * i] = static_cast<char>(0x40 + (x & 0x1F));
        id[2 * i + 1] = static_cast<char>(0x41 + (i + 1) + (x >> 5));
    }
    id[16] = 0;
    return str(id);
}

// Without a machine id the argument keeps its value and the answer is still true, so callers set
// it to zero first.
bool GetHardwareFingerprint(uint64_t& fingerprint)
{
    const TMachineFingerprint& machine = MachineFingerprint();
    if (machine.found)
        fingerprint = machine.value;
    return true;
}

// The first two words are fixed per machine; only the seconds and the random word tell its GUIDs
// apart.
void oxGenerateGUID(int32_t guid[4])
{
    uint64_t fingerprint = 0;
    GetHardwareFingerprint(fingerprint);
    guid[0] = static_cast<int32_t>(static_cast<uint32_t>(fingerprint));
    guid[1] = static_cast<int32_t>(static_cast<uint32_t>(fingerprint >> 32));
    guid[2] = static_cast<int32_t>(std::time(nullptr));
    guid[3] = static_cast<int32_t>(std::rand());
}

str oxGenerateGUIDStr()
{
    int32_t guid[4];
    oxGenerateGUID(guid);
    // Zero padding keeps the text at 32 hex digits.
    return str::getFormatted("%08x%08x%08x%08x", static_cast<uint32_t>(guid[0]), static_cast<uint32_t>(guid[1]),
                             static_cast<uint32_t>(guid[2]), static_cast<uint32_t>(guid[3]));
}

str oxGetComputerId()
{
    uint64_t fingerprint = 0;
    GetHardwareFingerprint(fingerprint);
    return ComputerIdFromFingerprint(fingerprint);
}

} // namespace VT51
