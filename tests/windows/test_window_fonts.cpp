// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The windows ask for their faces by the names this system has them
// under: the window looks exactly as it does when asked for by the
// designed names through Qt's substitutes, and a character the face lacks
// is still drawn, from another installed font.
#include "support/window_helpers.h"

#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

using namespace testsupport;

namespace {

// N-ARY SUMMATION: in code page 932 (0x8794), so the title box takes it,
// but missing from the IPA faces.
constexpr char16_t kSummation = u'\u2211';

// Gives every control drawn in face the font by the face's designed name
// instead; returns how many it changed.
int askByDesignedName(QWidget& window, const fonts::Face& face, const QString& installed)
{
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets << &window;
    int changed = 0;
    for (QWidget* w : widgets) {
        if (!w->testAttribute(Qt::WA_SetFont) || w->font().family() != installed)
            continue;
        QFont font = w->font();
        font.setFamilies({face.designed});
        w->setFont(font);
        ++changed;
    }
    return changed;
}

// The substitutes Qt falls back on for the designed names, for as long as
// it lives.
class DesignedNameSubstitutes {
public:
    DesignedNameSubstitutes()
    {
        for (const fonts::Face* face : {&fonts::gothicFace(), &fonts::narrowFace()})
            QFont::insertSubstitutions(face->designed, face->standIns);
    }
    ~DesignedNameSubstitutes()
    {
        for (const fonts::Face* face : {&fonts::gothicFace(), &fonts::narrowFace()})
            QFont::removeSubstitutions(face->designed);
    }
    DesignedNameSubstitutes(const DesignedNameSubstitutes&) = delete;
    DesignedNameSubstitutes& operator=(const DesignedNameSubstitutes&) = delete;
};

} // namespace

class TestWindowFonts : public QObject {
    Q_OBJECT
private slots:
    void installedFamilyIsTheFirstThisSystemHas_data();
    void installedFamilyIsTheFirstThisSystemHas();
    void windowLooksAsWhenAskedByDesignedNames();
    void characterMissingFromTheFaceIsDrawnFromAnother();
};

void TestWindowFonts::installedFamilyIsTheFirstThisSystemHas_data()
{
    // Faces of the packages the program's set-up installs.
    QTest::addColumn<QString>("designed");
    QTest::addColumn<QStringList>("standIns");
    QTest::addColumn<QString>("expected");

    const QString missing = QStringLiteral("Tintbox No Such Face");
    const QString missing2 = QStringLiteral("Tintbox Nor This One");
    QTest::newRow("designed family installed")
        << QStringLiteral("Liberation Sans") << QStringList{QStringLiteral("IPAPGothic")}
        << QStringLiteral("Liberation Sans");
    QTest::newRow("first installed stand-in")
        << missing << QStringList{missing2, QStringLiteral("Liberation Sans Narrow"), QStringLiteral("IPAPGothic")}
        << QStringLiteral("Liberation Sans Narrow");
    QTest::newRow("names match in any case")
        << missing << QStringList{QStringLiteral("ipapgothic")} << QStringLiteral("ipapgothic");
    QTest::newRow("none installed: the designed name") << missing << QStringList{missing2} << missing;
    QTest::newRow("no stand-ins") << missing << QStringList{} << missing;
}

void TestWindowFonts::installedFamilyIsTheFirstThisSystemHas()
{
    QFETCH(QString, designed);
    QFETCH(QStringList, standIns);
    QFETCH(QString, expected);

    QCOMPARE(fonts::installedFamily({designed, standIns}), expected);
}

void TestWindowFonts::windowLooksAsWhenAskedByDesignedNames()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QVERIFY(!QTest::currentTestFailed());
    const QImage asked = form.grab().toImage();

    const DesignedNameSubstitutes substitutes;
    const int gothic = askByDesignedName(form, fonts::gothicFace(), fonts::gothic());
    const int narrow = askByDesignedName(form, fonts::narrowFace(), fonts::narrow());
    // Every text of the window is in one of the two faces.
    QVERIFY2(gothic > 40, qPrintable(QString::number(gothic)));
    QCOMPARE(narrow, 2);
    const QImage byDesignedName = form.grab().toImage();

    QCOMPARE(byDesignedName.size(), asked.size());
    QVERIFY2(byDesignedName == asked, "the window looks different when asked for by the designed names");
}

void TestWindowFonts::characterMissingFromTheFaceIsDrawnFromAnother()
{
    WindowFixture fixture;
    MainWindow& form = fixture.start();
    QVERIFY(!QTest::currentTestFailed());
    Cp932Edit* title = layoutControls(form).Edt1TitleDisp;

    QFont faceAlone = title->font();
    faceAlone.setStyleStrategy(QFont::NoFontMerging);
    if (QRawFont::fromFont(faceAlone).supportsCharacter(QChar(kSummation)))
        QSKIP("the window's face has the character itself");

    click(title);
    QTest::keyClick(title, Qt::Key_A, Qt::ControlModifier);
    typeText(title, QStringLiteral("Σ=") + QChar(kSummation));
    QCOMPARE(title->text(), QStringLiteral("Σ=") + QChar(kSummation));

    // The box lays its text out as this layout does.
    QTextLayout layout(title->text(), title->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    bool summationDrawn = false;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        QVERIFY2(!glyphs.contains(0), qPrintable(run.rawFont().familyName() + QStringLiteral(" has no glyph")));
        if (run.rawFont().familyName() != QRawFont::fromFont(faceAlone).familyName())
            summationDrawn = run.rawFont().supportsCharacter(QChar(kSummation));
    }
    QVERIFY2(summationDrawn, "the character the face lacks is drawn from no other font");
}

QTEST_MAIN(TestWindowFonts)
#include "test_window_fonts.moc"
