// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// Settings files that the program did not write: random bytes, NUL bytes,
// a byte-order mark, invalid code page 932, huge lines and values, markup.
// The program must start, show what it read as plain text, and write a
// complete file at close that keeps every byte it does not own.
#include "settings/settings_file.h"
#include "support/file_helpers.h"
#include "support/settings_text.h"
#include "support/window_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

#include <random>

using namespace testsupport;
using tintbox::Role;

namespace {

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    QByteArray out(size, '\0');
    for (char& c : out)
        c = static_cast<char>(byte(generator));
    return out;
}

// What a close of the window must write for each key, in key order.
QByteArrayList valuesToSave(WindowFixture& fixture)
{
    MainWindow& form = fixture.form();
    const auto on = [](bool b) { return QByteArray(b ? "1" : "0"); };
    QByteArrayList v = {
        on(layoutControls(form).CbxSameFormClr->isChecked()), on(layoutControls(form).CbxHexDec->isChecked()),
        on(layoutControls(form).CbxStyleOut->isChecked()), on(layoutControls(form).CbxSameLinkClr->isChecked()),
        QByteArray::number(fixture.store().linkFlag)};
    for (Role role : tintbox::kRoles)
        v << bytes(fixture.store().formTwoSet[role]);
    for (Role role : tintbox::kRoles) {
        v << bytes(form.controlsOf(role).box->bytes());
        if (role == Role::Background)
            v << bytes(layoutControls(form).Edt1TitleDisp->bytes());
    }
    return v;
}

// Lines as the file's reader sees them: any run of CR and LF ends one.
QByteArrayList linesOf(const QByteArray& file)
{
    QByteArrayList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= file.size(); ++i) {
        if (i == file.size() || file[i] == '\r' || file[i] == '\n') {
            if (i > start)
                out << file.mid(start, i - start);
            start = i + 1;
        }
    }
    return out;
}

