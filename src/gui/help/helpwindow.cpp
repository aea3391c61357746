// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/help/helpwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace Chirpwise {

namespace {

// A push button owned by `parent`, with an object name so it can be found with findChild, and with
// auto-default off.
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// Text of an HTML fragment with its entities decoded.
QString PlainText(const QString& html)
{
    // simplified() trims the text and turns each run of whitespace, including line breaks, into
    // one space, so a title spread over several lines reads as one. For example, "Play &amp;\n
    // Pause" becomes "Play & Pause".
    return QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
}

// The value of one attribute in the text of a tag, or a null string.
QString Attribute(const QString& tag, const QString& name)
{
    // Matches name="value" and name='value'; unquoted values are not matched. Only one of captures
    // 2 and 3 takes part in a match, so joining them gives the value. The expression is static, so
    // it is compiled once.
    static const QRegularExpression attribute(
        QStringLiteral(R"re((\w+)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"));
    for (auto it = attribute.globalMatch(tag); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Attribute names are compared without regard to case, and the first attribute with the
        // name wins.
        if (match.captured(1).compare(name, Qt::CaseInsensitive) == 0)
            return match.captured(2) + match.captured(3);
    }
    // A null string never compares equal to "keywords", so readKeywords skips a meta tag that has
    // no name.
    return {};
}

} // namespace

// The Qt::Window flag keeps the widget a top-level window even when it has a parent. Keywords are
// read once, here, so pages added to the folder later are not searchable until a new window is
// made.
HelpWindow::HelpWindow(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(helpFolder)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(tr("Chirpwise Help"));

    auto* contentsButton = Button(this, QStringLiteral("contentsButton"), tr("&Contents"));
    auto* searchButton = Button(this, QStringLiteral("searchButton"), tr("&Search"));
    auto* backButton = Button(this, QStringLiteral("backButton"), tr("&Back"));
    auto* forwardButton = Button(this, QStringLiteral("forwardButton"), tr("&Forward"));
    // The browser's backwardAvailable and forwardAvailable signals enable these buttons once there
    // is history to move through.
    backButton->setEnabled(false);
    forwardButton->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contentsButton);
    buttons->addWidget(searchButton);
    buttons->addWidget(backButton);
    buttons->addWidget(forwardButton);
    buttons->addStretch();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    m_searchPanel = new QWidget(splitter);
    m_searchPanel->setObjectName(QStringLiteral("searchPanel"));
    auto* searchLabel = new QLabel(tr("&Type part of a keyword:"), m_searchPanel);
    m_searchField = new QLineEdit(m_searchPanel);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setClearButtonEnabled(true);
    searchLabel->setBuddy(m_searchField);
    m_keywordList = new QTreeWidget(m_searchPanel);
    m_keywordList->setObjectName(QStringLiteral("keywordList"));
    m_keywordList->setAccessibleName(tr("Keywords"));
    m_keywordList->setHeaderLabels({tr("Keyword"), tr("Topic")});
    m_keywordList->setRootIsDecorated(false);
    m_keywordList->setUniformRowHeights(true);
    m_keywordList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_displayButton = Button(m_searchPanel, QStringLiteral("displayButton"), tr("&Display"));
    m_displayButton->setEnabled(false);
    auto* search = new QVBoxLayout(m_searchPanel);
    search->setContentsMargins(0, 0, 0, 0);
    search->addWidget(searchLabel);
    search->addWidget(m_searchField);
    search->addWidget(m_keywordList);
    search->addWidget(m_displayButton);
    // The search panel is the splitter's first child and stays hidden until showSearch shows it.
    m_searchPanel->hide();

    m_pageBrowser = new QTextBrowser(splitter);
    m_pageBrowser->setObjectName(QStringLiteral("pageBrowser"));
    m_pageBrowser->setAccessibleName(tr("Help page"));
    // The page, child 1, takes any extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    // Sized in the font's characters: the keywords take some forty, a page some
    // sixty, and the window some thirty lines.
    const int character = fontMetrics().averageCharWidth();
    // For example, an average character width of 7 pixels gives the keyword panel 280 and the page
    // 420.
    splitter->setSizes({character * 40, character * 60});

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter);

    connect(contentsButton, &QPushButton::clicked, this,
            [this] { showPage(topicPage(HelpTopic::Contents)); });
    connect(searchButton, &QPushButton::clicked, this, &HelpWindow::showSearch);
    connect(backButton, &QPushButton::clicked, m_pageBrowser, &QTextBrowser::backward);
    connect(forwardButton, &QPushButton::clicked, m_pageBrowser, &QTextBrowser::forward);
    connect(m_pageBrowser, &QTextBrowser::backwardAvailable, backButton, &QPushButton::setEnabled);
    connect(m_pageBrowser, &QTextBrowser::forwardAvailable, forwardButton,
            &QPushButton::setEnabled);
    // A page reached by a link or by back and forward replaces a message, so currentPage reports
    // that page again.
    connect(m_pageBrowser, &QTextBrowser::sourceChanged, this,
            [this] { m_showingMessage = false; });
    connect(m_searchField, &QLineEdit::textChanged, this, &HelpWindow::filterKeywords);
    // Return displays the item that filterKeywords has just made current.
    connect(m_searchField, &QLineEdit::returnPressed, this, &HelpWindow::displaySelected);
    connect(m_keywordList, &QTreeWidget::itemActivated, this, &HelpWindow::displayItem);
    // filterKeywords clears the current item when nothing matches, which disables Display.
    connect(m_keywordList, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { m_displayButton->setEnabled(current != nullptr); });
    connect(m_displayButton, &QPushButton::clicked, this, &HelpWindow::displaySelected);

    // Escape and Ctrl+W close the window wherever the focus is in it.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        // A shortcut's default context is the window, so these keys work from any child widget.
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    readKeywords();
    // A large font on a small or scaled screen must not push the window off it.
    const QSize wanted(character * 100 + layout->contentsMargins().left() +
                           layout->contentsMargins().right(),
                       fontMetrics().lineSpacing() * 30);
    // For example, 7-pixel characters, 11-pixel margins and a 16-pixel line spacing ask for 722 by
    // 480. Each dimension is then capped separately at the screen's available size.
    resize(wanted.boundedTo(screen()->availableGeometry().size()));
}

