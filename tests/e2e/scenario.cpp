// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "e2e/scenario.h"

#include "e2e/expected.h"
#include "support/file_helpers.h"

#include <QDir>
#include <QTest>

namespace e2e {

namespace {

// The message boxes' title, and the pattern that finds their windows.
const QString kBoxTitle = QStringLiteral("Tintbox");
const QString kBoxPattern = QStringLiteral("^Tintbox$");
const QString kQuestion = QStringLiteral("設定を保存できませんでした。保存せずに終了しますか？");

} // namespace

Scenario::Scenario(Desktop& desktop) : desktop_(desktop), program_(desktop)
{
    if (!base_.isValid())
        return;
    // The program's user must reach its folder inside.
    QFile::setPermissions(base_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                            | QFile::ExeOther);
    const QString folder = QDir(base_.path()).canonicalPath() + QStringLiteral("/work");
    if (QDir().mkdir(folder) && giveToProgramUser(folder))
        folder_ = folder;
}

Scenario::~Scenario()
{
    // The temporary folder goes with its contents.
    if (!folder_.isEmpty())
        QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void Scenario::setFolderWritable(bool writable)
{
    QVERIFY2(!folder_.isEmpty(), "no folder for the scenario");
    QFile::Permissions mode = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    if (writable)
        mode |= QFile::WriteOwner;
    QVERIFY(QFile::setPermissions(folder_, mode));
}

void Scenario::launch(const QProcessEnvironment& extra)
{
    QVERIFY2(!folder_.isEmpty(), "no folder for the scenario");
    const QString error = program_.launch(folder_, extra);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void Scenario::start(const QProcessEnvironment& extra)
{
    E2E_STEP(launch(extra));
    const QString error = program_.awaitMainWindow();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void Scenario::closeAndAwaitEnd()
{
    QVERIFY(program_.closeMainWindow());
    int exitCode = -1;
    const bool ended = program_.awaitEnd(exitCode);
    QVERIFY2(ended, program_.windowsTitled(kBoxPattern).isEmpty() ? "the program did not end"
                                                                  : "the program waits on a box after the close");
    QCOMPARE(exitCode, 0);
}

void Scenario::answerFailedSave(bool endUnsaved)
{
    QVERIFY2(pollUntil([&] { return program_.windowsTitled(kBoxPattern).size() == 1; }),
             "no box after the failed save");
    const QString error = ini() + QStringLiteral(" に書き込めません.");
    QStringList texts;
    pollUntil([&] {
        texts = program_.textsOfWindow(kBoxTitle);
        return texts.contains(error) || texts.contains(kQuestion);
    });
    QVERIFY2(texts.contains(error),
             qPrintable(QStringLiteral("the first box reads: ") + texts.join(QLatin1Char('|'))));
    QVERIFY2(program_.mainWindowShown(), "the window went away before the error was shown");
    QVERIFY(program_.keys({QStringLiteral("Return")}));

    QVERIFY2(pollUntil([&] { return program_.textsOfWindow(kBoxTitle).contains(kQuestion); }),
             "no question after the error box");
    QVERIFY(program_.keys({endUnsaved ? QStringLiteral("alt+y") : QStringLiteral("Escape")}));
    QVERIFY2(pollUntil([&] { return program_.windowsTitled(kBoxPattern).isEmpty(); }), "a box is still open");
    if (!endUnsaved)
        QVERIFY2(program_.mainWindowShown(), "the window closed although the user chose to stay");
}

void Scenario::commit(const char* control, const QString& colour)
{
    QVERIFY(program_.click(control));
    QVERIFY(program_.retype(colour));
    QVERIFY(program_.keys({QStringLiteral("Return")}));
}

QByteArray Scenario::clipboard() const
{
    return desktop_.tool(QStringLiteral("xclip"),
                         {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
}

void Scenario::copyForm1AndExpect(const QByteArrayList& colours)
{
    QVERIFY(program_.click("BtnForm1Copy"));
    const QByteArray expected = bodyTag(colours);
    pollUntil([&] { return clipboard() == expected; });
    QCOMPARE(clipboard(), expected);
}

void Scenario::expectCopiedAndSaved(tintbox::Role role, const QByteArray& colour)
{
    // The keys of form 1's colours as a close writes them.
    static const QByteArray keys[] = {"BackGround", "TITLE", "LINK", "ALINK", "VLINK", "Document"};
    QByteArrayList colours = defaultForm1();
    colours[tintbox::index(role)] = colour;
    E2E_STEP(copyForm1AndExpect(colours));
    E2E_STEP(closeAndAwaitEnd());
    QCOMPARE(testsupport::readFile(ini()), defaultsFileWith({{"Panel1", keys[tintbox::index(role)], colour}}));
}

} // namespace e2e
