// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/runtimeerror.h"
#include "core/outcome.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace Chirpwise {

// A profile (INI) file held in memory: "[Section]" lines, each followed by its
// "Key=Value" lines.
//
// A file is read whole in one pass and then answers value() for any section
// and key; setValue() changes a key in place or adds it at the end of its
// section (a new section at the end of the file), and save() writes the
// result in one go.
//
// Reading rules: lines end in CR LF, LF or CR; blank lines and lines with
// neither a section nor an "=" are ignored; section and key names are matched
// without regard to letter case; blanks (spaces, tabs) around names and values
// are not part of them. Keys before the first section belong to no section.
// When a key appears twice in a section the first one counts; when a section
// appears twice the first one counts and the later copy is ignored whole.
// The bytes are read as UTF-8 when they are valid UTF-8, else as Windows-1252.
class ProfileFile
{
public:
    // The most characters value() returns: enough for any name or path the
    // program's fields take, which hold up to 256.
    static constexpr qsizetype MaxValueLength = 256;

    ProfileFile() = default;
    // A file that does not exist or cannot be read reads as empty.
    static ProfileFile load(const QString& path);
    static ProfileFile fromBytes(QByteArrayView bytes);

    // The key's value, at most its first MaxValueLength characters; the
    // default when the section or key is missing or the value is empty.
    QString value(QStringView section, QStringView key, const QString& defaultValue = {}) const
    {
        return value(findSection(section), key, defaultValue);
    }
    // Several keys of one section are read faster by finding the section once:
    // its number, or -1 when it is missing, for the value() below. Sections are
    // numbered in the order the file holds them; when they are looked for in
    // that order, giving the number of the one found before finds the next
    // faster still.
    qsizetype findSection(QStringView section, qsizetype previous = -1) const;
    QString value(qsizetype section, QStringView key, const QString& defaultValue = {}) const;
    // The value as value() gives it, but with no default and no copy: a view
    // into this object, valid until the object is changed or destroyed.
    QStringView valueView(qsizetype section, QStringView key) const;

    // Sets the key: a missing section is added at the end of the file, an
    // existing key keeps its place and gets the new value, a new key goes to the
    // end of its section. A line break in a name or value is written as a blank,
    // so that it cannot start a line of its own; blanks around a value are
    // written but not read back.
    void setValue(const QString& section, const QString& key, const QString& value)
    {
        setValue(addSection(section), key, value);
    }
    void setValue(QStringView section, QStringView key, QStringView value)
    {
        setValue(section.toString(), key.toString(), value.toString());
    }

    // Likewise several keys of one section are written faster by finding or
    // adding it once: its number for the setValue() below.
    qsizetype addSection(const QString& section);
    void setValue(qsizetype section, const QString& key, const QString& value);

    // The file as saved: "[Section]" and "Key=Value" lines in order, each ending
    // in CR LF, no blank lines; Windows-1252 when every character fits, else UTF-8.
    QByteArray toBytes() const;

    // Writes a file made whole from values line by line, with no ProfileFile in
    // between, to the bytes toBytes() gives for the same lines: a line break in
    // a name or value is written as a blank. Nothing here keeps sections or keys
    // unique; the caller makes sure they are.
    class LineWriter
    {
    public:
        // `size` is about how many characters the lines will hold.
        explicit LineWriter(qsizetype size = 0);

        void section(QStringView name);
        void key(QStringView key, QStringView value);
        // The bytes of the lines so far; writes no more lines after this.
        QByteArray takeBytes();

    private:
        // Names and values go on one line; the line ends are the writer's own.
        enum class Breaks
        {
            AsBlanks,
            Kept,
        };
        void write(QStringView piece, Breaks breaks);

        // The Windows-1252 bytes so far, the first `m_used` of them, until a
        // character comes that has none; from then on, the text.
        QByteArray m_narrow;
        qsizetype m_used = 0;
        bool m_ascii = true;
        QString m_text;
        bool m_wide = false;
    };

    // Writes the file whole beside `path`, then renames it over the old one, so a
    // failure leaves the old file as it was. Fails with what went wrong.
    Outcome<RunTimeError> save(const QString& path) const;

private:
    // A name matched without regard to letter case: a view of a name the file
    // holds, with its hash kept so that growing a table rereads no names.
    struct NameId
    {
        explicit NameId(QStringView name);
        QStringView name;
        size_t hash;
    };
    friend bool operator==(const NameId& a, const NameId& b);
    friend size_t qHash(const NameId& id, size_t seed);

    // A value or name read from the file is a raw view (QString::fromRawData)
    // into m_text, so reading copies no text; one set later is a string of its own.
    struct Entry
    {
        QString key;
        QString value;
    };
    struct Section
    {
        // Sections hold a handful of keys, found fastest by a look along them; a
        // section that grows past this many keys gets a table as well, so that
        // a file with one huge section is still read in linear time.
        static constexpr qsizetype ScannedKeys = 16;
        // Room made in a section the program adds: a subject's seven keys go in
        // without the list growing key by key. (Not in sections read, where a
        // hostile file of many one-key sections would make it cost dearly.)
        static constexpr qsizetype FirstKeys = 8;

        // Index in entries, or -1.
        qsizetype find(QStringView key) const;
        void append(Entry entry);

        QString name;
        QList<Entry> entries;
        // Empty until there are more than ScannedKeys entries.
        QHash<NameId, qsizetype> keyIndex;
    };

    qsizetype appendSection(QString name);

    // The text of the file as read; never changed, so views into it stay valid,
    // also in copies.
    QString m_text;
    QList<Section> m_sections;
    QHash<NameId, qsizetype> m_sectionIndex;
};

} // namespace Chirpwise
