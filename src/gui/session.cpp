/*
 * Keeps the session's bookkeeping in step with the main window's widgets. Editing the name or play
 * fields marks the session changed, and editing a pause field also recomputes the total length.
 * The option buttons run option1Click() or option2Click() only when the user selects one. When the
 * program selects an option, selectPlaySetting() runs the handler itself. returnTotal() adds up
 * the list and the pauses and passes the seconds to lengthText(), which stores them in
 * sessionSeconds.
 */
#include "gui/session.h"

#include "core/clock.h"
#include "core/numbertext.h"
#include "core/programsettings.h"
#include "core/timetext.h"
#include "gui/datagrid.h"
#include "gui/subjectcolumns.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <climits>

namespace Chirpwise {

Session::Session(const SessionWidgets& widgets, const ProgramSettings& settings, const Clock& clock,
                 QObject* parent)
    : QObject(parent), m_widgets(widgets), m_settings(settings), m_clock(clock)
{
    for (QLineEdit* field :
         {widgets.sessionName, widgets.playFor, widgets.playStart, widgets.playEnd})
        connect(field, &QLineEdit::textChanged, this, &Session::markChanged);
    // The pause fields feed the total length, so they recompute it rather than only marking the
    // session changed.
    for (QLineEdit* field : {widgets.subjectPause, widgets.breakTime})
        connect(field, &QLineEdit::textChanged, this, &Session::pauseChanged);
    // Clicks and arrow keys select an option; toggling off the other one is no click.
    connect(widgets.option1, &QRadioButton::toggled, this, [this](bool on) {
        // `toggled` also fires for the button being switched off; only the one switched on runs
        // its handler, and not while selectPlaySetting() is selecting.
        if (on && !m_selecting)
            option1Click();
    });
    connect(widgets.option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !m_selecting)
            option2Click();
    });
}

void Session::clearAllFields()
{
    // Read once, so the start and end fields get the same time.
    const QString now = MediumTimeText(m_clock.timeOfDay());
    m_widgets.sessionName->setText(QString());
    selectPlaySetting(1);
    m_widgets.playFor->setText(QStringLiteral("5"));
    m_widgets.playStart->setText(now);
    m_widgets.playStart->setEnabled(false);
    m_widgets.playEnd->setText(now);
    m_widgets.playEnd->setEnabled(false);
    m_widgets.grid->removeAll();
    m_widgets.subjectPause->setText(m_settings.defaultSubjectPause);
    m_widgets.breakTime->setText(m_settings.defaultClassPause);
    m_widgets.totalLength->setText(QStringLiteral("0 Minutes(s)"));
}

QString Session::lengthText(double totalSeconds)
{
    // Clamped before the cast so a huge or negative total cannot overflow the qint32: 3e9 seconds
    // is stored as INT_MAX.
    sessionSeconds = static_cast<qint32>(qBound<double>(INT_MIN, totalSeconds, INT_MAX));
    // 1272.6 seconds gives 21.21 minutes.
    return TwoDecimalsText(totalSeconds / 60.0) + QStringLiteral(" Minute(s)");
}

QString Session::returnTotal()
{
    DataGrid& grid = *m_widgets.grid;
    const int rows = grid.rows();
    double total = 0;
    // Reading the cells by bookmark leaves the current row alone; a list without a
    // current row ends with its first row current, as walking the rows would leave it.
    for (int i = 0; i < rows; ++i)
        total += LeadingNumber(grid.cellValue(SubjectColumn::Length, grid.addItemBookmark(i)));
    if (rows > 0 && grid.row() < 0)
        grid.setRow(0);
    // The subject pause counts once per listed row, while the break time is multiplied by 60 (it
    // is in minutes): 3 rows, pause 10 and break 2 add 30 + 120 seconds.
    total += LeadingNumber(m_widgets.subjectPause->text()) * rows;
    total += LeadingNumber(m_widgets.breakTime->text()) * 60;
    return lengthText(total);
}

int Session::playSetting() const
{
    if (m_widgets.option1->isChecked())
        return 1;
    if (m_widgets.option2->isChecked())
        return 2;
    // Neither option is checked.
    return 3;
}

void Session::selectPlaySetting(int setting)
{
    // The guard stops the toggled handlers from running the click handler. Calling it below makes
    // it run exactly once, even when the option was already checked and `toggled` never fired.
    m_selecting = true;
    (setting == 2 ? m_widgets.option2 : m_widgets.option1)->setChecked(true);
    m_selecting = false;
    if (setting == 2)
        option2Click();
    else
        option1Click();
}

void Session::option1Click()
{
    // Selecting the setting the file was loaded with leaves the changed flag as it is; any other
    // selection marks the session changed.
    if (loadedPlaySetting != 1)
        changed = true;
    m_widgets.playFor->setEnabled(true);
    m_widgets.playStart->setEnabled(false);
    m_widgets.playEnd->setEnabled(false);
}

void Session::option2Click()
{
    if (loadedPlaySetting != 2)
        changed = true;
    m_widgets.playStart->setEnabled(true);
    m_widgets.playEnd->setEnabled(true);
    m_widgets.playFor->setEnabled(false);
}

void Session::pauseChanged()
{
    m_widgets.totalLength->setText(returnTotal());
    // Set after the total is redrawn, and also when the new text gives the same total.
    changed = true;
}

} // namespace Chirpwise
