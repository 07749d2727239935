// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// How the controls that draw part of themselves look: an edit box's
// panel copied from the picture cache must be the style's own panel in
// every state, a button shown from its kept pictures must be the style's
// own button in every state it passes through, and the item group draws
// its frame and caption itself.

#include "widgets/controls.h"
#include "widgets/fonts.h"
#include "widgets/picture_cache_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// The largest difference of one colour channel between two pictures of
// the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    }
    return largest;
}

QImage picture(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void setBase(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

} // namespace

class TestControlPainting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cachedPanelIsTheStylesPanel_data();
    void cachedPanelIsTheStylesPanel();
    void panelFollowsAChangedColour();
    void cachedButtonIsTheStylesButton_data();
    void cachedButtonIsTheStylesButton();
    void itemGroupDrawsFrameAndCaption();
};

void TestControlPainting::initTestCase()
{
    // A steady cursor: both boxes are grabbed with it shown.
    QApplication::setCursorFlashTime(0);
}

void TestControlPainting::cachedPanelIsTheStylesPanel_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("frame");
    QTest::addColumn<QColor>("base");

    QTest::newRow("plain") << false << false << true << true << QColor(Qt::white);
    QTest::newRow("focused, aqua") << true << false << true << true << QColor(0x00, 0xFF, 0xFF);
    QTest::newRow("read-only") << false << true << true << true << QColor(Qt::white);
    QTest::newRow("disabled") << false << false << false << true << QColor(Qt::white);
    QTest::newRow("without a frame") << false << false << true << false << QColor(Qt::transparent);
}

