// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/prompts.h"

#include <QList>
#include <QPointer>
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
// Help asked for from a modal dialog stays usable beside that dialog and above
// it, until the dialog closes. Escape and Ctrl+W close the window.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    // `parent` only owns the window: it shows as a window of its own.
    explicit HelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    // Shows `topic` and brings the window forward. The search opens beside the
    // page shown, or beside the contents when no page is shown yet.
    void showHelp(HelpTopic topic);

    // The page of a topic; empty for the search, which is no page.
    static QString topicPage(HelpTopic topic);

    // The page shown; empty while the window shows a message instead.
    QUrl currentPage() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Keyword
    {
        QString word;
        QString page;
        QString title;
    };

    void bringForward();
    // Makes the window a companion of the modal dialog open now, if any, so that
    // the dialog's modality does not block it.
    void followModalWindow();
    // The window is its own again, as the dialog it was shown beside closed.
    void forgetModalWindow();
    void showPage(const QString& page);
    void showMissing(const QString& what);
    void showSearch();
    void readKeywords();
    void filterKeywords(const QString& text);
    void displaySelected();
    void displayItem(QTreeWidgetItem* item);

    QString m_folder;
    // The modal dialog the window is shown beside.
    QPointer<QWidget> m_explained;
    QList<Keyword> m_keywords;
    bool m_showingMessage = false;
    QTextBrowser* m_pageBrowser;
    QWidget* m_searchPanel;
    QLineEdit* m_searchField;
    QTreeWidget* m_keywordList;
    QPushButton* m_displayButton;
};

} // namespace Chirpwise
