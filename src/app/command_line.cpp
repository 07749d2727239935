// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 Tintbox developers

#include "app/command_line.h"

#include <QCommandLineParser>

#include <cstdio>

namespace {

void printTo(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
}

} // namespace

std::optional<int> handleCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Choose the colours of a web page and copy its BODY tag or CSS rules.\n"
                       "Settings are kept in tintbox.ini in the current directory."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Displays the version and exits."));
    parser.addOption(help);
    parser.addOption(version);

    const QString program = QStringLiteral("tintbox");
    if (!parser.parse(arguments)) {
        printTo(stderr, program + QStringLiteral(": ") + parser.errorText() + QLatin1Char('\n'));
        return 1;
    }
    if (parser.isSet(help)) {
        printTo(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        printTo(stdout, program + QLatin1Char(' ') + QStringLiteral(TINTBOX_VERSION) + QLatin1Char('\n'));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        printTo(stderr, program + QStringLiteral(": unexpected argument '") + parser.positionalArguments().first()
                            + QStringLiteral("'\n"));
        return 1;
    }
    return std::nullopt;
}
