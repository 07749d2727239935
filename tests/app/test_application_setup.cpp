// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

// The application's set-up, as main() runs it before the windows: the
// window icon is read as the PNG it is, without loading the image-format
// plug-ins, which a start has no other use for.
#include "app/application.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QTest>

namespace {

const QString kIcon = QStringLiteral(":/icons/48x48/apps/io.github.tintbox.Tintbox.png");

// The image-format plug-ins this process has loaded.
QStringList loadedImagePlugIns()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(cannot read /proc/self/maps)")};
    QStringList plugIns;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const qsizetype at = line.indexOf("/imageformats/");
        if (at >= 0 && !plugIns.contains(QString::fromLocal8Bit(line.mid(at))))
            plugIns << QString::fromLocal8Bit(line.mid(at));
    }
    return plugIns;
}

} // namespace

class TestApplicationSetup : public QObject {
    Q_OBJECT
private slots:
    void windowIconIsReadWithoutImagePlugIns();
};

void TestApplicationSetup::windowIconIsReadWithoutImagePlugIns()
{
    QVERIFY2(loadedImagePlugIns().isEmpty(), qPrintable(loadedImagePlugIns().join(QLatin1Char(' '))));

    setUpApplication();

    QVERIFY2(loadedImagePlugIns().isEmpty(), qPrintable(loadedImagePlugIns().join(QLatin1Char(' '))));
    const QIcon icon = QApplication::windowIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(48, 48)});
    const QImage shown = icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown, QImage(kIcon).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

QTEST_MAIN(TestApplicationSetup)
#include "test_application_setup.moc"