bool isOurEntry(const QByteArray& line)
{
    const qsizetype eq = line.indexOf('=');
    if (eq < 0)
        return false;
    const QByteArray name = line.left(eq).trimmed();
    for (const SavedKey& key : savedKeys()) {
        if (name.compare(key.name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The lines of before that are not entries of ours, in their order, found
// in after; the first one missing, or empty.
QByteArray firstLostLine(const QByteArray& before, const QByteArray& after)
{
    const QByteArrayList kept = linesOf(after);
    qsizetype at = 0;
    for (const QByteArray& line : linesOf(before)) {
        if (isOurEntry(line))
            continue;
        while (at < kept.size() && kept[at] != line)
            ++at;
        if (at == kept.size())
            return line.isEmpty() ? QByteArray("<empty>") : line;
        ++at;
    }
    return {};
}

// Labels showing settings text must not read it as markup.
QStringList labelsReadingMarkup()
{
    QStringList out;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* label = qobject_cast<QLabel*>(widget);
        if (label && label->text().contains(QLatin1Char('<')) && label->textFormat() != Qt::PlainText)
            out << label->objectName() + QStringLiteral(": ") + label->text();
    }
    return out;
}

} // namespace

class TestHostileSettings : public QObject {
    Q_OBJECT
private slots:
    void startsAndSavesWhole_data();
    void startsAndSavesWhole();
    void markupInThePathIsShownPlain();
};

void TestHostileSettings::startsAndSavesWhole_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("title");        // shown in the title box; null: not checked
    QTest::addColumn<QStringList>("reports");  // out-of-range reports in order
    QTest::addColumn<QByteArrayList>("lines"); // lines the saved file must hold byte for byte
    QTest::addColumn<bool>("prefixKept");      // the old file is the start of the new one

    const QString defaultTitle = QStringLiteral("タイトル");
    const QByteArray defaultTitleLine = "TitleName=" + cpBytes("タイトル");
    const struct {
        const char* name;
        qsizetype size;
        unsigned seed;
    } random[] = {{"random bytes, 1", 1, 1},
                  {"random bytes, 300", 300, 2},
                  {"random bytes, 4 KiB", 4096, 3},
                  {"random bytes, 64 KiB", 65536, 4},
                  {"random bytes, 1 MiB", 1 << 20, 5}};
    for (const auto& r : random)
        QTest::newRow(r.name) << randomBytes(r.size, r.seed) << defaultTitle << QStringList()
                              << QByteArrayList{defaultTitleLine} << true;

    const QByteArray nul("\0", 1);
    QTest::newRow("NUL bytes inside values")
        << "[Other]\r\nbefore=a" + nul + "b\r\n[Panel1]\r\nTitleName=ab" + nul + "cd\r\nLINK=00" + nul + "0FF\r\n"
        << QStringLiteral("ab") + QChar(0) + QStringLiteral("cd")
        << QStringList{QStringLiteral("00") + QChar(0) + QStringLiteral("0FF")}
        << QByteArrayList{"TitleName=ab" + nul + "cd", "LINK=00" + nul + "0FF"} << false;

    // Whether the marked first header counts is not asserted; what the
    // file holds must survive either way.
    QTest::newRow("UTF-8 byte-order mark")
        << QByteArray("\xEF\xBB\xBF[Panel1]\r\nTitleName=bom\r\nBackGround=123456\r\n[Other]\r\nk=v\r\n")
        << QString() << QStringList() << QByteArrayList{"k=v"} << false;

    QTest::newRow("invalid code page 932 in the title") << QByteArray("[Panel1]\r\nTitleName=\x81\xFF"
                                                                      "A\r\n")
                                                        << QStringLiteral("\uFFFD\uFFFDA") << QStringList()
                                                        << QByteArrayList{QByteArray("TitleName=\x81\xFF"
                                                                                     "A")}
                                                        << false;
    QTest::newRow("invalid code page 932 in a form 2 colour")
        << QByteArray("[Panel2]\r\nLINK=\x81\xFF"
                      "41\r\n")
        << defaultTitle << QStringList{QStringLiteral("\uFFFD\uFFFD41")}
        << QByteArrayList{QByteArray("LINK=\x81\xFF"
                                     "41")}
        << false;

    const QByteArray megabyte(1 << 20, 'x');
    QTest::newRow("1 MB line of another section")
        << "[Other]\r\nbig=" + megabyte + "\r\n[Panel1]\r\nTitleName=after\r\n"
        << QStringLiteral("after") << QStringList() << QByteArrayList{"big=" + megabyte, "TitleName=after"}
        << false;
    QTest::newRow("1 MB title, no line break at the end")
        << "[Panel1]\r\nTitleName=" + megabyte << QString(2047, QLatin1Char('x')) << QStringList()
        << QByteArrayList{"TitleName=" + QByteArray(2047, 'x')} << false;

    QTest::newRow("markup in the title and colours")
        << QByteArray("[Panel2]\r\nTITLE=<i>y</i>\r\n[Panel1]\r\nBackGround=<b>x</b>\r\nTitleName=<b>x</b>\r\n")
        << QStringLiteral("<b>x</b>")
        // Form 2 is read first; form 1's background again at the first activation.
        << QStringList{QStringLiteral("<i>y</i>"), QStringLiteral("<b>x</b>"), QStringLiteral("<b>x</b>")}
        << QByteArrayList{"TITLE=<i>y</i>", "TitleName=<b>x</b>", "BackGround=FFFFFF"} << false;

    // Values are cut to 2047 bytes when read, never inside a two-byte
    // character: 2500 two-byte characters give 1023 of them.
    QByteArray wide;
    for (int i = 0; i < 2500; ++i)
        wide += cpBytes("あ");
    const QByteArray longColour(5000, 'G'); // the first six bytes decide: rejected
    QTest::newRow("5000-byte values")
        << "[Panel1]\r\nTitleName=" + wide + "\r\n[Panel2]\r\nLINK=" + longColour + "\r\n"
        << QString(1023, QChar(0x3042)) << QStringList{QString(2047, QLatin1Char('G'))}
        << QByteArrayList{"TitleName=" + wide.left(2046), "LINK=" + longColour.left(2047)} << false;
}

void TestHostileSettings::startsAndSavesWhole()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, title);
    QFETCH(QStringList, reports);
    QFETCH(QByteArrayList, lines);
    QFETCH(bool, prefixKept);

    WindowFixture fixture;
    writeFile(fixture.iniPath(), content);
    MainWindow& form = fixture.start();
    DialogWatcher& watcher = fixture.watcher();
    QVERIFY(form.isVisible());
    if (!title.isNull())
        QCOMPARE(layoutControls(form).Edt1TitleDisp->text(), title);
    QStringList shown;
    for (const QString& report : watcher.reports)
        shown << report;
    QCOMPARE(shown, reports);
    QCOMPARE(labelsReadingMarkup(), QStringList());

    const QByteArrayList values = valuesToSave(fixture);
    QVERIFY(fixture.close());
    QVERIFY2(watcher.messages().empty(),
             qPrintable(watcher.messages().empty() ? QString() : watcher.messages().front()));

    const QByteArray saved = fixture.iniBytes();
    const tintbox::SettingsFile file(native(fixture.iniPath()));
    for (qsizetype k = 0; k < savedKeys().size(); ++k) {
        const SavedKey& key = savedKeys()[k];
        // Each entry reads back as written, on a line of its own ended by CR LF.
        QCOMPARE(bytes(file.readText(key.section.toStdString(), key.name.toStdString(), "<missing>")), values[k]);
        const QByteArray line = key.name + "=" + values[k] + "\r\n";
        const qsizetype at = saved.indexOf(line);
        QVERIFY2(at == 0 || (at > 0 && (saved[at - 1] == '\n' || saved[at - 1] == '\r')),
                 key.name.toHex().constData());
    }
    const QByteArrayList savedLines = linesOf(saved);
    for (const QByteArray& line : lines)
        QVERIFY2(savedLines.contains(line), line.left(80).toHex().constData());
    const QByteArray lost = firstLostLine(content, saved);
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("lost: ") + QString::fromLatin1(lost.left(80).toHex())));
    if (prefixKept)
        QVERIFY(saved.startsWith(content));
    QCOMPARE(listing(QFileInfo(fixture.iniPath()).path()), QStringList{QStringLiteral("tintbox.ini")});
}

