#include "core/files/temporary_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <system_error>

namespace VT51 {

namespace {

constexpr int kRandomCharacters = 6;
constexpr char kNameCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// As the system's own resolution of links: a longer chain is a loop.
constexpr int kMaxLinkHops = 40;

bool IsRandomPart(const std::string& text)
{
    if (text.size() != size_t(kRandomCharacters)) return false;
    for (const char c : text)
        if (!std::strchr(kNameCharacters, c) || c == 0) return false;
    return true;
}

} // namespace

std::string SaveTarget(const std::string& path)
{
    std::filesystem::path target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop)
    {
        std::error_code error;
        if (!std::filesystem::is_symlink(target, error)) break;
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error) break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target.string();
}

int CreateTemporaryBeside(const std::string& target, const char* tag, std::string& name)
{
    static thread_local std::minstd_rand random(std::random_device{}());
    std::uniform_int_distribution<size_t> pick(0, sizeof kNameCharacters - 2);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string candidate = target + tag;
        for (int i = 0; i < kRandomCharacters; ++i)
            candidate += kNameCharacters[pick(random)];
        // Created as any new file is, so the umask applies.
        const int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
        {
            if (errno == EEXIST) continue;
            return -1;
        }
        flock(fd, LOCK_EX | LOCK_NB);
        struct stat old{};
        if (stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(fd, old.st_mode & 07777);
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
    const std::string prefix = targetPath.filename().string() + tag;
    std::error_code error;
    std::filesystem::path folder = targetPath.parent_path();
    if (folder.empty()) folder = ".";
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
    {
        const std::string name = entry->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || !IsRandomPart(name.substr(prefix.size()))) continue;
        const std::string path = entry->path().string();
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        // A save still writing holds its lock.
        if (flock(fd, LOCK_EX | LOCK_NB) == 0)
        {
            unlink(path.c_str());
            for (const char* suffix : companionSuffixes)
                unlink((path + suffix).c_str());
        }
        close(fd);
    }
}

void RemoveStaleSaveTemporaries(const std::string&) {}

int SyncFolderOf(const std::string& file)
{
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) folder = ".";
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = 0;
    while (fsync(fd) != 0)
    {
        if (errno == EINTR) continue;
        // A folder that cannot be synced (some file systems refuse) still holds the rename.
        if (errno != EINVAL && errno != EROFS) error = errno;
        break;
    }
    close(fd);
    return error;
}

} // namespace VT51