void TestControlPainting::cachedPanelIsTheStylesPanel()
{
    QFETCH(bool, focused);
    QFETCH(bool, readOnly);
    QFETCH(bool, enabled);
    QFETCH(bool, frame);
    QFETCH(QColor, base);

    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* cached = new Cp932Edit(&window);
    auto* plain = new QLineEdit(&window); // drawn by the application's style itself
    for (QLineEdit* edit : {static_cast<QLineEdit*>(cached), plain}) {
        edit->setFixedSize(65, 24);
        edit->setFont(fonts::pixelFont(fonts::gothic(), 16));
        edit->setText(QStringLiteral("00FFFF"));
        edit->setReadOnly(readOnly);
        edit->setEnabled(enabled);
        edit->setFrame(frame);
        setBase(edit, base);
        layout->addWidget(edit);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Neither box holds the focus unless the row asks for it.
    window.setFocusPolicy(Qt::StrongFocus);
    window.setFocus();
    QTRY_VERIFY(window.hasFocus());

    const auto grabWithFocus = [&](QLineEdit* edit) -> QImage {
        if (focused) {
            edit->setFocus();
            if (!QTest::qWaitFor([edit] { return edit->hasFocus(); }))
                return {};
        }
        return picture(edit);
    };
    const QImage expected = grabWithFocus(plain);
    const QImage first = grabWithFocus(cached);
    const QImage fromCache = grabWithFocus(cached);
    QCOMPARE(first.size(), expected.size());
    // Drawing through a transparent picture rounds the antialiased edge
    // once more; nothing else may differ.
    QVERIFY2(largestDifference(first, expected) <= 1, "the first paint differs from the style's panel");
    QVERIFY2(largestDifference(fromCache, expected) <= 1, "the cached panel differs from the style's panel");
}

void TestControlPainting::panelFollowsAChangedColour()
{
    Cp932Edit edit;
    edit.setFixedSize(65, 24);
    setBase(&edit, Qt::white);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    const QPoint inside(edit.width() / 2, edit.height() - 4);
    QCOMPARE(picture(&edit).pixelColor(inside), QColor(Qt::white));

    setBase(&edit, QColor(0x00, 0xFF, 0xFF));
    QCOMPARE(picture(&edit).pixelColor(inside), QColor(0x00, 0xFF, 0xFF));
    setBase(&edit, Qt::white);
    QCOMPARE(picture(&edit).pixelColor(inside), QColor(Qt::white));
}

void TestControlPainting::cachedButtonIsTheStylesButton_data()
{
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("enabled") << QStringList{"enable"};
    QTest::newRow("disabled") << QStringList{"disable"};
    QTest::newRow("pressed") << QStringList{"press"};
    QTest::newRow("focused") << QStringList{"focus"};
    QTest::newRow("default") << QStringList{"default"};
    // A kept look must never stand in for another: each state is shown
    // again after the others have been kept.
    QTest::newRow("enabled and disabled in turn")
        << QStringList{"enable", "disable", "enable", "disable", "enable"};
    QTest::newRow("pressed and let go") << QStringList{"press", "release", "press", "release"};
    QTest::newRow("focus comes and goes") << QStringList{"focus", "unfocus", "focus", "unfocus"};
    QTest::newRow("a new text") << QStringList{"enable", "retext", "disable", "enable"};
    QTest::newRow("a new size") << QStringList{"enable", "resize", "disable", "enable"};
}

void TestControlPainting::cachedButtonIsTheStylesButton()
{
    QFETCH(QStringList, steps);

    QWidget window;
    window.setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(&window);
    auto* cached = new QPushButton(QStringLiteral("適用"), &window);
    cached->setStyle(PictureCacheStyle::instance());
    auto* plain = new QPushButton(QStringLiteral("適用"), &window); // drawn by the style itself
    const QList<QPushButton*> buttons = {cached, plain};
    for (QPushButton* button : buttons) {
        button->setFixedSize(64, 24);
        button->setFont(fonts::pixelFont(fonts::gothic(), 12));
        layout->addWidget(button);
    }
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));

    for (const QString& step : steps) {
        for (QPushButton* button : buttons) {
            if (step == "enable" || step == "disable")
                button->setEnabled(step == "enable");
            else if (step == "press" || step == "release")
                button->setDown(step == "press");
            else if (step == "default")
                button->setDefault(true);
            else if (step == "retext")
                button->setText(QStringLiteral("元に戻す"));
            else if (step == "resize")
                button->setFixedSize(80, 28);
        }
        // One focus at a time: each button is grabbed holding it.
        const auto grab = [&](QPushButton* button) -> QImage {
            if (step == "focus") {
                button->setFocus();
                if (!QTest::qWaitFor([button] { return button->hasFocus(); }))
                    return {};
            } else if (step == "unfocus") {
                window.setFocus();
                if (!QTest::qWaitFor([&window] { return window.hasFocus(); }))
                    return {};
            }
            return picture(button);
        };
        const QImage expected = grab(plain);
        const QImage shown = grab(cached);
        const QImage again = grab(cached);
        QCOMPARE(shown.size(), expected.size());
        QVERIFY2(largestDifference(shown, expected) <= 1,
                 qPrintable("after " + step + ", the first paint differs"));
        QVERIFY2(largestDifference(again, expected) <= 1, qPrintable("after " + step + ", the kept look differs"));
    }
}

void TestControlPainting::itemGroupDrawsFrameAndCaption()
{
    QWidget window;
    auto* group = new ItemRadioGroup(QStringLiteral("フォーム切替"),
                                     {QStringLiteral("フォーム１変更"), QStringLiteral("フォーム２変更")},
                                     &window);
    group->setGeometry(16, 8, 241, 57);
    window.resize(273, 73);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QRect caption = group->captionRect();
    QVERIFY(caption.left() > 2);
    const QImage image = picture(group);
    const QColor window_ = group->palette().color(QPalette::Window);
    const int line = caption.center().y();

    // The frame's top line runs right of the caption and down both sides.
    const auto isFrame = [&](int x, int y) { return image.pixelColor(x, y) != window_; };
    QVERIFY(isFrame(caption.right() + 8, line));
    QVERIFY(isFrame(image.width() - 30, line));
    QVERIFY(isFrame(0, (line + image.height()) / 2));
    QVERIFY(isFrame(image.width() - 1, (line + image.height()) / 2));
    QVERIFY(isFrame(image.width() / 2, image.height() - 1));

    // The caption is written on a gap in that line, not struck through.
    QVERIFY(!isFrame(caption.left() - 1, line));
    int written = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x)
            written += isFrame(x, y) ? 1 : 0;
    QVERIFY2(written > 20, "the caption's text is missing");
    QVERIFY2(written < caption.width() * caption.height() / 2, "the caption is covered");
}

QTEST_MAIN(TestControlPainting)
#include "test_control_painting.moc"
