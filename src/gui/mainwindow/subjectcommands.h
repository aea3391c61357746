// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/subject.h"

#include <QObject>
#include <functional>
#include <optional>

namespace Chirpwise {

class Prompts;
class SessionDocument;
class SubjectListView;
struct ProgramSettings;

// Add, Copy, Edit, Delete and Enable/Disable on the subject list's current
// subject. The document keeps the modified flag and the length in step.
class SubjectCommands : public QObject
{
    Q_OBJECT

public:
    // The subject as Apply gave it, and whether the user changed it: without a
    // change its values may still have been worked out anew, which leaves the
    // session unmodified.
    struct AppliedSubject
    {
        Subject subject;
        bool userEdited = false;
    };
    // Opens the subject dialog on a subject, modally; the subject on Apply,
    // nothing when the user cancelled.
    using EditSubject = std::function<std::optional<AppliedSubject>(const Subject&)>;

    SubjectCommands(SessionDocument& document, SubjectListView& list,
                    const ProgramSettings& settings, Prompts& prompts, EditSubject edit,
                    QObject* parent = nullptr);

    void addSubject();
    void copySubject();
    void editSubject();
    void deleteSubject();
    void enableSubject();

private:
    enum class Command
    {
        Copy,
        Edit,
        Delete,
    };

    // The current row, or -1 after telling the user that there is no subject
    // to act on or none is selected.
    int currentSubject(Command command);

    SessionDocument& m_document;
    SubjectListView& m_list;
    const ProgramSettings& m_settings;
    Prompts& m_prompts;
    EditSubject m_edit;
};

} // namespace Chirpwise
