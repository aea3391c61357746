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

// The options Qt's application objects read themselves. The window's
// QApplication takes them from the same arguments; here they are only known, so
// that they and their values are not taken for the program's own.
struct QtOption
{
    // Given without dashes. Because single-dash words are read as long options, both "-style" and
    // "--style" match.
    const char* name;
    // Empty for an option that takes no value.
    const char* valueName;
    // QT_TRANSLATE_NOOP only marks the text for the translation tools. Describe translates it
    // later in the same "CommandLine" context.
    const char* description;
};

// Every entry is registered so that parse does not refuse it as unknown. An entry with a value
// name takes the next argument as its value, so "-style Fusion a.chw" leaves only "a.chw" as a
// positional argument.
constexpr QtOption QtOptions[] = {
    {"style", "style",
     QT_TRANSLATE_NOOP("CommandLine", "Widget style, such as Fusion or Windows.")},
    {"stylesheet", "file", QT_TRANSLATE_NOOP("CommandLine", "Style sheet file for the widgets.")},
    {"platform", "name[:options]",
     QT_TRANSLATE_NOOP("CommandLine", "Window system plugin, such as xcb, wayland or offscreen.")},
    {"platformpluginpath", "path",
     QT_TRANSLATE_NOOP("CommandLine", "Folder of the window system plugins.")},
    {"platformtheme", "theme", QT_TRANSLATE_NOOP("CommandLine", "Desktop theme plugin.")},
    {"plugin", "plugin",
     QT_TRANSLATE_NOOP("CommandLine", "Further plugin to load; may be given more than once.")},
    {"qwindowgeometry", "geometry",
     QT_TRANSLATE_NOOP("CommandLine", "Geometry of the main window, such as 800x600+50+50.")},
    {"geometry", "geometry", QT_TRANSLATE_NOOP("CommandLine", "The same as --qwindowgeometry.")},
    {"qwindowicon", "icon", QT_TRANSLATE_NOOP("CommandLine", "Default window icon.")},
    {"icon", "icon", QT_TRANSLATE_NOOP("CommandLine", "The same as --qwindowicon.")},
    {"qwindowtitle", "title", QT_TRANSLATE_NOOP("CommandLine", "Title of the first window.")},
    {"title", "title", QT_TRANSLATE_NOOP("CommandLine", "The same as --qwindowtitle.")},
    {"reverse", "", QT_TRANSLATE_NOOP("CommandLine", "Lays the windows out from right to left.")},
    {"session", "session",
     QT_TRANSLATE_NOOP("CommandLine", "Desktop session to restore, given by the session manager.")},
    {"display", "display", QT_TRANSLATE_NOOP("CommandLine", "X11 display, in place of $DISPLAY.")},
    {"name", "name", QT_TRANSLATE_NOOP("CommandLine", "X11 instance name of the program.")},
    {"visual", "id", QT_TRANSLATE_NOOP("CommandLine", "X11 visual to use.")},
    {"nograb", "",
     QT_TRANSLATE_NOOP("CommandLine", "Never grabs the mouse or keyboard (for debuggers).")},
    {"dograb", "",
     QT_TRANSLATE_NOOP("CommandLine", "Grabs the mouse and keyboard even in a debugger.")},
    {"widgetcount", "",
     QT_TRANSLATE_NOOP("CommandLine", "Prints how many widgets were left at the end.")},
    {"qmljsdebugger", "options", QT_TRANSLATE_NOOP("CommandLine", "Options of the QML debugger.")},
};

// The program's options and argument; Qt's options are listed only when `withQt`.
void Describe(QCommandLineParser& parser, bool withQt)
{
    // "-style" is one option, not the letters s, t, y, l and e, as Qt reads it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Plays training sessions to a pet bird.") +
        QStringLiteral("\n\n") +
        QCoreApplication::translate(
            "CommandLine",
            "The window also takes Qt's own options, such as -style, -stylesheet, -platform "
            "and -reverse; --help-all lists them.\n"
            "SIGTERM, SIGINT and SIGHUP end the program cleanly, with status 0.\n"
            "Exit status: 0 when all went well, 1 when no sound device was found or the "
            "session could not be played, 2 for a wrong command line."));
    // Qt adds --help-all alongside -h and --help. ParseCommandLine checks --help-all before
    // --help.
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        QStringLiteral("play"),
        QCoreApplication::translate(
            "CommandLine", "Plays the session file without a window until it ends or Ctrl+C."),
        QCoreApplication::translate("CommandLine", "FILE.chw")));
    parser.addOption(QCommandLineOption(
        QStringLiteral("diary"),
        QCoreApplication::translate("CommandLine",
                                    "Prints a summary of the training diary: per day the minutes, "
                                    "subjects and problems, per subject the repetitions.")));
    parser.addOption(
        QCommandLineOption(QStringLiteral("since"),
                           QCoreApplication::translate(
                               "CommandLine", "With --diary, only the days from this date on."),
                           QCoreApplication::translate("CommandLine", "YYYY-MM-DD")));
    for (const QtOption& qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name),
                                  QCoreApplication::translate("CommandLine", qt.description),
                                  QString::fromLatin1(qt.valueName));
        // Hidden unless withQt, so plain --help lists only the program's own options.
        if (!withQt)
            option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    // The bracketed syntax shows that the file is optional.
    parser.addPositionalArgument(
        //: The name of the session file argument, as the help lists it.
        QCoreApplication::translate("CommandLine", "file"),
        QCoreApplication::translate("CommandLine",
                                    "The session file to open. When Chirpwise runs already, "
                                    "its window opens the file."),
        QCoreApplication::translate("CommandLine", "[FILE.chw]"));
}

