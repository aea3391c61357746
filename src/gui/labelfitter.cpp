// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/labelfitter.h"

#include <QEvent>
#include <QLabel>
#include <QTextLayout>
#include <algorithm>

namespace Chirpwise {

namespace {

// The lines of the layout's text in `width` as `wrap` breaks them.
QList<QTextLine> LaidOut(QTextLayout& layout, int width, QTextOption::WrapMode wrap)
{
    QTextOption option;
    option.setWrapMode(wrap);
    layout.setTextOption(option);
    QList<QTextLine> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << line;
    }
    layout.endLayout();
    return lines;
}

// How many of the first lines fit in `height`.
qsizetype LinesIn(const QList<QTextLine>& lines, int height)
{
    qsizetype count = 0;
    qreal used = 0;
    for (const QTextLine& line : lines) {
        used += line.height();
        if (used > height)
            break;
        ++count;
    }
    return count;
}

// `text` whole where the label shows it whole, or else broken into the lines
// that fit (within a word where one word is too wide), the last one cut short
// by an ellipsis.
QString Fitted(const QString& text, const QLabel& label, Qt::TextElideMode mode)
{
    const QRect space = label.contentsRect();
    QTextLayout layout(text, label.font());
    const QList<QTextLine> whole = LaidOut(
        layout, space.width(), label.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    const bool fits = LinesIn(whole, space.height()) == whole.size() &&
                      std::all_of(whole.begin(), whole.end(), [&space](const QTextLine& line) {
                          return line.naturalTextWidth() <= space.width();
                      });
    if (fits)
        return text;
    const QList<QTextLine> lines =
        label.wordWrap() ? LaidOut(layout, space.width(), QTextOption::WrapAtWordBoundaryOrAnywhere)
                         : whole;
    const qsizetype shownLines = qMax(qsizetype(1), LinesIn(lines, space.height()));
    QStringList shown;
    for (qsizetype index = 0; index < shownLines - 1 && index < lines.size() - 1; ++index)
        shown << text.mid(lines.at(index).textStart(), lines.at(index).textLength()).trimmed();
    const QString rest = text.mid(lines.at(shown.size()).textStart());
    shown << label.fontMetrics().elidedText(rest, shown.isEmpty() ? mode : Qt::ElideRight,
                                            space.width());
    return shown.join(QLatin1Char('\n'));
}

} // namespace

LabelFitter::LabelFitter(QLabel* label, Qt::TextElideMode mode)
    : QObject(label), m_label(label), m_mode(mode), m_toolTip(label->toolTip())
{
    label->installEventFilter(this);
}

void LabelFitter::setText(const QString& text)
{
    m_text = text;
    fit();
}

bool LabelFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                               event->type() == QEvent::FontChange))
        fit();
    return QObject::eventFilter(watched, event);
}

void LabelFitter::fit()
{
    // Until the layout has given the label its space, the space is not known.
    const QString shown = m_label->isVisible() ? Fitted(m_text, *m_label, m_mode) : m_text;
    const bool cut = shown != m_text;
    m_label->setText(shown);
    m_label->setToolTip(cut ? m_text : m_toolTip);
    m_label->setAccessibleDescription(cut ? m_text : QString());
}

} // namespace Chirpwise
