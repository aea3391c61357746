// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/sessiondocument.h"

#include "core/clock.h"
#include "core/files/atomicsave.h"
#include "core/files/datafolders.h"
#include "core/prompts.h"
#include "core/session/filenames.h"
#include "core/session/sessionfile.h"
#include "core/session/subjectlistmodel.h"
#include "core/settings/programsettings.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>

namespace Chirpwise {

namespace {

// Built when asked for, so that it is in the user's language.
QString SessionFilter()
{
    return SessionDocument::tr("Training Session (*.chw)") + QStringLiteral("|*.chw");
}

// The value a field holds, in a session or a const one.
template <typename Values> auto& FieldValue(Values& values, SessionDocument::Field field)
{
    switch (field) {
    case SessionDocument::Field::Name:
        return values.name;
    case SessionDocument::Field::PlayFor:
        return values.schedule.playFor;
    case SessionDocument::Field::Start:
        return values.schedule.start;
    case SessionDocument::Field::End:
        return values.schedule.end;
    case SessionDocument::Field::SubjectPause:
        return values.subjectPause;
    case SessionDocument::Field::BreakTime:
        return values.breakTime;
    }
    Q_UNREACHABLE();
}

} // namespace

SessionDocument::SessionDocument(Prompts& prompts, const ProgramSettings& settings,
                                 const Clock& clock, QObject* parent)
    : QObject(parent), m_prompts(prompts), m_settings(settings), m_clock(clock),
      m_subjects(new SubjectListModel(this))
{
    connect(m_subjects, &SubjectListModel::subjectsEdited, this, [this] {
        if (m_replacing)
            return;
        setModified(true);
        updateLength();
    });
    // The model changes its layout only when a sort moves rows; the order is
    // the play order and the order the file keeps, so the file no longer holds
    // the session.
    connect(m_subjects, &SubjectListModel::layoutChanged, this, [this] {
        if (!m_replacing)
            setModified(true);
    });
    connect(m_subjects, &SubjectListModel::subjectsRefreshed, this, &SessionDocument::updateLength);
}

TrainingSession SessionDocument::session() const
{
    TrainingSession session = m_values;
    session.subjects = m_subjects->subjects();
    return session;
}

int SessionDocument::subjectCount() const
{
    return m_subjects->rowCount();
}

QString SessionDocument::text(Field field) const
{
    return FieldValue(m_values, field);
}

void SessionDocument::setText(Field field, const QString& text)
{
    if (storeText(field, text))
        setModified(true);
}

void SessionDocument::adoptFieldForm(Field field, const QString& text)
{
    storeText(field, text);
}

bool SessionDocument::storeText(Field field, const QString& text)
{
    QString& value = FieldValue(m_values, field);
    if (value == text)
        return false;
    value = text;
    Q_EMIT textChanged(field, text);
    if (field == Field::SubjectPause || field == Field::BreakTime)
        updateLength();
    return true;
}

void SessionDocument::setPlayMode(PlayMode mode)
{
    if (mode == m_values.schedule.mode)
        return;
    m_values.schedule.mode = mode;
    setModified(true);
    Q_EMIT playModeChanged(mode);
}

void SessionDocument::clear()
{
    replaceSession(EmptySession(defaults(), m_clock.timeOfDay()));
    // Until the length is next worked out, a cleared session shows none.
    //: The length shown for a cleared session.
    m_lengthText = tr("0 Minutes(s)");
    Q_EMIT lengthChanged(m_lengthText);
}

bool SessionDocument::askToSaveChanges()
{
    if (!m_modified)
        return true;
    const Prompts::Answer answer = m_prompts.ask(
        tr("You have made changes to this training session.  Do you wish to save them?"),
        ProgramTitle(), Prompts::Choices::YesNoCancel);
    if (answer == Prompts::Answer::Yes)
        return save();
    return answer == Prompts::Answer::No;
}

bool SessionDocument::newSession()
{
    if (!askToSaveChanges())
        return false;
    clear();
    setModified(false);
    setFileName(QString());
    return true;
}

bool SessionDocument::open()
{
    if (!askToSaveChanges())
        return false;
    const QString chosen =
        m_prompts.openFile({tr("Open Session"), SessionFilter(), QString(), dialogFolder()},
                           Prompts::FileMustExist::No);
    if (chosen.isEmpty())
        return false;
    return openFile(chosen);
}

bool SessionDocument::openFile(const QString& path)
{
    TrainingSession session;
    if (const Outcome<QString> loaded = LoadSessionFile(path, defaults(), session);
        loaded.failed()) {
        m_prompts.warn(loaded.reason(), ProgramTitle(), Prompts::Icon::Exclamation);
        return false;
    }
    replaceSession(session);
    setFileName(path);
    setModified(false);
    return true;
}

bool SessionDocument::save(bool saveAs)
{
    QString fileName = m_fileName;
    if (saveAs || fileName.isEmpty()) {
        fileName = m_prompts.saveFile(
            {tr("Save Session As..."), SessionFilter(), ExtractFileName(fileName), dialogFolder()},
            Prompts::ConfirmOverwrite::No);
        if (fileName.isEmpty())
            return false;
        // A bare name gets the extension, or Open would not list the file.
        fileName = WithExtension(fileName, QStringLiteral(".chw"));
    }

    Q_EMIT saveStarted();
    if (!makeBackup(fileName)) {
        Q_EMIT saveFinished(false);
        return false;
    }
    if (const Outcome<RunTimeError> written = WriteSessionFile(fileName, session());
        written.failed()) {
        ShowRunTimeError(m_prompts, written.reason());
        Q_EMIT saveFinished(false);
        return false;
    }
    // Only a file that was written becomes the session's: after a failure the
    // session stays bound to the file it came from.
    setFileName(fileName);
    // What the file holds has not been played yet.
    m_subjects->clearPlayed();
    setModified(false);
    Q_EMIT saveFinished(true);
    return true;
}

bool SessionDocument::checkPaths(const DataFolders& folders) const
{
    // A long session names the same few files again and again: each name is
    // looked up once.
    QHash<QString, bool> present;
    const auto isPresent = [&folders, &present](const QString& name) {
        const auto known = present.constFind(name);
        if (known != present.cend())
            return *known;
        return *present.insert(name, IsOrdinaryFile(folders.resolve(name)));
    };
    return std::ranges::all_of(m_subjects->subjects(), [&isPresent](const Subject& subject) {
        const QString picture = WithoutTrailingBlanks(subject.pictureFile);
        // A subject without a picture needs none.
        return isPresent(WithoutTrailingBlanks(subject.soundFile)) &&
               (picture.isEmpty() || isPresent(picture));
    });
}

void SessionDocument::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    Q_EMIT modifiedChanged(modified);
}

