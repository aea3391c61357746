// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/profilefile.h"

#include "core/files/atomicsave.h"
#include "core/session/codepage.h"

#include <QFile>

#include <algorithm>
#include <utility>

namespace Chirpwise {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Only spaces and tabs: other white space, such as a no-break space, belongs to
// the value.
QStringView trimmedBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool hasLineBreak(QStringView text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

QString oneLine(QStringView text)
{
    QString line = text.toString();
    for (QChar& c : line) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return line;
}

// The first `c` in the text, or -1. Lines are short: a plain look along them
// is quicker than the call to a search made for long texts.
qsizetype indexIn(QStringView text, char16_t c)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == c)
            return i;
    }
    return -1;
}

// The end of the line starting at `from`: the first CR or LF, or the text's end.
qsizetype lineEnd(QStringView text, qsizetype from)
{
    const QChar* const data = text.data();
    qsizetype i = from;
    while (i < text.size() && data[i] != u'\r' && data[i] != u'\n')
        ++i;
    return i;
}

// Simple case folding, as QStringView::compare(Qt::CaseInsensitive) compares;
// names are nearly always ASCII, which needs no table.
char32_t folded(char32_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
    return QChar::toCaseFolded(c);
}

// Hashes the folded code points, so that names equal without regard to case
// hash alike.
size_t caselessHash(QStringView text, size_t seed)
{
    size_t hash = seed ^ 0xcbf29ce484222325u;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        hash = (hash ^ folded(c)) * 0x100000001b3u;
    }
    // Mix the high bits into the low ones, which pick the bucket.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdu;
    return hash ^ (hash >> 33);
}

bool caselessEqual(QStringView a, QStringView b)
{
    // Texts of different lengths never compare equal.
    if (a.size() != b.size())
        return false;
    // Names are nearly always ASCII, whose letters fold among themselves.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y)
            continue;
        if (x >= 0x80 || y >= 0x80)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (folded(x) != folded(y))
            return false;
    }
    return true;
}

} // namespace

ProfileFile::NameId::NameId(QStringView name) : name(name), hash(caselessHash(name, 0)) {}

bool operator==(const ProfileFile::NameId& a, const ProfileFile::NameId& b)
{
    return a.hash == b.hash && caselessEqual(a.name, b.name);
}

size_t qHash(const ProfileFile::NameId& id, size_t seed)
{
    return id.hash ^ seed;
}

qsizetype ProfileFile::Section::find(QStringView key) const
{
    if (!keyIndex.isEmpty())
        return keyIndex.value(NameId(key), -1);
    // Keys of other lengths are passed over without a call.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].key.size() == key.size() && caselessEqual(entries[i].key, key))
            return i;
    }
    return -1;
}

void ProfileFile::Section::append(Entry entry)
{
    entries.append(std::move(entry));
    if (!keyIndex.isEmpty()) {
        keyIndex.insert(NameId(entries.constLast().key), entries.size() - 1);
    } else if (entries.size() > ScannedKeys) {
        keyIndex.reserve(entries.size() * 2);
        for (qsizetype i = 0; i < entries.size(); ++i)
            keyIndex.insert(NameId(entries[i].key), i);
    }
}

ProfileFile ProfileFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromBytes(file.readAll());
}

ProfileFile ProfileFile::fromBytes(QByteArrayView bytes)
{
    ProfileFile profile;
    profile.m_text = DecodeFileText(bytes);
    const QStringView text = profile.m_text;
    const auto raw = [](QStringView view) {
        return QString::fromRawData(view.data(), view.size());
    };
    // The keys of the section being read gather here, so that its list is made
    // once, at its full size, when the section ends.
    Section gathered;
    // The section they belong to; none before the first section and in a
    // repeated section, whose keys are ignored.
    qsizetype current = -1;
    const auto endSection = [&] {
        if (current < 0)
            return;
        Section& section = profile.m_sections[current];
        section.entries = QList<Entry>(gathered.entries.cbegin(), gathered.entries.cend());
        section.keyIndex = std::exchange(gathered.keyIndex, {});
        gathered.entries.clear();
    };
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype end = lineEnd(text, pos);
        const QStringView line = trimmedBlanks(text.sliced(pos, end - pos));
        // CR LF is one line end.
        pos = end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
        if (line.isEmpty())
            continue;

        const qsizetype close = line.front() == u'[' ? line.lastIndexOf(u']') : -1;
        if (close > 0) {
            endSection();
            // One look in the table both finds a repeated section and makes
            // room for a new one.
            const QStringView name = trimmedBlanks(line.sliced(1, close - 1));
            const qsizetype known = profile.m_sectionIndex.size();
            qsizetype& index = profile.m_sectionIndex[NameId(name)];
            if (profile.m_sectionIndex.size() == known) {
                current = -1;
            } else {
                current = index = profile.m_sections.size();
                profile.m_sections.append({raw(name), {}, {}});
            }
            continue;
        }
        if (current < 0)
            continue;
        const qsizetype equals = indexIn(line, u'=');
        if (equals < 0)
            continue;
        const QStringView key = trimmedBlanks(line.first(equals));
        if (gathered.find(key) < 0)
            gathered.append({raw(key), raw(trimmedBlanks(line.sliced(equals + 1)))});
    }
    endSection();
    return profile;
}