// A folder whose name looks like markup: the error box of a failed save
// shows the path as it is.
void TestHostileSettings::markupInThePathIsShownPlain()
{
    WindowFixture fixture;
    const QString folder = QFileInfo(fixture.iniPath()).path() + QStringLiteral("/<b>x</b>");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/tintbox.ini"))); // a folder: the save fails
    QVERIFY(QDir::setCurrent(folder));
    MainWindow& form = fixture.start();
    DialogWatcher& watcher = fixture.watcher();
    watcher.answer = QMessageBox::Yes;
    QStringList shownAsMarkup;
    watcher.onMessage = [&](QMessageBox& box) {
        if (box.textFormat() != Qt::PlainText)
            shownAsMarkup << box.text();
        for (QLabel* label : box.findChildren<QLabel*>()) {
            if (label->text() == box.text() && label->textFormat() != Qt::PlainText)
                shownAsMarkup << label->text();
        }
    };

    QVERIFY(fixture.close());
    QVERIFY(!form.isVisible());
    QCOMPARE(watcher.messages().size(), std::size_t(2));
    QCOMPARE(watcher.messages().front(),
             QDir(folder).absoluteFilePath(QStringLiteral("tintbox.ini")) + QStringLiteral(" に書き込めません."));
    QCOMPARE(shownAsMarkup, QStringList());
}

QTEST_MAIN(TestHostileSettings)
#include "test_hostile_settings.moc"
