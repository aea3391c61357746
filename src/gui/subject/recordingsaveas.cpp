// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/subject/recordingsaveas.h"

#include "core/prompts.h"
#include "core/sound/mediadevice.h"
#include "gui/subject/editorfields.h"
#include "gui/subject/soundfiles.h"

#include <QFileInfo>

namespace Chirpwise {

namespace {

// A sound saved under a name without the ".wav" of its kind gets it, so that the
// file shows up in the Open dialog's "Sound (*.wav)" list.
QString WithWaveExtension(const QString& name)
{
    const QString extension = QStringLiteral(".wav");
    if (name.isEmpty() || name.endsWith(extension, Qt::CaseInsensitive))
        return name;
    return name + extension;
}

} // namespace

RecordingSaveAs::RecordingSaveAs(MediaDevice& device, Prompts& prompts, const DataFolders& folders,
                                 QObject* parent)
    : QObject(parent), m_device(device), m_prompts(prompts), m_folders(folders)
{
}

QString RecordingSaveAs::save()
{
    QString target = askName(QString());
    if (target.isEmpty())
        return target;
    // A failed save is reported and the name asked again; the recording waits in
    // the temporary file meanwhile, or in the device when even that file could
    // not be written.
    const QString temporary = m_device.fileName();
    const Outcome<RunTimeError> kept = m_device.save(temporary);
    if (kept.failed())
        ShowRunTimeError(m_prompts, kept.reason());
    else
        m_device.close();
    while (!target.isEmpty()) {
        const Outcome<RunTimeError> saved =
            kept.failed() ? m_device.save(target) : CopySoundFile(temporary, target);
        if (!saved.failed())
            break;
        ShowRunTimeError(m_prompts, saved.reason());
        target = askName(target);
    }
    return target;
}

QString RecordingSaveAs::askName(const QString& initialName)
{
    Prompts::FileDialog dialog{tr("Save Sound As..."), tr("Sound (*.wav)|*.wav"), initialName,
                               QString()};
    for (;;) {
        QString name = WithWaveExtension(m_prompts.saveFile(dialog, Prompts::ConfirmOverwrite::No));
        if (name.isEmpty())
            return name;
        dialog.initialName = name;
        if (!FitsFileNameField(name)) {
            warn(FileNameTooLongText(name));
            continue;
        }
        if (IsTemporarySound(m_folders, name)) {
            m_prompts.warn(tr("Access to this sound file is denied."), ProgramTitle(),
                           Prompts::Icon::Critical);
            continue;
        }
        if (QFileInfo(name).isFile() &&
            m_prompts.ask(tr("Overwrite existing sound file?"), ProgramTitle(),
                          Prompts::Choices::YesNo) != Prompts::Answer::Yes)
            continue;
        return name;
    }
}

void RecordingSaveAs::warn(const QString& text)
{
    m_prompts.warn(text, ProgramTitle(), Prompts::Icon::Exclamation);
}

} // namespace Chirpwise