void SessionDocument::setFileName(const QString& fileName)
{
    const bool changed = fileName != m_fileName;
    m_fileName = fileName;
    Q_EMIT fileNameSet(fileName);
    if (changed)
        Q_EMIT fileNameChanged(fileName);
}

void SessionDocument::updateLength()
{
    m_lengthSeconds = SessionLengthWholeSeconds(session());
    m_lengthText = SessionLengthText(SessionLengthSeconds(session()));
    Q_EMIT lengthChanged(m_lengthText);
}

void SessionDocument::replaceSession(const TrainingSession& session)
{
    m_values = session;
    m_values.subjects.clear();
    // Replacing the subjects is no edit of them.
    m_replacing = true;
    m_subjects->setSubjects(session.subjects);
    m_replacing = false;
    updateLength();
    Q_EMIT sessionReset();
}

bool SessionDocument::makeBackup(const QString& fileName)
{
    const QString backup = BackupName(fileName);
    if (!QFileInfo(fileName).isFile()) {
        // A backup of some earlier file of that name would not be this one's.
        if (QFile::exists(backup) && !QFile::remove(backup)) {
            ShowRunTimeError(m_prompts, RunTimeError::fromErrno(errno));
            return false;
        }
        return true;
    }
    QFile session(fileName);
    errno = 0;
    if (!session.open(QIODevice::ReadOnly)) {
        ShowRunTimeError(m_prompts, RunTimeError::fromFileError(session.error(), errno));
        return false;
    }
    const QByteArray bytes = session.readAll();
    if (session.error() != QFileDevice::NoError) {
        ShowRunTimeError(m_prompts, RunTimeError::fromFileError(session.error(), errno));
        return false;
    }
    // The new backup replaces the old one in one step, so that once there is a
    // backup there always is one, whenever the program is stopped.
    if (const Outcome<RunTimeError> copied = SaveAtomically(backup, bytes); copied.failed()) {
        ShowRunTimeError(m_prompts, copied.reason());
        return false;
    }
    return true;
}

SessionDefaults SessionDocument::defaults() const
{
    return {m_settings.defaultSubjectPause, m_settings.defaultBreak};
}

QString SessionDocument::dialogFolder() const
{
    if (m_fileName.isEmpty())
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(m_fileName).absolutePath();
}

} // namespace Chirpwise