// Search, and any value not handled by the switch, gives an empty string.
QString HelpWindow::topicPage(HelpTopic topic)
{
    switch (topic) {
    case HelpTopic::Contents:
        return QStringLiteral("contents.html");
    case HelpTopic::Welcome:
        return QStringLiteral("welcome.html");
    case HelpTopic::OptionsDialog:
        return QStringLiteral("options.html");
    case HelpTopic::SubjectDialog:
        return QStringLiteral("subject.html");
    case HelpTopic::HelpOnHelp:
        return QStringLiteral("usinghelp.html");
    case HelpTopic::Search:
        break;
    }
    return {};
}

QUrl HelpWindow::currentPage() const
{
    // While a message is shown, the result is empty whatever the browser's source still holds.
    return m_showingMessage ? QUrl() : m_pageBrowser->source();
}

void HelpWindow::showHelp(HelpTopic topic)
{
    if (topic == HelpTopic::Search) {
        // A shown message is left in place rather than replaced by the contents page, so the user
        // can still read why the help is missing.
        if (currentPage().isEmpty() && !m_showingMessage)
            showPage(topicPage(HelpTopic::Contents));
        showSearch();
    } else {
        showPage(topicPage(topic));
    }
    bringForward();
}

void HelpWindow::bringForward()
{
    // The transient parent is set before show(), so the window appears already tied to the dialog.
    followModalWindow();
    // Only the minimized bit is cleared, so a maximized window stays maximized.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void HelpWindow::followModalWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    // There is nothing to follow when the help window is itself the modal widget, or when it
    // already follows this dialog.
    if (modal == this || modal == m_explained)
        return;
    // Any earlier dialog is released first, whether the new state has a different dialog or none.
    forgetModalWindow();
    if (!modal)
        return;
    m_explained = modal;
    // The filter is how eventFilter learns that the dialog has been hidden.
    modal->installEventFilter(this);
    // A window whose transient parent is the modal dialog is not blocked by it,
    // and the window manager keeps it above the dialog.
    create();
    windowHandle()->setTransientParent(modal->windowHandle());
}

