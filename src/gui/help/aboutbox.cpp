// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/help/aboutbox.h"

#include "core/prompts.h"
#include "core/version.h"
#include "gui/programicons.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QVBoxLayout>

namespace Chirpwise {

namespace {

// Every label made here wraps, so its height follows the width the layout gives it; the object
// name lets the label be found by name.
QLabel* Label(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

} // namespace

// By default a tool is started detached with no arguments, and the call reports whether the start
// succeeded.
AboutBox::AboutBox(Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_prompts(prompts),
      m_start([](const QString& program) { return QProcess::startDetached(program, {}); })
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(tr("About %1").arg(ProgramTitle()));
    setModal(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("programIcon"));
    // The picture is four text lines high, so it scales with the font.
    icon->setPixmap(ProgramPixmap(u"app", fontMetrics().height() * 4));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* title = Label(this, QStringLiteral("titleLabel"), ProgramTitle());
    QFont titleFont = title->font();
    // The size is scaled from the label's own font rather than set outright, so it follows the
    // user's font size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
    titleFont.setBold(true);
    title->setFont(titleFont);

    // Built from the three version numbers: 2, 0 and 5 give "Version 2.0.5".
    auto* version = Label(this, QStringLiteral("versionLabel"),
                          tr("Version %1.%2.%3")
                              .arg(QString::number(ProgramVersion::Major),
                                   QString::number(ProgramVersion::Minor),
                                   QString::number(ProgramVersion::Revision)));

    auto* description =
        Label(this, QStringLiteral("descriptionLabel"),
              tr("Chirpwise is designed to help teach your pet bird how to talk through "
                 "repetitious speech.  We make no claim regarding how well this program "
                 "will work for your particular pet bird."));

    // The address without its scheme, as people write it.
    m_webSiteLink = new QLabel(QString(WebSiteUrl()).remove(QStringLiteral("https://")), this);
    m_webSiteLink->setObjectName(QStringLiteral("webSiteLink"));
    QFont linkFont = m_webSiteLink->font();
    linkFont.setUnderline(true);
    m_webSiteLink->setFont(linkFont);
    // The theme's link colour, followed when the palette changes.
    m_webSiteLink->setForegroundRole(QPalette::Link);
    m_webSiteLink->setCursor(Qt::PointingHandCursor);
    // Tab reaches the link, but a click does not give it the focus, so clicking it leaves the
    // focus where it was.
    m_webSiteLink->setFocusPolicy(Qt::TabFocus);
    m_webSiteLink->setToolTip(WebSiteUrl());
    // Clicks on the link and Space while it has the focus come to eventFilter(), which opens the
    // site.
    m_webSiteLink->installEventFilter(this);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    auto* disclaimer = Label(
        this, QStringLiteral("disclaimerLabel"),
        tr("Copyright \u00A9 the Chirpwise developers. Chirpwise is provided as it is, without "
           "warranty of any kind. The authors are not liable for any damage that comes from "
           "using it. Chirpwise is free software: you can redistribute it and/or modify it under "
           "the terms of the GNU General Public License, version 3 or later."));

    auto* okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    // As the default button, OK takes Enter from anywhere in the box.
    okButton->setDefault(true);
    auto* systemInfoButton = new QPushButton(tr("&System Info..."), this);
    systemInfoButton->setObjectName(QStringLiteral("systemInfoButton"));
    // Without this, System Info would take Enter whenever it had the focus.
    systemInfoButton->setAutoDefault(false);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addSpacing(fontMetrics().height() / 2);
    texts->addWidget(description);
    texts->addWidget(m_webSiteLink);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(texts, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(okButton);
    buttons->addWidget(systemInfoButton);
    buttons->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(disclaimer, 1);
    bottom->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(line);
    layout->addLayout(bottom);
    // Wrapped labels need a width to work out their height from: lines of some
    // fifty characters read well.
    const int lineWidth = fontMetrics().averageCharWidth() * 50;
    description->setMinimumWidth(lineWidth);
    disclaimer->setMinimumWidth(lineWidth);
    // The box takes the layout's preferred size and cannot be resized, so the wrapped labels keep
    // the width set above.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter closes the box: the link is reached with Tab and never has the focus
    // first.
    okButton->setFocus();
    // Tab goes from OK to System Info and then to the link.
    setTabOrder(okButton, systemInfoButton);
    setTabOrder(systemInfoButton, m_webSiteLink);

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(systemInfoButton, &QPushButton::clicked, this, &AboutBox::startSystemInfo);
}

// Candidate tools given by absolute path, because startSystemInfo() accepts only absolute paths.
QStringList AboutBox::DefaultSystemInfoTools()
{
    return {
        QStringLiteral("/usr/bin/hardinfo"),
        QStringLiteral("/usr/bin/kinfocenter"),
        QStringLiteral("/usr/bin/gnome-system-monitor"),
        QStringLiteral("/usr/bin/mate-system-monitor"),
        QStringLiteral("/usr/bin/plasma-systemmonitor"),
        QStringLiteral("/usr/bin/xfce4-taskmanager"),
        QStringLiteral("/usr/bin/lxtask"),
    };
}

void AboutBox::startSystemInfo()
{
    // Tools are checked in list order; the first one that is an executable file at an absolute
    // path is the only one tried.
    for (const QString& tool : std::as_const(m_tools)) {
        const QFileInfo info(tool);
        if (info.isAbsolute() && info.isFile() && info.isExecutable()) {
            if (m_start && m_start(tool))
                return;
            // If that tool fails to start, or no start function is set, the search ends and the
            // warning below is shown.
            break;
        }
    }
    // Also reached when no listed tool exists, including when the list is empty.
    m_prompts.warn(tr("System Information Is Unavailable At This Time"), ProgramTitle(),
                   Prompts::Icon::None);
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_webSiteLink) {
        bool open = false;
        // A release inside the link opens it; pressing, then dragging off the link before
        // releasing, does not.
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            open = mouse->button() == Qt::LeftButton &&
                   m_webSiteLink->rect().contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            // Space presses the link as it presses a button; Enter stays the box's
            // own key for OK.
            open = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        }
        if (open) {
            OpenURL(WebSiteUrl(), m_prompts, m_openUrl);
            // Returning true consumes the event, so the label does nothing more with it.
            return true;
        }
    }
    // Other events, and all events for other objects, take the dialog's usual path.
    return QDialog::eventFilter(watched, event);
}

} // namespace Chirpwise
