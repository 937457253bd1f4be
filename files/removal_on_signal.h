// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Private folders that SIGTERM, SIGINT or SIGHUP removes, with the files
// they hold, before the program dies of the signal as it would have without
// them. The handler uses system calls alone (open, getdents64, unlinkat,
// rmdir): no allocation and no Qt, which a signal may interrupt in the
// middle of their work.

#include <csignal>

// The three signals held back for as long as it lives: a folder made and
// noted, or renamed away and forgotten, is never half done when the handler
// looks.
class InterruptionsHeld final
{
public:
    InterruptionsHeld();
    ~InterruptionsHeld();
    InterruptionsHeld(const InterruptionsHeld &) = delete;
    InterruptionsHeld &operator=(const InterruptionsHeld &) = delete;

private:
    sigset_t m_previous;
};

// Notes `folder` (an absolute path) for removal on a signal and installs
// the handler the first time; gives the note's number for forgetFolder, or
// -1 when there is no room left (the folder is then only removed by its
// owner). Call it while InterruptionsHeld.
int removeFolderOnSignal(const char *folder);
void forgetFolder(int note);

// `folder`'s files and the folder itself, by system calls only: the
// handler's own removal, also for the owner's.
void removeFolderNow(const char *folder);
