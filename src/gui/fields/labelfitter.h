// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace Chirpwise {

// Shows a text in a label as far as it fits the label's space, broken between
// words into at most the lines given, with an ellipsis where it is cut, and fits
// it again whenever that space changes. A cut text is whole in the label's
// tooltip and accessible description, so that it can still be read and heard;
// otherwise the label keeps the tooltip it was given. The label itself does not
// wrap: a word-wrapped label asks its layout for a height for its width, which
// would make the window's scrolling area size its contents by their preferred
// heights.
class LabelFitter : public QObject
{
    Q_OBJECT

public:
    // `mode` says where a text on one line is cut.
    LabelFitter(QLabel* label, Qt::TextElideMode mode, int lines = 1);

    void setText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QLabel* m_label;
    Qt::TextElideMode m_mode;
    int m_lines;
    QString m_text;
    QString m_toolTip;
};

} // namespace Chirpwise