// Builds a Refuse whose text is the application name, ": ", the error, a blank line, and then the
// full usage.
CommandLine Refusal(const QString& error, const QCommandLineParser& parser)
{
    return {CommandLine::Action::Refuse, QString(),
            QCoreApplication::applicationName() + QStringLiteral(": ") + error +
                QStringLiteral("\n\n") + parser.helpText()};
}

} // namespace

// Checks run in a fixed order: parse errors, --help-all, --help, --version, --diary, a stray
// --since, --play, and finally the file count. The first match wins, so "--help --play a.chw" only
// prints the help.
CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    Describe(parser, false);
    // parse, unlike process, does not end the program; an unknown option or a missing option value
    // becomes a refusal.
    if (!parser.parse(arguments))
        return Refusal(parser.errorText(), parser);
    if (parser.isSet(QStringLiteral("help-all"))) {
        // A second parser is built with the Qt options shown, since the first one hides them from
        // its help text.
        QCommandLineParser all;
        Describe(all, true);
        return {CommandLine::Action::Print, QString(), all.helpText()};
    }
    if (parser.isSet(QStringLiteral("help")))
        return {CommandLine::Action::Print, QString(), parser.helpText()};
    if (parser.isSet(QStringLiteral("version")))
        return {CommandLine::Action::Print, QString(),
                QCoreApplication::applicationName() + QLatin1Char(' ') +
                    QCoreApplication::applicationVersion() + QLatin1Char('\n')};

    const QStringList files = parser.positionalArguments();
    const QString play = QStringLiteral("play");
    const QString diary = QStringLiteral("diary");
    const QString since = QStringLiteral("since");
    if (parser.isSet(diary)) {
        // --diary stands alone, apart from --since.
        if (!files.isEmpty() || parser.isSet(play))
            return Refusal(QCoreApplication::translate(
                               "CommandLine", "--diary takes no session file and no --play."),
                           parser);
        CommandLine command{CommandLine::Action::Diary, QString(), QString()};
        if (parser.isSet(since)) {
            // Only the ISO form YYYY-MM-DD is accepted. Anything else leaves the date invalid and
            // is refused, quoting what was given.
            command.since = QDate::fromString(parser.value(since), Qt::ISODate);
            if (!command.since.isValid())
                return Refusal(
                    QCoreApplication::translate(
                        "CommandLine", "--since takes a date such as 2026-12-01, not \"%1\".")
                        .arg(parser.value(since)),
                    parser);
        }
        return command;
    }
    // --since without --diary is refused rather than ignored.
    if (parser.isSet(since))
        return Refusal(
            QCoreApplication::translate("CommandLine", "--since goes with --diary only."), parser);
    if (parser.isSet(play)) {
        // The file to play is --play's own value, so any positional argument is one too many.
        if (!files.isEmpty())
            return Refusal(QCoreApplication::translate(
                               "CommandLine", "--play takes one session file and no other."),
                           parser);
        // The path is passed on as typed, without LocalPath or being made absolute, unlike the
        // window's file.
        return {CommandLine::Action::Play, parser.value(play), QString()};
    }
    if (files.size() > 1)
        return Refusal(QCoreApplication::translate("CommandLine", "Name one session file only."),
                       parser);
    // With no arguments, the default CommandLine is returned: the window with no file.
    if (files.isEmpty())
        return {};
    // Relative paths are resolved against the current folder at the moment of parsing.
    return {CommandLine::Action::Window, QFileInfo(LocalPath(files.first())).absoluteFilePath(),
            QString()};
}

} // namespace Chirpwise
