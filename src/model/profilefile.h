#pragma once

#include "platform/runtimeerror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// A profile (INI) file held in memory: "[Section]" lines, each followed by its
// "Key=Value" lines.
//
// A file is read whole in one pass; value() then answers as the classic
// per-key profile read does. setValue() changes the file as the classic
// per-key write does, and save() writes the result in one go.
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
    // The most characters value() returns.
    static constexpr qsizetype MaxValueLength = 254;

    ProfileFile() = default;
    // A file that does not exist or cannot be read reads as empty.
    static ProfileFile load(const QString& path);
    static ProfileFile fromBytes(QByteArrayView bytes);

    // The key's value, at most its first MaxValueLength characters; the
    // default when the section or key is missing or the value is empty.
    QString value(QStringView section, QStringView key, const QString& defaultValue = {}) const;

    // Sets the key: a missing section is added at the end of the file, an
    // existing key keeps its place and gets the new value, a new key goes to the
    // end of its section. A line break in a name or value is written as a blank,
    // so that it cannot start a line of its own; blanks around a value are
    // written but not read back.
    void setValue(QStringView section, QStringView key, const QString& value);
    void setValue(QStringView section, QStringView key, QStringView value)
    {
        setValue(section, key, value.toString());
    }

    // The file as saved: "[Section]" and "Key=Value" lines in order, each ending
    // in CR LF, no blank lines; Windows-1252 when every character fits, else UTF-8.
    QByteArray toBytes() const;

    // Writes the file whole beside `path`, then renames it over the old one, so a
    // failure leaves the old file as it was. Returns what went wrong, if anything.
    std::optional<RunTimeError> save(const QString& path) const;

private:
    // Names are views into m_names; a value read from a file is a raw view
    // (QString::fromRawData) into m_names too, so reading copies no text.
    struct Entry
    {
        QStringView key;
        QString value;
    };
    struct Section
    {
        QStringView name;
        QList<Entry> entries;
    };
    // A section name, matched without regard to letter case. The hash is kept
    // so that growing the table rereads no names.
    struct SectionId
    {
        explicit SectionId(QStringView name);
        QStringView name;
        size_t hash;
    };
    // A key of one section, matched without regard to letter case.
    struct KeyId
    {
        KeyId(qsizetype section, QStringView name);
        qsizetype section;
        QStringView name;
        size_t hash;
    };
    friend bool operator==(const SectionId& a, const SectionId& b);
    friend size_t qHash(const SectionId& id, size_t seed);
    friend bool operator==(const KeyId& a, const KeyId& b);
    friend size_t qHash(const KeyId& id, size_t seed);

    QStringView keep(QString text);
    qsizetype addSection(QStringView name);

    // The text of the file as read, and every name set since; never changed, so
    // views into it stay valid, also in copies.
    QList<QString> m_names;
    QList<Section> m_sections;
    QHash<SectionId, qsizetype> m_sectionIndex;
    // Index in the section's entries.
    QHash<KeyId, qsizetype> m_keyIndex;
};
