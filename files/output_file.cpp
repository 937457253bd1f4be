// SPDX-FileCopyrightText: 2026 Cône & Droite developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "files/output_file.h"

#include "files/removal_on_signal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString fileErrorInFrench(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("écriture refusée dans ce dossier");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("ce dossier n'existe pas");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case ENAMETOOLONG:
        return QStringLiteral("le nom est trop long");
    case ELOOP:
        return QStringLiteral("trop de liens symboliques se suivent");
    default:
        return QStringLiteral("erreur d'écriture (%1)").arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

namespace {

[[noreturn]] void refuse(const QString &why)
{
    throw FileError{why};
}

[[noreturn]] void refuseFor(int error)
{
    refuse(fileErrorInFrench(error));
}

// What the target is, when it is no file to replace.
QString kindRefused(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("c'est un dossier");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("c'est un périphérique, pas un fichier ordinaire");
    if (S_ISFIFO(mode))
        return QStringLiteral("c'est un tube nommé (FIFO), pas un fichier ordinaire");
    if (S_ISSOCK(mode))
        return QStringLiteral("c'est une socket, pas un fichier ordinaire");
    return QStringLiteral("ce n'est pas un fichier ordinaire");
}

// A name the system would refuse as too long, said before it is tried:
// a part over NAME_MAX bytes, or the whole over PATH_MAX.
bool tooLong(const QByteArray &path)
{
    if (path.size() >= PATH_MAX)
        return true;
    for (const QByteArray &part : path.split('/')) {
        if (part.size() > NAME_MAX)
            return true;
    }
    return false;
}

mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

OutputFile::OutputFile(const QString &path)
{
    QByteArray target = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    if (path.isEmpty() || tooLong(target))
        refuseFor(path.isEmpty() ? ENOENT : ENAMETOOLONG);
    // Qt's absolute path drops the last slash, which names a folder.
    if (path.endsWith(u'/'))
        refuse(QFileInfo(path).isDir() ? QStringLiteral("c'est un dossier")
                                       : QStringLiteral("c'est un nom de dossier (il finit par « / »)"));
    struct stat status;
    if (::lstat(target.constData(), &status) == 0) {
        if (S_ISLNK(status.st_mode)) {
            // The file the link leads to is replaced; the link stays.
            char resolved[PATH_MAX];
            if (!::realpath(target.constData(), resolved)) {
                if (errno == ENOENT)
                    refuse(QStringLiteral("c'est un lien symbolique qui ne mène à aucun fichier"));
                refuseFor(errno);
            }
            target = resolved;
            if (::lstat(target.constData(), &status) != 0)
                refuseFor(errno);
        }
        if (!S_ISREG(status.st_mode))
            refuse(kindRefused(status.st_mode));
        // A file without a write bit is kept, whoever asks, root too, as
        // LibreOffice keeps it; and one the user may not write.
        if ((status.st_mode & 0222) == 0)
            refuse(QStringLiteral("le fichier est en lecture seule"));
        if (::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
            refuse(errno == EACCES || errno == EPERM ? QStringLiteral("écriture refusée sur ce fichier")
                                                     : fileErrorInFrench(errno));
        m_existed = true;
        m_device = status.st_dev;
        m_inode = status.st_ino;
        m_mode = status.st_mode & 0777;
        m_owner = status.st_uid;
        m_group = status.st_gid;
    } else if (errno != ENOENT) {
        refuseFor(errno);
    } else {
        m_mode = 0666 & ~currentUmask();
    }
    m_target = target;

    // A short name of a fixed pattern, beside the target: on its file
    // system, so that the rename at the end is one step, and short, so that
    // a long target's name does not make the names inside too long.
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray folder = target.left(slash + 1) + ".cone-droite-XXXXXX";
    const InterruptionsHeld held;
    if (!::mkdtemp(folder.data()))
        refuseFor(errno);
    m_folder = folder;
    m_writing = folder + "/document";
    m_slot = removeFolderOnSignal(m_folder.constData());
}

OutputFile::~OutputFile()
{
    if (!m_folder.isEmpty())
        removeFolder();
}

QString OutputFile::writingPath() const
{
    return QFile::decodeName(m_writing);
}

void OutputFile::removeFolder()
{
    const InterruptionsHeld held;
    forgetFolder(m_slot);
    m_slot = -1;
    removeFolderNow(m_folder.constData());
    m_folder.clear();
}

void OutputFile::commit()
{
    const char *writing = m_writing.constData();
    // On the disk before it takes the old file's place: a crash never
    // leaves a name for half a document.
    const int fd = ::open(writing, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        refuseFor(errno);
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int syncError = errno;
    ::close(fd);
    if (!synced)
        refuseFor(syncError);
    if (::chmod(writing, m_mode) != 0)
        refuseFor(errno);
    if (m_existed) {
        // The owner is kept where the system allows it (root replacing a
        // pupil's file); otherwise the group alone, or neither.
        if (::chown(writing, m_owner, m_group) != 0)
            static_cast<void>(::chown(writing, uid_t(-1), m_group));
    }
    // What was checked is still what is there: another program may have
    // put something else under the name meanwhile.
    struct stat status;
    const bool present = ::lstat(m_target.constData(), &status) == 0;
    if (present != m_existed
        || (present && (!S_ISREG(status.st_mode) || status.st_dev != m_device || status.st_ino != m_inode)))
        refuse(QStringLiteral("le fichier a été remplacé par un autre programme pendant l'écriture"));
    {
        const InterruptionsHeld held;
        if (std::rename(writing, m_target.constData()) != 0)
            refuseFor(errno);
    }
    removeFolder();
}

int unnamedTemporaryFile()
{
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    const int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    // A file system without unnamed files: a name, taken away at once.
    QByteArray name = folder + "/cone-droite-XXXXXX";
    const InterruptionsHeld held;
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.constData());
    return named;
}
