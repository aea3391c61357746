/*
 * Lays out the main window as fixed-position widgets whose places and sizes are given in twips and
 * converted to pixels, each with an object name, grouped in three frames. setupUi creates every
 * widget and stores its pointer; sessionWidgets then hands the session's own fields to Session, so
 * it must only be called after setupUi.
 */
#include "app/mainwindowui.h"

#include "model/digitsfield.h"
#include "model/session.h"
#include "model/timefield.h"
#include "platform/datagrid.h"
#include "platform/twips.h"
#include "subjects/subjectcolumns.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>

namespace {

// Returns the widget it got, so that creating, naming and placing it fit in one expression;
// coordinates are relative to the parent.
template <typename Widget>
Widget* Place(Widget* widget, const char16_t* name, int left, int top, int width, int height)
{
    widget->setObjectName(QString::fromUtf16(name));
    SetTwipsGeometry(widget, left, top, width, height);
    return widget;
}

QLabel* Label(QWidget* parent, const char16_t* name, const char16_t* text, int left, int top,
              int width, int height)
{
    return Place(new QLabel(QString::fromUtf16(text), parent), name, left, top, width, height);
}

// The bold font is inherited by everything created inside the frame, which NormalFont then undoes.
QGroupBox* Frame(QWidget* parent, const char16_t* name, const char16_t* title, int left, int top,
                 int width, int height)
{
    auto* frame =
        Place(new QGroupBox(QString::fromUtf16(title), parent), name, left, top, width, height);
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    return frame;
}

// Children of a bold frame keep the normal font.
void NormalFont(QWidget* frame)
{
    // Only direct children that exist now are reset, so it must run after the frame's last child
    // is made; a child added later stays bold.
    QFont normal = frame->font();
    normal.setBold(false);
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(normal);
}

} // namespace

void MainWindowUi::setupUi(QMainWindow* window, Prompts& prompts, const Clock& clock)
{
    window->setObjectName(QStringLiteral("frmMain"));
    window->setWindowTitle(QStringLiteral("Chirpwise"));
    // 7770 by 5955 twips, converted with this window's resolution.
    window->resize(TwipsToPixels(7770, window), TwipsToPixels(5955, window));
    central = new QWidget(window);
    window->setCentralWidget(central);

    frame1 = Frame(central, u"Frame1", u"Training Session", 60, 540, 7635, 1035);
    label1 = Label(frame1, u"Label1", u"Name:", 120, 330, 555, 225);
    sessionName = Place(new QLineEdit(frame1), u"SessionName", 720, 300, 4035, 285);
    // Longer text, typed or set, is cut to 256 UTF-16 characters.
    sessionName->setMaxLength(256);
    option1 =
        Place(new QRadioButton(QStringLiteral("Play for"), frame1), u"Option1", 240, 690, 840, 315);
    playFor = Place(new DigitsField(frame1), u"PlayFor", 1080, 660, 465, 285);
    label2 = Label(frame1, u"Label2", u"minute(s)", 1620, 720, 765, 225);
    option2 =
        Place(new QRadioButton(QStringLiteral("Start:"), frame1), u"Option2", 2460, 690, 720, 315);
    playStart = Place(new TimeField(prompts, clock, frame1), u"PlayStart", 3180, 660, 885, 285);
    label3 = Label(frame1, u"Label3", u"End:", 4140, 720, 435, 225);
    playEnd = Place(new TimeField(prompts, clock, frame1), u"PlayEnd", 4620, 660, 885, 285);
    // Both radio buttons share frame1 as parent, so they exclude each other; "Play for" is chosen
    // until changed.
    option1->setChecked(true);
    NormalFont(frame1);

    frame2 = Frame(central, u"Frame2", u"Subject List", 60, 1620, 7635, 2955);
    picture3 = Place(new QWidget(frame2), u"Picture3", 120, 270, 7485, 1590);
    // The grid fills the picture container from its top-left corner.
    grid = Place(new DataGrid(0, picture3), u"SSDBGrid1", 0, 0, 7425, 1485);
    SetUpSubjectColumns(*grid);
    pauseCaption1 = Label(frame2, u"PauseCaption1", u"Pause for", 120, 2250, 795, 225);
    subjectPause = Place(new DigitsField(frame2), u"SubjectPause", 960, 2220, 435, 285);
    pauseCaption2 =
        Label(frame2, u"PauseCaption2",
              u"second(s) after each subject.  (Silence between subjects.)", 1470, 2250, 4500, 225);
    breakCaption1 = Label(frame2, u"BreakCaption1", u"Break for", 120, 2610, 795, 225);
    breakTime = Place(new DigitsField(frame2), u"BreakTime", 960, 2580, 435, 285);
    breakCaption2 = Label(frame2, u"BreakCaption2", u"minute(s) before repeating the subject list.",
                          1470, 2610, 4500, 225);
    showPic = Place(new QCheckBox(QStringLiteral("Show Images"), frame2), u"ShowPic", 6120, 2340,
                    1335, 255);
    // clearAllFields checks this again when a session is emptied.
    showPic->setChecked(true);
    NormalFont(frame2);

    // A plain frame, not a bold group box, so its labels need no NormalFont.
    frame3 = Place(new QFrame(central), u"Frame3", 2025, 4635, 4410, 1050);
    lblTotalLength = Label(frame3, u"lblTotalLength", u"Session Length:", 75, 225, 1005, 165);
    totalLength = Label(frame3, u"TotalLength", u"0", 1170, 225, 2565, 165);
    lblActivity = Label(frame3, u"lblActivity", u"Current Status:", 75, 450, 1005, 165);
    activity = Label(frame3, u"Activity", u"", 1170, 450, 3060, 165);
    // The captions end against the values, which start at 1170 twips.
    for (QLabel* label : {lblTotalLength, lblActivity})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLabel* label : {totalLength, activity}) {
        QPalette palette = label->palette();
        // Values are drawn in dark red through the label's text colour.
        palette.setColor(QPalette::WindowText, QColor(128, 0, 0));
        label->setPalette(palette);
    }
}

// Copies the pointers only; the widgets stay children of the window, and Show Images and the
// captions are not passed on.
SessionWidgets MainWindowUi::sessionWidgets() const
{
    SessionWidgets widgets;
    widgets.sessionName = sessionName;
    widgets.option1 = option1;
    widgets.playFor = playFor;
    widgets.option2 = option2;
    widgets.playStart = playStart;
    widgets.playEnd = playEnd;
    widgets.subjectPause = subjectPause;
    widgets.breakTime = breakTime;
    widgets.grid = grid;
    widgets.totalLength = totalLength;
    return widgets;
}
