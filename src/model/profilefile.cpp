#include "model/profilefile.h"

#include "model/codepage.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>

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
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

ProfileFile::SectionId::SectionId(QStringView name) : name(name), hash(caselessHash(name, 0)) {}

ProfileFile::KeyId::KeyId(qsizetype section, QStringView name)
    : section(section), name(name), hash(caselessHash(name, size_t(section)))
{
}

bool operator==(const ProfileFile::SectionId& a, const ProfileFile::SectionId& b)
{
    return a.hash == b.hash && caselessEqual(a.name, b.name);
}

size_t qHash(const ProfileFile::SectionId& id, size_t seed)
{
    return id.hash ^ seed;
}

bool operator==(const ProfileFile::KeyId& a, const ProfileFile::KeyId& b)
{
    return a.hash == b.hash && a.section == b.section && caselessEqual(a.name, b.name);
}

size_t qHash(const ProfileFile::KeyId& id, size_t seed)
{
    return id.hash ^ seed;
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
    const QStringView text = profile.keep(DecodeFileText(bytes));
    // The section the key lines belong to; -1 before the first section and in a
    // repeated section, whose keys are ignored.
    qsizetype current = -1;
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
            const QStringView name = trimmedBlanks(line.sliced(1, close - 1));
            current =
                profile.m_sectionIndex.contains(SectionId(name)) ? -1 : profile.addSection(name);
            continue;
        }
        if (current < 0)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const KeyId id(current, trimmedBlanks(line.first(equals)));
        // One lookup that adds the key when it is new.
        const qsizetype keys = profile.m_keyIndex.size();
        qsizetype& index = profile.m_keyIndex[id];
        if (profile.m_keyIndex.size() == keys)
            continue;
        QList<Entry>& entries = profile.m_sections[current].entries;
        index = entries.size();
        const QStringView value = trimmedBlanks(line.sliced(equals + 1));
        entries.append({id.name, QString::fromRawData(value.data(), value.size())});
    }
    return profile;
}

QString ProfileFile::value(QStringView section, QStringView key, const QString& defaultValue) const
{
    const auto sectionFound = m_sectionIndex.constFind(SectionId(section));
    if (sectionFound == m_sectionIndex.cend())
        return defaultValue;
    const auto keyFound = m_keyIndex.constFind(KeyId(*sectionFound, key));
    if (keyFound == m_keyIndex.cend())
        return defaultValue;
    const QStringView value = m_sections[*sectionFound].entries[*keyFound].value;
    if (value.isEmpty())
        return defaultValue;
    // Never cut a character outside the Basic Multilingual Plane in half.
    const bool cut = value.size() > MaxValueLength;
    const bool splitsPair = cut && value[MaxValueLength - 1].isHighSurrogate();
    // A deep copy: a value read from the file is a view into this object.
    return value.first(cut ? MaxValueLength - (splitsPair ? 1 : 0) : value.size()).toString();
}

void ProfileFile::setValue(QStringView section, QStringView key, const QString& value)
{
    if (hasLineBreak(section) || hasLineBreak(key)) {
        setValue(oneLine(section), oneLine(key), value);
        return;
    }
    const auto sectionFound = m_sectionIndex.constFind(SectionId(section));
    const qsizetype index = sectionFound != m_sectionIndex.cend()
                                ? *sectionFound
                                : addSection(keep(section.toString()));
    const QString line = hasLineBreak(value) ? oneLine(value) : value;

    const KeyId id(index, key);
    const auto keyFound = m_keyIndex.constFind(id);
    QList<Entry>& entries = m_sections[index].entries;
    if (keyFound != m_keyIndex.cend()) {
        entries[*keyFound].value = line;
        return;
    }
    const QStringView name = keep(key.toString());
    m_keyIndex.insert(KeyId(index, name), entries.size());
    entries.append({name, line});
}

QByteArray ProfileFile::toBytes() const
{
    const QLatin1StringView lineBreak("\r\n");
    // "[" "]" and a line break per section, "=" and a line break per key.
    qsizetype size = 0;
    for (const Section& section : m_sections) {
        size += section.name.size() + 4;
        for (const Entry& entry : section.entries)
            size += entry.key.size() + entry.value.size() + 3;
    }
    QString text;
    text.reserve(size);
    for (const Section& section : m_sections) {
        text += u'[';
        text += section.name;
        text += u']';
        text += lineBreak;
        for (const Entry& entry : section.entries) {
            text += entry.key;
            text += u'=';
            text += entry.value;
            text += lineBreak;
        }
    }
    return EncodeFileText(text);
}

std::optional<RunTimeError> ProfileFile::save(const QString& path) const
{
    // QSaveFile reports a folder in the way as a plain write error.
    if (QFileInfo(path).isDir())
        return RunTimeError::fromErrno(EISDIR);

    const QByteArray bytes = toBytes();
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return RunTimeError::fromFileError(file.error(), errno);
    if (file.write(bytes) != bytes.size()) {
        const int systemError = errno;
        const QFileDevice::FileError error = file.error();
        file.cancelWriting();
        return RunTimeError::fromFileError(error, systemError);
    }
    errno = 0;
    if (!file.commit())
        return RunTimeError::fromFileError(file.error(), errno);
    return std::nullopt;
}

QStringView ProfileFile::keep(QString text)
{
    m_names.append(std::move(text));
    return m_names.constLast();
}

qsizetype ProfileFile::addSection(QStringView name)
{
    m_sectionIndex.insert(SectionId(name), m_sections.size());
    m_sections.append({name, {}});
    return m_sections.size() - 1;
}
