/* Preloaded (LD_PRELOAD) into the real program by the kill tests (profile_kill_test.cpp). It
 * counts the steps by which a save reaches the disk - a file synced (fsync, fdatasync), renamed
 * into place or removed (a journal ending its transaction) - on files below the folder
 * OX_KILL_FOLDER, and ends the program with SIGKILL just before the step numbered
 * OX_KILL_AT_STEP (counted from 1), as a power cut or a crash would at that point.
 * OX_KILL_STEP_LOG names a file that gets one line per step ("<n> <call> <path>"), so a test
 * learns the steps a whole run makes and chooses where to cut. OX_FAIL_AT_STEP instead makes the
 * call of that step fail with EIO (a sync or a rename refused by a failing disk) and lets the
 * program go on. Without OX_KILL_FOLDER it does nothing. Built without sanitizers: `timeout`, which starts the program, loads it too. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef int (*TSyncCall)(int);
typedef int (*TRenameCall)(const char*, const char*);
typedef int (*TUnlinkCall)(const char*);

static int sSteps;

static int IsWatched(const char* path)
{
    const char* folder = getenv("OX_KILL_FOLDER");
    return folder && *folder && path && strncmp(path, folder, strlen(folder)) == 0;
}

static void Log(int step, const char* call, const char* path)
{
    const char* log = getenv("OX_KILL_STEP_LOG");
    if (!log || !*log)
        return;
    const int fd = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    dprintf(fd, "%d %s %s\n", step, call, path);
    close(fd);
}

static int IsStep(const char* variable, int step)
{
    const char* at = getenv(variable);
    return at && atoi(at) == step;
}

/* One step on the path: logged, and the end of the program when it is the chosen one. False
 * when the call is to fail instead of being made. */
static int Step(const char* call, const char* path)
{
    if (!IsWatched(path))
        return 1;
    const int step = __atomic_add_fetch(&sSteps, 1, __ATOMIC_SEQ_CST);
    Log(step, call, path);
    if (IsStep("OX_KILL_AT_STEP", step))
        raise(SIGKILL);
    return !IsStep("OX_FAIL_AT_STEP", step);
}

static int Failed(void)
{
    errno = EIO;
    return -1;
}

static const char* PathOf(int fd, char* buffer, size_t size)
{
    char link[64];
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, buffer, size - 1);
    buffer[length > 0 ? length : 0] = 0;
    return buffer;
}

/* A sync call on a descriptor, a step on its file. */
static int Sync(const char* name, TSyncCall* real, int fd)
{
    if (!*real)
        *real = (TSyncCall)dlsym(RTLD_NEXT, name);
    char path[PATH_MAX];
    return Step(name, PathOf(fd, path, sizeof path)) ? (*real)(fd) : Failed();
}

int fsync(int fd)
{
    static TSyncCall sReal;
    return Sync("fsync", &sReal, fd);
}

int fdatasync(int fd)
{
    static TSyncCall sReal;
    return Sync("fdatasync", &sReal, fd);
}

int rename(const char* from, const char* to)
{
    static TRenameCall sReal;
    if (!sReal)
        sReal = (TRenameCall)dlsym(RTLD_NEXT, "rename");
    return Step("rename", to) ? sReal(from, to) : Failed();
}

int unlink(const char* path)
{
    static TUnlinkCall sReal;
    if (!sReal)
        sReal = (TUnlinkCall)dlsym(RTLD_NEXT, "unlink");
    return Step("unlink", path) ? sReal(path) : Failed();
}
