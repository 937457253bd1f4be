// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/removal_on_signal.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int interruptions[] = {SIGTERM, SIGINT, SIGHUP};

// One list for the whole process, because a signal handler takes no
// argument: it finds the folders to remove here. Fixed in size and filled
// before it is marked used, so that the handler reads it without taking a
// lock or a byte of memory.
struct Note
{
    char path[PATH_MAX];
    volatile std::sig_atomic_t used;
};
constexpr int noteCount = 8;
Note notes[noteCount];
bool handlerInstalled = false;

extern "C" void removeNotedFolders(int signal)
{
    const int savedErrno = errno;
    for (Note &note : notes) {
        if (note.used)
            removeFolderNow(note.path);
    }
    errno = savedErrno;
    // SA_RESETHAND gave the signal its default action back: raised again,
    // it ends the program as soon as the handler returns, as it would have
    // without it.
    ::raise(signal);
}

void installHandler()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = removeNotedFolders;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int signal : interruptions)
        sigaddset(&action.sa_mask, signal);
    for (const int signal : interruptions) {
        struct sigaction previous;
        // A signal the program was started to ignore (nohup, a background
        // job of a script) stays ignored.
        if (::sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace

InterruptionsHeld::InterruptionsHeld()
{
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : interruptions)
        sigaddset(&held, signal);
    ::sigprocmask(SIG_BLOCK, &held, &m_previous);
}

InterruptionsHeld::~InterruptionsHeld()
{
    ::sigprocmask(SIG_SETMASK, &m_previous, nullptr);
}

int removeFolderOnSignal(const char *folder)
{
    if (std::strlen(folder) >= sizeof(Note::path))
        return -1;
    if (!handlerInstalled) {
        installHandler();
        handlerInstalled = true;
    }
    for (int i = 0; i < noteCount; ++i) {
        if (notes[i].used)
            continue;
        std::strcpy(notes[i].path, folder);
        std::atomic_signal_fence(std::memory_order_seq_cst);
        notes[i].used = 1;
        return i;
    }
    return -1;
}

void forgetFolder(int note)
{
    if (note >= 0 && note < noteCount)
        notes[note].used = 0;
}

void removeFolderNow(const char *folder)
{
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        // Removing entries while reading the folder may make the reading
        // skip some: read it again from the start until a pass finds none.
        alignas(8) char buffer[4096];
        for (int pass = 0; pass < 16; ++pass) {
            bool removed = false;
            ::lseek(fd, 0, SEEK_SET);
            for (;;) {
                const ssize_t length = ::getdents64(fd, buffer, sizeof buffer);
                if (length <= 0)
                    break;
                for (ssize_t at = 0; at < length;) {
                    const auto *entry = reinterpret_cast<const struct dirent64 *>(buffer + at);
                    const char *name = entry->d_name;
                    if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0 && ::unlinkat(fd, name, 0) == 0)
                        removed = true;
                    at += entry->d_reclen;
                }
            }
            if (!removed)
                break;
        }
        ::close(fd);
    }
    ::rmdir(folder);
}
