#include "core/files/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace VT51 {

namespace {

constexpr int kRandomCharacters = 6;
// Characters that follow the random ones, made from them and the file's name: the mark that a
// temporary is this code's, which a name a player gives a file ("hiscore.dat.save-backup") does
// not carry.
constexpr int kMarkCharacters = 4;
constexpr char kNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr size_t kNameCharacterCount = sizeof kNameCharacters - 1;
// As the system's own resolution of links: a longer chain is a loop.
constexpr int kMaxLinkHops = 40;

bool IsNameCharacter(char c)
{
    return c != 0 && std::strchr(kNameCharacters, c);
}

// The mark of a temporary's random characters beside the file of that name (FNV-1a).
std::string TemporaryMark(const std::string& fileName, const char* tag, const std::string& random)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const std::string& part : {std::string("temporary of a whole save:"), fileName, std::string(tag), random})
        for (const char c : part)
            hash = (hash ^ uint8_t(c)) * 0x100000001b3ull;
    std::string mark;
    for (int i = 0; i < kMarkCharacters; ++i, hash /= kNameCharacterCount)
        mark += kNameCharacters[hash % kNameCharacterCount];
    return mark;
}

// The name is fileName + tag + random characters + their mark.
bool IsTemporaryOf(const std::string& name, const std::string& fileName, const char* tag)
{
    const std::string prefix = fileName + tag;
    if (name.size() != prefix.size() + kRandomCharacters + kMarkCharacters ||
        name.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string random = name.substr(prefix.size(), kRandomCharacters);
    for (const char c : random)
        if (!IsNameCharacter(c))
            return false;
    const std::string mark = TemporaryMark(fileName, tag, random);
    return name.compare(prefix.size() + kRandomCharacters, kMarkCharacters, mark) == 0;
}

// A regular file under the name, never waited on (a named pipe would block an open).
bool IsRegularFile(const std::string& path)
{
    struct stat info
    {
    };
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Removes the temporary (and its companions) unless a save still holds it.
void RemoveIfStale(const std::string& path, std::initializer_list<const char*> companionSuffixes)
{
    if (!IsRegularFile(path))
        return;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    struct stat info
    {
    };
    // A save still writing holds its lock.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
    {
        unlink(path.c_str());
        for (const char* suffix : companionSuffixes)
        {
            const std::string companion = path + suffix;
            if (IsRegularFile(companion))
                unlink(companion.c_str());
        }
    }
    close(fd);
}

// The descriptor still holds the file of the name (no clean-up removed it in between).
bool StillNamed(int fd, const std::string& name)
{
    struct stat held
    {
    };
    struct stat named
    {
    };
    return fstat(fd, &held) == 0 && lstat(name.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

} // namespace

std::string SaveTarget(const std::string& path)
{
    std::filesystem::path target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop)
    {
        std::error_code error;
        if (!std::filesystem::is_symlink(target, error))
            break;
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target.string();
}

int CreateTemporaryBeside(const std::string& target, const char* tag, std::string& name)
{
    static thread_local std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<size_t> pick(0, kNameCharacterCount - 1);
    const std::string fileName = std::filesystem::path(target).filename().string();
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string characters;
        for (int i = 0; i < kRandomCharacters; ++i)
            characters += kNameCharacters[pick(random)];
        std::string candidate = target + tag + characters + TemporaryMark(fileName, tag, characters);
        // Created as any new file is, so the umask applies.
        const int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
        {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        // Between the creation and the lock another process's clean-up may have taken the file
        // for a stale one: it holds the lock then, or has removed the name. Another name is made.
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(fd, candidate))
        {
            close(fd);
            continue;
        }
        struct stat old
        {
        };
        if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
            fchmod(fd, old.st_mode & 07777);
        name = std::move(candidate);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

void RemoveStaleTemporaries(const std::string& target, const char* tag,
                            std::initializer_list<const char*> companionSuffixes)
{
    const std::filesystem::path targetPath(target);
    const std::string fileName = targetPath.filename().string();
    std::error_code error;
    std::filesystem::path folder = targetPath.parent_path();
    if (folder.empty())
        folder = ".";
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
    {
        if (IsTemporaryOf(entry->path().filename().string(), fileName, tag))
            RemoveIfStale(entry->path().string(), companionSuffixes);
    }
}

void RemoveStaleTemporariesBelow(const std::string& folder, const char* tag,
                                 std::initializer_list<const char*> companionSuffixes)
{
    const size_t markedLength = std::strlen(tag) + kRandomCharacters + kMarkCharacters;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        if (name.size() <= markedLength || name.compare(name.size() - markedLength, std::strlen(tag), tag) != 0)
            continue;
        if (IsTemporaryOf(name, name.substr(0, name.size() - markedLength), tag))
            RemoveIfStale(entry->path().string(), companionSuffixes);
    }
}

int SyncFolderOf(const std::string& file)
{
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty())
        folder = ".";
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    while (fsync(fd) != 0)
    {
        if (errno == EINTR)
            continue;
        // A folder that cannot be synced (some file systems refuse) still holds the rename.
        if (errno != EINVAL && errno != EROFS)
            error = errno;
        break;
    }
    close(fd);
    return error;
}

} // namespace VT51
