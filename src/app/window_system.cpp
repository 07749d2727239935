// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "app/window_system.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

// Qt's messages while it connects, held back until it is known whether it
// connected.
std::vector<HeldMessage> held;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        held.push_back({type, context.category ? context.category : "", text});
        return;
    }
    // The first thing Qt found wrong says why (could not connect to the
    // display); its closing message only that it gave up.
    const QString why = held.empty() ? text : held.front().text;
    const QString line = QStringLiteral("tintbox: cannot open a window: ")
                         + why.section(QLatin1Char('\n'), 0, 0).trimmed() + QLatin1Char('\n');
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
    // Not abort(): the run never started, it did not crash. Nothing of the
    // program exists yet to be cleaned up.
    std::_Exit(1);
}

void replay(const HeldMessage& message)
{
    const QMessageLogger logger(nullptr, 0, nullptr, message.category.c_str());
    switch (message.type) {
    case QtDebugMsg: logger.debug().noquote() << message.text; break;
    case QtInfoMsg: logger.info().noquote() << message.text; break;
    case QtWarningMsg: logger.warning().noquote() << message.text; break;
    case QtCriticalMsg:
    case QtFatalMsg: logger.critical().noquote() << message.text; break;
    }
}

} // namespace

std::unique_ptr<QApplication> openWindowSystem(int& argc, char** argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& message : held)
        replay(message);
    held.clear();
    return application;
}
