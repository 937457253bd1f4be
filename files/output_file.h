// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The files the companion writes under a name the user gives: each takes
// the place of what was there whole, and only of a regular file. A device,
// a FIFO, a socket, a folder or a file without the right to write it is
// refused before anything is written, and left as it was; a symbolic link
// to a regular file replaces the file it leads to and stays a link. The new
// content is written in a private folder beside the target, renamed over
// it once complete with the replaced file's permission bits (and owner,
// where the system allows it); until then the target keeps its old content,
// and an interruption by SIGTERM, SIGINT or SIGHUP removes the private
// folder with everything in it before the program dies of the signal.

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// A file could not be written: `message` says why, in French, as the end of
// a sentence (« c'est un dossier »).
struct FileError
{
    QString message;
};

// Why the system refused, in French, from its error number.
QString fileErrorInFrench(int error);

class OutputFile final
{
public:
    // Checks `path` and makes the private folder beside the file it names;
    // throws FileError when the target may not be replaced.
    explicit OutputFile(const QString &path);
    // Unless committed, the private folder goes with everything in it.
    ~OutputFile();
    OutputFile(const OutputFile &) = delete;
    OutputFile &operator=(const OutputFile &) = delete;

    // Where the new content is written, in the private folder: a writer may
    // make more files there (libzip makes its own temporary file beside it).
    QString writingPath() const;
    // The file at writingPath() takes the target's place in one step; throws
    // FileError when it cannot, the target then as it was.
    void commit();

private:
    void removeFolder();

    QByteArray m_target; // the file replaced, symbolic links followed
    QByteArray m_folder;
    QByteArray m_writing;
    bool m_existed = false;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    mode_t m_mode = 0;
    uid_t m_owner = 0;
    gid_t m_group = 0;
    int m_slot = -1;
};

// A file of the temporary folder that has no name: it holds a writer's
// bytes until the process ends, however it ends. Its descriptor, or -1 with
// errno set.
int unnamedTemporaryFile();
