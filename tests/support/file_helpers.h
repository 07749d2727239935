// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#pragma once

// Files and folders for the tests that read and write settings files:
// exact bytes in and out, what a folder holds, and a full disk.

#include "support/byte_helpers.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <signal.h>
#include <sys/resource.h>

#include <string>

namespace testsupport {

// A path as the program's file functions take it.
inline std::string native(const QString& path)
{
    return str(QFile::encodeName(path));
}

inline void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(file.write(data), data.size());
}

// "<missing>" when the file cannot be read, so that a comparison shows it.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry of dir by name, hidden ones too: temporaries must show.
inline QStringList listing(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Lowers the file size limit of this process so that a write fails as on
// a full disk, whoever runs the test; restored when it goes out of scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limitBytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, nullptr, &oldAction_);
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = limitBytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::sigaction(SIGXFSZ, &oldAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit saved_{};
    struct sigaction oldAction_ {};
    bool ok_ = false;
};

} // namespace testsupport
