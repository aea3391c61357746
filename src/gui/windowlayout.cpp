#include "gui/windowlayout.h"

#include "core/programsettings.h"
#include "gui/datagrid.h"
#include "gui/mainwindowui.h"
#include "gui/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

namespace Chirpwise {

namespace {

constexpr int MinimumWidth = 7890;
constexpr int MinimumHeight = 6630;

int Twips(int pixels, const QWidget* widget)
{
    return PixelsToTwips(pixels, widget);
}

int Pixels(int twips, const QWidget* widget)
{
    return TwipsToPixels(twips, widget);
}

void SetTop(QWidget* widget, int topTwips)
{
    widget->move(widget->x(), Pixels(topTwips, widget));
}

void SetWidth(QWidget* widget, int widthTwips)
{
    widget->resize(Pixels(qMax(widthTwips, 0), widget), widget->height());
}

void SetSize(QWidget* widget, int widthTwips, int heightTwips)
{
    widget->resize(Pixels(qMax(widthTwips, 0), widget), Pixels(qMax(heightTwips, 0), widget));
}

} // namespace

void ResizeToOuterTwips(QMainWindow& window, int width, int height)
{
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    window.resize(Pixels(width, &window) - frame.width(), Pixels(height, &window) - frame.height());
}

void FormResize(QMainWindow& window, const MainWindowUi& ui, ProgramSettings& settings)
{
    if (window.isMinimized())
        return;
    int w = Twips(window.frameGeometry().width(), &window);
    int h = Twips(window.frameGeometry().height(), &window);
    if (w == MinimumWidth && h == 6555)
        return;
    if (w < MinimumWidth || h < MinimumHeight) {
        w = qMax(w, MinimumWidth);
        h = qMax(h, MinimumHeight);
        ResizeToOuterTwips(window, w, h);
    }

    SetWidth(ui.frame1, w - 245);
    SetSize(ui.frame2, w - 245, h - 3675);
    ui.image3->move(Pixels(w, &window) - ui.image3->width() - Pixels(225, &window), ui.image3->y());
    const int frame2Width = Twips(ui.frame2->width(), ui.frame2);
    SetSize(ui.picture3, frame2Width - 150, h - 5125);
    ui.grid->setRedraw(false);
    SetSize(ui.grid, frame2Width - 250, h - 5125);
    ui.grid->setRedraw(true);

    const int f = Twips(ui.frame2->height(), ui.frame2);
    for (QWidget* button :
         {static_cast<QWidget*>(ui.addSubjectKey), static_cast<QWidget*>(ui.editSubjectKey),
          static_cast<QWidget*>(ui.deleteSubjectKey), static_cast<QWidget*>(ui.copySubjectKey),
          static_cast<QWidget*>(ui.enableSubjectKey)})
        SetTop(button, f - 1100);
    SetTop(ui.breakTime, f - 375);
    SetTop(ui.breakCaption1, f - 325);
    SetTop(ui.breakCaption2, f - 325);
    SetTop(ui.subjectPause, f - 700);
    SetTop(ui.pauseCaption1, f - 650);
    SetTop(ui.pauseCaption2, f - 650);
    SetTop(ui.showPic, f - 640);
    SetTop(ui.showPicEyes, f - 530);

    ui.frame4->move((Pixels(w, &window) - ui.frame4->width()) / 2 - Pixels(40, &window),
                    ui.frame4->y());
    for (QFrame* line : {ui.line2, ui.line1})
        SetWidth(line, w - 110);

    settings.windowWidth = QString::number(w);
    settings.windowHeight = QString::number(h);
}

} // namespace Chirpwise
