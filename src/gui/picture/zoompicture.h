// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

namespace Chirpwise {

// The picture in the picture window, drawn over its whole rectangle. The picture
// is decoded at its full size; a zoom step draws it smaller without smoothing, a
// cheap copy that shows for one screen frame, and at its full size it is drawn
// pixel for pixel. Nothing behind it is painted: it fills its rectangle itself.
class ZoomPicture : public QLabel
{
    Q_OBJECT

public:
    explicit ZoomPicture(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Chirpwise
