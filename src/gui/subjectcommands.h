#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace Chirpwise {

class MainWindow;

// Add, Copy, Edit, Delete and Enable/Disable on the subject list, each run by
// its button under the grid (the menu entries and a double click on a row click
// those buttons). They keep the session's subject count, length and changed
// flag in step with the rows.
class SubjectCommands : public QObject
{
    Q_OBJECT

public:
    // Opens the subject dialog on the grid's current row and returns when it has
    // closed. `addedByAdd` tells it that Add Subject has just appended that row,
    // which the dialog removes again when it is cancelled.
    using OpenProperties = std::function<void(bool addedByAdd)>;

    // Connects the five buttons itself.
    SubjectCommands(MainWindow& window, OpenProperties openProperties);

    void addSubject();
    void copySubject();
    void editSubject();
    void deleteSubject();
    void enableSubject();

private:
    // The two checks of Copy, Edit and Delete: false, after saying so, when the
    // list is empty or has no current row. `verb` names the command in the message.
    bool hasCurrentSubject(const QString& verb);
    void showTotal();

    MainWindow& m_window;
    OpenProperties m_openProperties;
};

} // namespace Chirpwise