void HelpWindow::forgetModalWindow()
{
    // m_explained is a QPointer, so a deleted dialog also reads as null here.
    if (!m_explained)
        return;
    m_explained->removeEventFilter(this);
    m_explained = nullptr;
    // The window becomes transient for its owner's window again, or for no window when it has no
    // parent.
    if (windowHandle())
        windowHandle()->setTransientParent(parentWidget() ? parentWidget()->window()->windowHandle()
                                                          : nullptr);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The dialog closed: the help stays, a window of its own again.
    if (watched == m_explained && event->type() == QEvent::Hide)
        forgetModalWindow();
    // The event is never consumed here, so the dialog still receives its own Hide.
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::showPage(const QString& page)
{
    // A missing folder and a missing page give different messages; both show the folder with
    // native separators.
    if (!QFileInfo(m_folder).isDir()) {
        showMissing(tr("The help pages could not be found. They belong in the folder %1.")
                        .arg(QDir::toNativeSeparators(m_folder)));
        return;
    }
    const QString path = QDir(m_folder).filePath(page);
    if (!QFileInfo(path).isFile()) {
        showMissing(tr("The help topic %1 could not be found in the folder %2.")
                        .arg(page, QDir::toNativeSeparators(m_folder)));
        return;
    }
    // Loading the page through a file URL lets the browser resolve relative links against the help
    // folder.
    m_pageBrowser->setSource(QUrl::fromLocalFile(path));
    m_showingMessage = false;
}

void HelpWindow::showMissing(const QString& what)
{
    m_pageBrowser->setPlainText(what);
    m_showingMessage = true;
}

void HelpWindow::showSearch()
{
    m_searchPanel->show();
    m_searchField->setFocus();
    // Selecting everything lets new typing replace the previous search.
    m_searchField->selectAll();
}

void HelpWindow::readKeywords()
{
    // The match is lazy and lets '.' match line breaks, so the title may span several lines but
    // ends at the first closing tag.
    static const QRegularExpression titleTag(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                             QRegularExpression::CaseInsensitiveOption |
                                                 QRegularExpression::DotMatchesEverythingOption);
    // The \b keeps tags such as <metadata> from matching.
    static const QRegularExpression metaTag(QStringLiteral("<meta\\b[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);

    // Only files directly in the folder are read, in file-name order, which the stable sort keeps
    // among ties.
    const QFileInfoList pages = QDir(m_folder).entryInfoList(
        {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : pages) {
        QFile file(info.filePath());
        // A page that cannot be opened is skipped without a message.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Pages are read as UTF-8 whatever charset they declare.
        const QString html = QString::fromUtf8(file.readAll());
        // With no title, the capture is empty and the file name is used as the title below.
        const QString title = PlainText(titleTag.match(html).captured(1));
        QStringList words;
        for (auto it = metaTag.globalMatch(html); it.hasNext();) {
            const QString tag = it.next().captured(0);
            if (Attribute(tag, QStringLiteral("name"))
                    .compare(QStringLiteral("keywords"), Qt::CaseInsensitive) != 0)
                continue;
            // For example, content "Sound, sound , &amp;Pause," gives "Sound" and "&Pause". Empty
            // pieces are dropped, and repeats within one page are compared without regard to case,
            // keeping the first spelling. Several keywords tags on one page are merged.
            for (const QString& word : Attribute(tag, QStringLiteral("content")).split(u',')) {
                const QString plain = PlainText(word);
                if (!plain.isEmpty() && !words.contains(plain, Qt::CaseInsensitive))
                    words << plain;
            }
        }
        for (const QString& word : std::as_const(words))
            m_keywords.append({word, info.fileName(), title.isEmpty() ? info.fileName() : title});
    }
    // Entries are sorted by keyword, then by title, both without regard to case.
    std::stable_sort(m_keywords.begin(), m_keywords.end(), [](const Keyword& a, const Keyword& b) {
        const int byWord = a.word.compare(b.word, Qt::CaseInsensitive);
        return byWord != 0 ? byWord < 0 : a.title.compare(b.title, Qt::CaseInsensitive) < 0;
    });

    for (const Keyword& keyword : std::as_const(m_keywords)) {
        auto* item = new QTreeWidgetItem(m_keywordList, {keyword.word, keyword.title});
        // The page is kept in the first column's user data for displayItem to read.
        item->setData(0, Qt::UserRole, keyword.page);
    }
}

void HelpWindow::filterKeywords(const QString& text)
{
    // Empty text is contained in every word, so clearing the field shows all keywords and makes
    // the first one current.
    const QString wanted = text.trimmed();
    QTreeWidgetItem* first = nullptr;
    QTreeWidgetItem* firstStarting = nullptr;
    for (int i = 0; i < m_keywordList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_keywordList->topLevelItem(i);
        const QString word = item->text(0);
        const bool matches = word.contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!matches);
        if (matches && !first)
            first = item;
        if (matches && !firstStarting && word.startsWith(wanted, Qt::CaseInsensitive))
            firstStarting = item;
    }
    // Prefer a keyword that begins with the typed text, the way an index reads.
    QTreeWidgetItem* best = firstStarting ? firstStarting : first;
    // Setting a null item when nothing matches clears the selection.
    m_keywordList->setCurrentItem(best);
    if (best)
        m_keywordList->scrollToItem(best);
}

void HelpWindow::displaySelected()
{
    QTreeWidgetItem* item = m_keywordList->currentItem();
    // Only a visible current item is displayed.
    if (item && !item->isHidden())
        displayItem(item);
}

void HelpWindow::displayItem(QTreeWidgetItem* item)
{
    // A null item, which itemActivated may pass, does nothing.
    if (item)
        showPage(item->data(0, Qt::UserRole).toString());
}

} // namespace Chirpwise
