// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/sessionform.h"

#include "gui/fields/labelfitter.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace Chirpwise {

namespace {

// The six line-edit fields, in the order they are connected and filled. Each one needs a case in
// field().
constexpr SessionDocument::Field Fields[] = {
    SessionDocument::Field::Name,         SessionDocument::Field::PlayFor,
    SessionDocument::Field::Start,        SessionDocument::Field::End,
    SessionDocument::Field::SubjectPause, SessionDocument::Field::BreakTime,
};

} // namespace

SessionForm::SessionForm(const Widgets& widgets, SessionDocument& document, QObject* parent)
    : QObject(parent), m_widgets(widgets), m_document(document),
      m_fileName(new LabelFitter(widgets.fileName, Qt::ElideMiddle))
{
    for (const SessionDocument::Field which : Fields) {
        connect(field(which), &QLineEdit::textChanged, this, [this, which](const QString& text) {
            // While the form fills, a field's text is only the document's value in the field's own
            // form, so adoptFieldForm takes it. Otherwise the user typed it, and setText records
            // it.
            if (m_filling)
                m_document.adoptFieldForm(which, text);
            else
                m_document.setText(which, text);
        });
    }
    // Clicks and arrow keys select an option; the other one's toggling off is no choice.
    connect(widgets.playForOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_filling)
            m_document.setPlayMode(PlayMode::PlayFor);
        // Both toggles, on and off, update the enabled fields, so the fields follow the option
        // even when the document sets it.
        enableScheduleFields();
    });
    connect(widgets.betweenOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_filling)
            m_document.setPlayMode(PlayMode::Between);
        enableScheduleFields();
    });
    // A session that the document replaces refills every field.
    connect(&document, &SessionDocument::sessionReset, this, &SessionForm::fill);
    connect(&document, &SessionDocument::textChanged, this,
            [this](SessionDocument::Field which, const QString& text) {
                // What the user typed is already there, caret and all.
                QLineEdit* shown = field(which);
                if (shown->text() == text)
                    return;
                // With m_filling set, the field's textChanged hands the text back through
                // adoptFieldForm rather than as a user edit.
                const QScopedValueRollback filling(m_filling, true);
                shown->setText(text);
            });
    connect(&document, &SessionDocument::playModeChanged, this, [this](PlayMode mode) {
        // The check made here counts as filling, so the toggled slot does not send the same mode
        // back to the document.
        const QScopedValueRollback filling(m_filling, true);
        (mode == PlayMode::Between ? m_widgets.betweenOption : m_widgets.playForOption)
            ->setChecked(true);
    });
    connect(&document, &SessionDocument::lengthChanged, widgets.sessionLength, &QLabel::setText);
    // The file name is elided in the middle when the label is too narrow for it.
    connect(&document, &SessionDocument::fileNameChanged, m_fileName, &LabelFitter::setText);
    // The fields show the document as it stands when the form is made.
    fill();
}

QLineEdit* SessionForm::field(SessionDocument::Field field) const
{
    switch (field) {
    case SessionDocument::Field::Name:
        return m_widgets.name;
    case SessionDocument::Field::PlayFor:
        return m_widgets.playFor;
    case SessionDocument::Field::Start:
        return m_widgets.start;
    case SessionDocument::Field::End:
        return m_widgets.end;
    case SessionDocument::Field::SubjectPause:
        return m_widgets.subjectPause;
    case SessionDocument::Field::BreakTime:
        return m_widgets.breakTime;
    }
    // Every enumerator returns above; only a value outside the enum gets here.
    Q_UNREACHABLE();
}

void SessionForm::enableScheduleFields()
{
    // For example, with play-for checked the minutes field is enabled and start and end are
    // disabled; with between, it is the reverse.
    const bool playFor = m_widgets.playForOption->isChecked();
    m_widgets.playFor->setEnabled(playFor);
    m_widgets.start->setEnabled(!playFor);
    m_widgets.end->setEnabled(!playFor);
}

void SessionForm::fill()
{
    // The rollback puts m_filling back to its previous value when fill returns.
    const QScopedValueRollback filling(m_filling, true);
    // The fields may show a value in a form of their own (a time field shows a
    // missing time as ": "); the document takes that form, as the file will.
    for (const SessionDocument::Field which : Fields) {
        QLineEdit* shown = field(which);
        shown->setText(m_document.text(which));
        m_document.adoptFieldForm(which, shown->text());
    }
    (m_document.playMode() == PlayMode::Between ? m_widgets.betweenOption : m_widgets.playForOption)
        ->setChecked(true);
    // This call is needed because setChecked on an option that is already checked emits no
    // toggled, so the slots above would not run.
    enableScheduleFields();
    m_widgets.sessionLength->setText(m_document.lengthText());
    m_fileName->setText(m_document.fileName());
}

} // namespace Chirpwise
