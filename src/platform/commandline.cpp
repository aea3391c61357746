// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

namespace Chirpwise {

namespace {

// A file manager or a desktop entry may hand over a file:// address instead of a path.
QString LocalPath(const QString& argument)
{
    if (argument.startsWith(QLatin1String("file:")))
        return QUrl(argument).toLocalFile();
    return argument;
}

CommandLine Refusal(const QString& error, const QCommandLineParser& parser)
{
    return {CommandLine::Action::Refuse, QString(),
            QCoreApplication::applicationName() + QStringLiteral(": ") + error +
                QStringLiteral("\n\n") + parser.helpText()};
}

} // namespace

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Plays training sessions to a pet bird."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption play(
        QStringLiteral("play"),
        QCoreApplication::translate(
            "CommandLine", "Plays the session file without a window until it ends or Ctrl+C."),
        QCoreApplication::translate("CommandLine", "FILE.chw"));
    parser.addOption(play);
    parser.addPositionalArgument(
        //: The name of the session file argument, as the help lists it.
        QCoreApplication::translate("CommandLine", "file"),
        QCoreApplication::translate("CommandLine",
                                    "The session file to open. When Chirpwise runs already, "
                                    "its window opens the file."),
        QCoreApplication::translate("CommandLine", "[FILE.chw]"));

    if (!parser.parse(arguments))
        return Refusal(parser.errorText(), parser);
    // Qt's own options are read by the window, not here: --help-all says no more.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))
        return {CommandLine::Action::Print, QString(), parser.helpText()};
    if (parser.isSet(version))
        return {CommandLine::Action::Print, QString(),
                QCoreApplication::applicationName() + QLatin1Char(' ') +
                    QCoreApplication::applicationVersion() + QLatin1Char('\n')};

    const QStringList files = parser.positionalArguments();
    if (parser.isSet(play)) {
        if (!files.isEmpty())
            return Refusal(QCoreApplication::translate(
                               "CommandLine", "--play takes one session file and no other."),
                           parser);
        return {CommandLine::Action::Play, parser.value(play), QString()};
    }
    if (files.size() > 1)
        return Refusal(QCoreApplication::translate("CommandLine", "Name one session file only."),
                       parser);
    if (files.isEmpty())
        return {};
    return {CommandLine::Action::Window, QFileInfo(LocalPath(files.first())).absoluteFilePath(),
            QString()};
}

} // namespace Chirpwise
