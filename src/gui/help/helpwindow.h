// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace Chirpwise {

// The program's help: one non-modal window showing the HTML pages of a help
// folder, with a contents page, back and forward, and a search over the pages'
// keywords (each page names them in <meta name="keywords" content="a, b">).
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // Context numbers that have a topic of their own.
    enum Context
    {
        ContentsContext = 1,
        WelcomeContext = 2,
        OptionsContext = 41,
        SubjectContext = 42,
    };

    // `parent` only owns the window: it shows as a window of its own.
    explicit HelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    // Carries out a help command (Prompts::HelpCommand) and brings the window
    // forward: a context's topic, the contents, help on help, or the keyword
    // search; HelpQuit closes the window. An unknown context shows the contents.
    void showHelp(int command, int context);

    // The page of a context number; empty for a number without a topic.
    static QString topicPage(int context);

    // The page shown; empty while the window shows a message instead.
    QUrl currentPage() const;

    // The page of the contents and the page on how to use help.
    static QString contentsPage();
    static QString helpOnHelpPage();

private:
    struct Keyword
    {
        QString word;
        QString page;
        QString title;
    };

    void bringForward();
    void showPage(const QString& page);
    void showMissing(const QString& what);
    void showSearch();
    void readKeywords();
    void filterKeywords(const QString& text);
    void displaySelected();
    void displayItem(QTreeWidgetItem* item);

    QString m_folder;
    QList<Keyword> m_keywords;
    bool m_showingMessage = false;
    QTextBrowser* m_pageBrowser;
    QWidget* m_searchPanel;
    QLineEdit* m_searchField;
    QTreeWidget* m_keywordList;
    QPushButton* m_displayButton;
};

} // namespace Chirpwise
