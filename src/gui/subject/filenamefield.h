// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace Chirpwise {

// A read-only field holding a file's path. A path too long for the field shows
// its beginning and its end with an ellipsis between, so that both the folder
// and the file can be read, while the field has not the focus; with the focus
// it shows the path as any field does, to be scrolled through. The tooltip
// shows the whole path.
class FileNameField : public QLineEdit
{
    Q_OBJECT

public:
    explicit FileNameField(QWidget* parent = nullptr);

    // What the field shows while it has not the focus.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
};

} // namespace Chirpwise
