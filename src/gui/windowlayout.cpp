// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windowlayout.h"

#include "core/programsettings.h"
#include "gui/mainwindowui.h"
#include "gui/subjectlistview.h"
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

// The smallest outer window size, in twips; FormResize grows a smaller window to it.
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

// Negative twips, from a window narrower than the fixed offsets, clamp to a zero width.
void SetWidth(QWidget* widget, int widthTwips)
{
    widget->resize(Pixels(qMax(widthTwips, 0), widget), widget->height());
}

void SetSize(QWidget* widget, int widthTwips, int heightTwips)
{
    widget->resize(Pixels(qMax(widthTwips, 0), widget), Pixels(qMax(heightTwips, 0), widget));
}

} // namespace

// The frame is the outer size less the client size; resize() sets the client size, so the frame is
// subtracted. At 96 dpi, 7890 twips is 526 pixels, and with a 16-pixel frame the client becomes
// 510 wide.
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
    // At exactly this outer size nothing is resized, laid out or stored.
    if (w == MinimumWidth && h == 6555)
        return;
    // Layout goes on with the clamped size, not the size the window had on entry.
    if (w < MinimumWidth || h < MinimumHeight) {
        w = qMax(w, MinimumWidth);
        h = qMax(h, MinimumHeight);
        ResizeToOuterTwips(window, w, h);
    }

    SetWidth(ui.sessionFrame, w - 245);
    SetSize(ui.subjectFrame, w - 245, h - 3675);
    ui.rightPicture->move(Pixels(w, &window) - ui.rightPicture->width() - Pixels(225, &window),
                          ui.rightPicture->y());
    // Read back from the frame just sized, so the list follows the frame's actual pixel width.
    const int frame2Width = Twips(ui.subjectFrame->width(), ui.subjectFrame);
    SetSize(ui.subjectListArea, frame2Width - 150, h - 5125);
    SetSize(ui.subjectList, frame2Width - 250, h - 5125);

    // The buttons and fields below are placed upward from the bottom edge of the subject frame.
    const int f = Twips(ui.subjectFrame->height(), ui.subjectFrame);
    for (QWidget* button :
         {static_cast<QWidget*>(ui.addSubjectButton), static_cast<QWidget*>(ui.editSubjectButton),
          static_cast<QWidget*>(ui.deleteSubjectButton),
          static_cast<QWidget*>(ui.copySubjectButton),
          static_cast<QWidget*>(ui.enableSubjectButton)})
        SetTop(button, f - 1100);
    SetTop(ui.breakField, f - 375);
    SetTop(ui.breakLabel, f - 325);
    SetTop(ui.breakUnitLabel, f - 325);
    SetTop(ui.subjectPauseField, f - 700);
    SetTop(ui.pauseLabel, f - 650);
    SetTop(ui.pauseUnitLabel, f - 650);
    SetTop(ui.showImagesBox, f - 640);
    SetTop(ui.showImagesButton, f - 530);

    // Centred on the window width, then moved 40 twips to the left.
    ui.controlPanel->move((Pixels(w, &window) - ui.controlPanel->width()) / 2 - Pixels(40, &window),
                          ui.controlPanel->y());
    for (QFrame* line : {ui.lightLine, ui.shadowLine})
        SetWidth(line, w - 110);

    // The stored size is the clamped outer size in twips, as decimal text.
    settings.windowWidth = QString::number(w);
    settings.windowHeight = QString::number(h);
}

} // namespace Chirpwise
