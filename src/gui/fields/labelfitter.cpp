// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fields/labelfitter.h"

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

// The text as the label shows it within `lines` lines of its space: broken
// between words where it needs more than one line, or, where even that is too
// little, broken within a word where one word is too wide and the last line cut
// short by an ellipsis.
struct FittedText
{
    QString shown;
    bool cut = false;
};

FittedText Fitted(const QString& text, const QLabel& label, Qt::TextElideMode mode, int lines)
{
    const QRect space = label.contentsRect();
    const auto textOf = [&text](const QTextLine& line) {
        return text.mid(line.textStart(), line.textLength()).trimmed();
    };
    QTextLayout layout(text, label.font());
    const QList<QTextLine> whole =
        LaidOut(layout, space.width(), lines > 1 ? QTextOption::WordWrap : QTextOption::ManualWrap);
    const bool fits = whole.size() <= lines && LinesIn(whole, space.height()) == whole.size() &&
                      std::all_of(whole.begin(), whole.end(), [&space](const QTextLine& line) {
                          return line.naturalTextWidth() <= space.width();
                      });
    if (fits) {
        QStringList shown;
        for (const QTextLine& line : whole)
            shown << textOf(line);
        return {whole.size() > 1 ? shown.join(QLatin1Char('\n')) : text, false};
    }
    const QList<QTextLine> broken =
        lines > 1 ? LaidOut(layout, space.width(), QTextOption::WrapAtWordBoundaryOrAnywhere)
                  : whole;
    const qsizetype shownLines =
        qBound(qsizetype(1), LinesIn(broken, space.height()), qsizetype(lines));
    QStringList shown;
    for (qsizetype index = 0; index < shownLines - 1 && index < broken.size() - 1; ++index)
        shown << textOf(broken.at(index));
    const QString rest = text.mid(broken.at(shown.size()).textStart());
    shown << label.fontMetrics().elidedText(rest, shown.isEmpty() ? mode : Qt::ElideRight,
                                            space.width());
    return {shown.join(QLatin1Char('\n')), true};
}

} // namespace

LabelFitter::LabelFitter(QLabel* label, Qt::TextElideMode mode, int lines)
    : QObject(label), m_label(label), m_mode(mode), m_lines(lines), m_toolTip(label->toolTip())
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
    const FittedText fitted =
        m_label->isVisible() ? Fitted(m_text, *m_label, m_mode, m_lines) : FittedText{m_text};
    m_label->setText(fitted.shown);
    m_label->setToolTip(fitted.cut ? m_text : m_toolTip);
    m_label->setAccessibleDescription(fitted.cut ? m_text : QString());
}

} // namespace Chirpwise
