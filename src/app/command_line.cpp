// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace {

const QString kProgram = QStringLiteral("tintbox");

void printTo(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

// Qt's options that take the next argument as their value; Qt accepts
// them with one dash or two.
bool isQtOptionWithValue(QString argument)
{
    static const QStringList withValue = {
        QStringLiteral("-platform"),        QStringLiteral("-platformpluginpath"),
        QStringLiteral("-platformtheme"),   QStringLiteral("-plugin"),
        QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),
        QStringLiteral("-qwindowtitle"),    QStringLiteral("-geometry"),
        QStringLiteral("-title"),           QStringLiteral("-icon"),
        QStringLiteral("-display"),         QStringLiteral("-name"),
        QStringLiteral("-session"),         QStringLiteral("-style"),
        QStringLiteral("-stylesheet"),      QStringLiteral("-qmljsdebugger"),
    };
    if (argument.startsWith(QLatin1String("--")))
        argument.remove(0, 1);
    return withValue.contains(argument);
}

} // namespace

std::optional<int> answerInformationOptions(int& argc, char** argv)
{
    QStringList own;
    for (int i = 0; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (i > 0 && isQtOptionWithValue(argument))
            ++i;
        else
            own << argument;
    }
    QCommandLineParser parser;
    // -reverse is Qt's, not -r -e -v...: one dash and a word is one option.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    // Whatever else is there is the program's to ignore, later.
    parser.parse(own);
    if (!parser.isSet(help) && !parser.isSet(version))
        return std::nullopt;

    // The help's usage line names the program as it was started.
    const QCoreApplication application(argc, argv);
    if (parser.isSet(help)) {
        parser.setApplicationDescription(
            QStringLiteral("Choose the colours of a web page and copy its BODY tag or CSS rules.\n"
                           "Settings are kept in tintbox.ini in the current directory."));
        printTo(stdout, parser.helpText());
    } else {
        printTo(stdout, kProgram + QLatin1Char(' ') + QStringLiteral(TINTBOX_VERSION) + QLatin1Char('\n'));
    }
    return 0;
}

void warnAboutIgnoredArguments(const QStringList& arguments)
{
    const QStringList ignored = arguments.mid(1);
    if (ignored.isEmpty())
        return;
    printTo(stderr, kProgram + QStringLiteral(": takes no arguments; ignored: ") + ignored.join(QLatin1Char(' '))
                        + QLatin1Char('\n'));
}
