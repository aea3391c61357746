// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/subjectcommands.h"

#include "core/prompts.h"
#include "core/session/numbertext.h"
#include "core/session/sessiondocument.h"
#include "core/session/subjectlistmodel.h"
#include "core/settings/programsettings.h"
#include "gui/mainwindow/subjectlistview.h"

namespace Chirpwise {

SubjectCommands::SubjectCommands(SessionDocument& document, SubjectListView& list,
                                 const ProgramSettings& settings, Prompts& prompts,
                                 EditSubject edit, QObject* parent)
    : QObject(parent), m_document(document), m_list(list), m_settings(settings), m_prompts(prompts),
      m_edit(std::move(edit))
{
}

void SubjectCommands::addSubject()
{
    Subject fresh;
    // A new subject takes its repetitions and its pause from the program settings' defaults, each
    // passed through LeadingWholeNumber16.
    fresh.repetitions = LeadingWholeNumber16(m_settings.defaultRepetitions);
    fresh.pauseSeconds = LeadingWholeNumber16(m_settings.defaultRepetitionPause);
    // Cancel leaves the list untouched. On Apply, the row index that append returns becomes the
    // current row.
    if (const std::optional<AppliedSubject> added = m_edit(fresh))
        m_list.setCurrentRow(m_document.subjects()->append(added->subject));
}

void SubjectCommands::copySubject()
{
    // A row of -1 means currentSubject has already warned the user.
    const int row = currentSubject(Command::Copy);
    if (row < 0)
        return;
    SubjectListModel& subjects = *m_document.subjects();
    // The copy goes to the end of the list and keeps the original's played state. The current row
    // stays on the original.
    const int copy = subjects.append(subjects.subject(row));
    subjects.setPlayed(copy, subjects.isPlayed(row));
}

void SubjectCommands::editSubject()
{
    const int row = currentSubject(Command::Edit);
    if (row < 0)
        return;
    const std::optional<AppliedSubject> edited = m_edit(m_document.subjects()->subject(row));
    if (!edited)
        return;
    // replace is used when the user changed something. refresh is used when only worked-out values
    // differ.
    if (edited->userEdited)
        m_document.subjects()->replace(row, edited->subject);
    else
        m_document.subjects()->refresh(row, edited->subject);
}

void SubjectCommands::deleteSubject()
{
    const int row = currentSubject(Command::Delete);
    if (row < 0)
        return;
    const Prompts::Answer answer =
        m_prompts.ask(tr("Are you sure you wish to delete this subject?"), tr("Delete Subject"),
                      Prompts::Choices::YesNo);
    // Any answer other than Yes, such as a closed prompt, keeps the subject.
    if (answer != Prompts::Answer::Yes)
        return;
    SubjectListModel& subjects = *m_document.subjects();
    // Example: deleting row 4 of five leaves rows 0 to 3, so min(4, 3) = 3. Deleting the only
    // subject gives min(0, -1) = -1, which leaves no row selected.
    subjects.remove(row);
    // The subject that moved up takes the place; after the last one, the new last.
    m_list.setCurrentRow(std::min(row, subjects.rowCount() - 1));
}

void SubjectCommands::enableSubject()
{
    // Unlike the other commands, this one gives no warning: without a valid row it does nothing.
    // Otherwise it flips the subject's enabled state.
    const int row = m_list.currentRow();
    SubjectListModel& subjects = *m_document.subjects();
    if (row < 0 || row >= subjects.rowCount())
        return;
    subjects.setEnabled(row, !subjects.subject(row).enabled);
}

int SubjectCommands::currentSubject(Command command)
{
    QString problem;
    const int row = m_list.currentRow();
    // An empty session is checked first. Its message wins over the no-selection message even
    // though the row is then -1.
    if (m_document.subjectCount() == 0) {
        switch (command) {
        case Command::Copy:
            problem = tr("There are no subjects to copy.");
            break;
        case Command::Edit:
            problem = tr("There are no subjects to edit.");
            break;
        case Command::Delete:
            problem = tr("There are no subjects to delete.");
            break;
        }
    } else if (row < 0 || row >= m_document.subjectCount()) {
        switch (command) {
        case Command::Copy:
            problem = tr("You must select the subject you wish to copy.");
            break;
        case Command::Edit:
            problem = tr("You must select the subject you wish to edit.");
            break;
        case Command::Delete:
            problem = tr("You must select the subject you wish to delete.");
            break;
        }
    } else {
        return row;
    }
    // Every path reaching here has set a message for its command. The warning carries the
    // program's title.
    m_prompts.warn(problem, ProgramTitle(), Prompts::Icon::Exclamation);
    return -1;
}

} // namespace Chirpwise
