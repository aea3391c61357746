// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

class QLabel;

namespace Chirpwise {

// Shows a text in a label as far as it fits the label's space, broken into the
// lines a word-wrapped label has room for, with an ellipsis where it is cut, and
// fits it again whenever that space changes. A cut text is whole in the label's
// tooltip and accessible description, so that it can still be read and heard;
// otherwise the label keeps the tooltip it was given.
class LabelFitter : public QObject
{
    Q_OBJECT

public:
    // `mode` says where a text on one line is cut.
    LabelFitter(QLabel* label, Qt::TextElideMode mode);

    void setText(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();

    QLabel* m_label;
    Qt::TextElideMode m_mode;
    QString m_text;
    QString m_toolTip;
};

} // namespace Chirpwise
