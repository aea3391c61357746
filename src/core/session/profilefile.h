// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace Chirpwise {

// A profile (INI) file read into memory: "[Section]" lines, each followed by its
// "Key=Value" lines. A file is read whole in one pass and then answers
// valueView() for any section and key; LineWriter writes one line by line.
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
    ProfileFile() = default;
    static ProfileFile fromBytes(QByteArrayView bytes);

    // Several keys of one section are read faster by finding the section once:
    // its number, or -1 when it is missing, for valueView(). Sections are
    // numbered in the order the file holds them; when they are looked for in
    // that order, giving the number of the one found before finds the next
    // faster still.
    qsizetype findSection(QStringView section, qsizetype previous = -1) const;
    // The key's value, empty when the section or key is missing: a view into
    // this object, valid while it lives.
    QStringView valueView(qsizetype section, QStringView key) const;

    // Writes a file whole from values line by line: "[Section]" and "Key=Value"
    // lines in order, each ending in CR LF; a line break in a name or value is
    // written as a blank, so that it cannot start a line of its own. The bytes
    // are Windows-1252 when every character fits and they read back as written,
    // else UTF-8. Nothing here keeps sections or keys unique; the caller makes
    // sure they are.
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

    // A value or name is a raw view (QString::fromRawData) into m_text, so
    // reading copies no text.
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

        // Index in entries, or -1.
        qsizetype find(QStringView key) const;
        void append(Entry entry);

        QString name;
        QList<Entry> entries;
        // Empty until there are more than ScannedKeys entries.
        QHash<NameId, qsizetype> keyIndex;
    };

    // The text of the file as read; never changed, so views into it stay valid,
    // also in copies.
    QString m_text;
    QList<Section> m_sections;
    QHash<NameId, qsizetype> m_sectionIndex;
};

} // namespace Chirpwise
