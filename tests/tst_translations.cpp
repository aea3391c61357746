// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/files/runtimeerror.h"
#include "core/session/subjectlistmodel.h"
#include "core/session/trainingsession.h"
#include "platform/translations.h"
#include "support/testwindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

using namespace Chirpwise;

namespace {

// One <message> of a Qt Linguist .ts file. Its context comes from the enclosing <context>'s
// <name>, and finished is true only when the <translation> element carries no type attribute, the
// attribute lupdate uses to mark unfinished or outdated texts.
struct Message
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// The text of the current element; lupdate writes the characters XML cannot
// hold, such as the carriage return, as <byte value="xd"/>.
QString ElementText(QXmlStreamReader& reader)
{
    // The element's own name is kept so that the loop stops at its own end tag and not at the end
    // of a nested <byte>.
    const QString element = reader.name().toString();
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        // For a <byte>, mid(1) drops the leading "x" of the value and the rest is read as
        // hexadecimal, so "xd" becomes "d", which is 13.
        if (reader.isCharacters())
            text += reader.text();
        else if (reader.isStartElement() && reader.name() == u"byte")
            text += QChar(char16_t(
                reader.attributes().value(QLatin1String("value")).mid(1).toUInt(nullptr, 16)));
        else if (reader.isEndElement() && reader.name() == element)
            break;
    }
    return text;
}

// The result of reading one .ts file: the TS element's language, the messages in file order and an
// error that stays empty unless opening or XML parsing failed.
struct TranslationFile
{
    QString language;
    QList<Message> messages;
    QString error;
};

// Only start elements matter. A <name> sets the context for every following <message> until the
// next <name>, each <message> appends a new entry, and its <source> and <translation> then fill in
// that latest entry.
TranslationFile ReadTranslationFile(const QString& path)
{
    TranslationFile file;
    QFile ts(path);
    if (!ts.open(QIODevice::ReadOnly)) {
        file.error = ts.errorString();
        return file;
    }
    QXmlStreamReader reader(&ts);
    QString context;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == u"TS") {
            file.language = reader.attributes().value(QLatin1String("language")).toString();
        } else if (reader.name() == u"name") {
            // readElementText consumes the element up to its end tag, so its text is never seen
            // again as characters.
            context = reader.readElementText();
        } else if (reader.name() == u"message") {
            file.messages.append({context, {}, {}, false});
        } else if (reader.name() == u"source") {
            file.messages.last().source = ElementText(reader);
        } else if (reader.name() == u"translation") {
            file.messages.last().finished =
                !reader.attributes().hasAttribute(QLatin1String("type"));
            file.messages.last().translation = ElementText(reader);
        }
    }
    // On a parse error the messages read before it are kept, but the error makes
    // germanFileIsReadWhole fail.
    if (reader.hasError())
        file.error = reader.errorString();
    return file;
}

TranslationFile GermanFile()
{
    // CHIRPWISE_SOURCE_DIR is a string literal joined to the path at compile time, so the test
    // reads the .ts source kept with the program, not a compiled catalogue.
    return ReadTranslationFile(
        QStringLiteral(CHIRPWISE_SOURCE_DIR "/translations/chirpwise_de.ts"));
}

// Collects the distinct %1 to %9 markers as a set, so order and repetition do not count: "%2 of
// %1, %1" gives {%1, %2}. A "%10" is seen as %1.
QSet<QString> Placeholders(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.insert(match.captured());
    return found;
}

