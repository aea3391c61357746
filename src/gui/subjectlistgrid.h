#pragma once

#include "gui/gridmodel.h"

#include <QObject>
#include <QPointF>
#include <functional>

class QMenu;
class QAction;
class QPushButton;

namespace Chirpwise {

class DataGrid;
class Session;

// The subject list's behaviour on its grid: the state pictures of each row, the
// session length after an edit in place, the right-click menu, a double click
// that edits a subject and a header click that sorts.
class SubjectListGrid : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        DataGrid* grid;
        QMenu* menu; // "&Subject List"
        QAction* menuSeparator;
        QAction* menuCancel;
        QPushButton* editSubjectKey;
    };

    // `playing` tells whether a session plays; the mouse then does nothing.
    SubjectListGrid(const Parts& parts, Session& session, std::function<bool()> playing,
                    QObject* parent = nullptr);

    // Where the mouse button was last released over the grid.
    QPointF lastMouseUp() const { return m_mouseUp; }

Q_SIGNALS:
    // A column header was clicked while no session plays.
    void headClicked(int col);

private:
    void rowLoaded(GridBookmark bookmark);
    void change();
    void mouseUp(Qt::MouseButton button, double x, double y);
    void dblClick();
    void headClick(int col);

    Parts m_parts;
    Session& m_session;
    std::function<bool()> m_playing;
    QPointF m_mouseUp;
};

} // namespace Chirpwise