qsizetype ProfileFile::findSection(QStringView section, qsizetype previous) const
{
    // No two sections have the same name, so the one after `previous` is the
    // one when it has it.
    const qsizetype next = previous + 1;
    if (next >= 0 && next < m_sections.size() && caselessEqual(m_sections[next].name, section))
        return next;
    return m_sectionIndex.value(NameId(section), -1);
}

QString ProfileFile::value(qsizetype section, QStringView key, const QString& defaultValue) const
{
    const QStringView value = valueView(section, key);
    // A deep copy: a value read from the file is a view into this object.
    return value.isEmpty() ? defaultValue : value.toString();
}

QStringView ProfileFile::valueView(qsizetype section, QStringView key) const
{
    if (section < 0 || section >= m_sections.size())
        return {};
    const Section& found = m_sections[section];
    const qsizetype index = found.find(key);
    if (index < 0)
        return {};
    const QStringView value = found.entries[index].value;
    if (value.size() <= MaxValueLength)
        return value;
    // Never cut a character outside the Basic Multilingual Plane in half.
    return value.first(MaxValueLength - (value[MaxValueLength - 1].isHighSurrogate() ? 1 : 0));
}

qsizetype ProfileFile::addSection(const QString& section)
{
    if (hasLineBreak(section))
        return addSection(oneLine(section));
    const qsizetype found = findSection(section);
    if (found >= 0)
        return found;
    const qsizetype added = appendSection(section);
    m_sections[added].entries.reserve(Section::FirstKeys);
    return added;
}

void ProfileFile::setValue(qsizetype section, const QString& key, const QString& value)
{
    if (section < 0 || section >= m_sections.size())
        return;
    if (hasLineBreak(key)) {
        setValue(section, oneLine(key), value);
        return;
    }
    Section& target = m_sections[section];
    const QString line = hasLineBreak(value) ? oneLine(value) : value;
    const qsizetype index = target.find(key);
    if (index >= 0)
        target.entries[index].value = line;
    else
        target.append({key, line});
}

QByteArray ProfileFile::toBytes() const
{
    // "[" "]" and a line break per section, "=" and a line break per key.
    qsizetype size = 0;
    for (const Section& section : m_sections) {
        size += section.name.size() + 4;
        for (const Entry& entry : section.entries)
            size += entry.key.size() + entry.value.size() + 3;
    }
    LineWriter writer(size);
    for (const Section& section : m_sections) {
        writer.section(section.name);
        for (const Entry& entry : section.entries)
            writer.key(entry.key, entry.value);
    }
    return writer.takeBytes();
}

ProfileFile::LineWriter::LineWriter(qsizetype size) : m_narrow(size, Qt::Uninitialized) {}

void ProfileFile::LineWriter::section(QStringView name)
{
    write(u"[", Breaks::Kept);
    write(name, Breaks::AsBlanks);
    write(u"]\r\n", Breaks::Kept);
}

void ProfileFile::LineWriter::key(QStringView key, QStringView value)
{
    write(key, Breaks::AsBlanks);
    write(u"=", Breaks::Kept);
    write(value, Breaks::AsBlanks);
    write(u"\r\n", Breaks::Kept);
}

QByteArray ProfileFile::LineWriter::takeBytes()
{
    if (m_wide)
        return m_text.toUtf8();
    m_narrow.truncate(m_used);
    if (m_ascii || ReadsAsWindows1252(m_narrow))
        return std::move(m_narrow);
    return FromWindows1252(m_narrow).toUtf8();
}

void ProfileFile::LineWriter::write(QStringView piece, Breaks breaks)
{
    if (m_wide) {
        m_text += breaks == Breaks::AsBlanks && hasLineBreak(piece) ? oneLine(piece) : piece;
        return;
    }
    if (m_used + piece.size() > m_narrow.size())
        m_narrow.resize(std::max(m_narrow.size() * 2, m_used + piece.size()));
    char* const start = m_narrow.data();
    char* out = start + m_used;
    // Nearly every character is ASCII, which is its own byte.
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const char16_t c = piece[i].unicode();
        if (c < 0x80) {
            const bool lineBreak = c == u'\r' || c == u'\n';
            *out++ = breaks == Breaks::AsBlanks && lineBreak ? ' ' : char(c);
        } else if (WriteWindows1252(piece.sliced(i, 1), out)) {
            m_ascii = false;
        } else {
            // Every Windows-1252 byte reads back as the character it was
            // written from.
            m_text = FromWindows1252(QByteArrayView(start, out - start));
            m_narrow.clear();
            m_wide = true;
            write(piece.sliced(i), breaks);
            return;
        }
    }
    m_used = out - start;
}

Outcome<RunTimeError> ProfileFile::save(const QString& path) const
{
    return SaveAtomically(path, toBytes());
}

qsizetype ProfileFile::appendSection(QString name)
{
    m_sections.append({std::move(name), {}, {}});
    m_sectionIndex.insert(NameId(m_sections.constLast().name), m_sections.size() - 1);
    return m_sections.size() - 1;
}

} // namespace Chirpwise