// The marks of a keyboard shortcut: an ampersand before a letter or digit; "&&"
// is an ampersand shown as it is.
int Mnemonics(const QString& text)
{
    int count = 0;
    // The loop stops one short of the end, because a mark needs a following character, so a
    // trailing ampersand counts for nothing. In "Save && &Quit" the pair is skipped by the extra
    // ++i and only "&Q" counts, giving 1.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'&')
            continue;
        if (text.at(i + 1) == u'&')
            ++i;
        else if (text.at(i + 1).isLetterOrNumber())
            ++count;
    }
    return count;
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void germanFileIsReadWhole()
    {
        // Fails on an unreadable file or a parse error, on a language other than de_DE, or on a
        // file with no messages.
        const TranslationFile file = GermanFile();
        QCOMPARE(file.error, QString());
        QCOMPARE(file.language, QStringLiteral("de_DE"));
        QVERIFY(!file.messages.isEmpty());
    }

    // One row per message, named after its context and source, so a failing text is named in the
    // test output.
    void everyMessageIsTranslatedWhole_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<bool>("finished");
        for (const Message& message : GermanFile().messages)
            QTest::addRow("%s: %s", qPrintable(message.context), qPrintable(message.source))
                << message.source << message.translation << message.finished;
    }

    void everyMessageIsTranslatedWhole()
    {
        QFETCH(QString, source);
        QFETCH(QString, translation);
        QFETCH(bool, finished);
        // Unfinished or outdated translations fail, and so does a translation that is blank after
        // trimming.
        QVERIFY(finished);
        QVERIFY(!translation.trimmed().isEmpty());
        // The translation must use exactly the same set of placeholders as the source, no more and
        // no fewer.
        QCOMPARE(Placeholders(translation), Placeholders(source));
        // A translation has exactly one shortcut mark when its source has any, and none otherwise,
        // so even a source with two marks expects one.
        QCOMPARE(Mnemonics(translation), Mnemonics(source) > 0 ? 1 : 0);
    }

    // Fields and buttons whose captions read alike, in one language or another,
    // each have a name of their own for a screen reader. English first: the
    // translations stay installed.
    void alikeControlsHaveTheirOwnNames_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << QStringLiteral("de_DE");
    }

    void alikeControlsHaveTheirOwnNames()
    {
        QFETCH(QString, language);
        // The English row installs nothing and so sees the untranslated texts.
        if (!language.isEmpty())
            InstallTranslations(*QCoreApplication::instance(), QLocale(language));
        const TestWindow t;
        // Finds the widget by object name anywhere below the window. A missing widget aborts the
        // whole run with qFatal rather than failing one row, since no name could be read from it.
        const auto name = [&t](const char* objectName) {
            auto* widget = t.window->findChild<QWidget*>(QLatin1String(objectName));
            if (!widget)
                qFatal("no widget %s", objectName);
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };

        // Each pair holds two controls whose captions read alike. The first must have a non-empty
        // accessible name that differs from the second's, and the message on failure prints the
        // name they share.
        for (const auto& [first, second] : {std::pair{"soundOpenButton", "pictureOpenButton"},
                                            std::pair{"subjectPauseField", "breakField"}}) {
            QVERIFY(!name(first).isEmpty());
            QVERIFY2(name(first) != name(second), qPrintable(name(first)));
        }
    }

    void germanUserSeesGermanTexts()
    {
        // The translations stay installed after this test, like the German row of
        // alikeControlsHaveTheirOwnNames.
        InstallTranslations(*QCoreApplication::instance(), QLocale(QStringLiteral("de_DE")));

        // Even translated, the error text keeps its number in quotes and its CR LF line ends.
        QCOMPARE(RunTimeErrorText(RunTimeError::fromNumber(RunTimeError::PathNotFound)),
                 QStringLiteral("Laufzeitfehler '76':\r\n\r\nPfad nicht gefunden\r\n"));
        // The value 90 comes out as 1.50 with a point, not the German decimal comma.
        QCOMPARE(SessionLengthText(90), QStringLiteral("1.50 Minute(n)"));
        const SubjectListModel model;
        QCOMPARE(model.headerData(SubjectListModel::NameColumn, Qt::Horizontal).toString(),
                 QStringLiteral("Übung"));
        // Qt's own texts, as on the buttons of every message box.
        const QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
        // Qt's own translations must be installed too; the German Yes keeps a shortcut mark, while
        // Cancel has none.
        QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }
};

// QTEST_MAIN here creates a QApplication, which the windows and button boxes of these tests need.
QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
