// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/windowchecks.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

namespace Chirpwise {

namespace {

// Gives "name (Class)", for example "okButton (QPushButton)", so each fault line points at one
// widget.
QString Describe(const QWidget* widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(),
                                         QString::fromLatin1(widget->metaObject()->className()));
}

// The text as drawn: mnemonic markers dropped, rich text as plain text.
QString ShownText(const QString& text, Qt::TextFormat format)
{
    // Rich text is turned into plain text through QTextDocument. AutoText is settled with
    // Qt::mightBeRichText, the same guess a label makes.
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    QString shown = text;
    // A doubled "&&" is set aside as \x01 while single mnemonic markers are removed, then restored
    // as one "&". "Save && &Quit" becomes "Save & Quit".
    shown.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    shown.remove(QLatin1Char('&'));
    shown.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return shown;
}

QString LabelFault(const QLabel* label)
{
    // A label with no text can never be clipped.
    if (label->text().isEmpty())
        return {};
    // The label's margin is taken off all four sides of its contents rectangle to get the room the
    // text really has.
    const QRect space = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    // A wrapping label cannot run out of width, so only the height it needs at its current width
    // is compared with its height.
    if (label->wordWrap()) {
        if (label->heightForWidth(label->width()) > label->height())
            return QStringLiteral("%1 needs %2 pixels of height, has %3")
                .arg(Describe(label))
                .arg(label->heightForWidth(label->width()))
                .arg(label->height());
        return {};
    }
    const QFontMetrics metrics = label->fontMetrics();
    const QString shown = ShownText(label->text(), label->textFormat());
    int width = 0;
    // The width needed is that of the widest line. The height is one line's height times the
    // number of lines: two lines of 17 pixels need 34.
    for (const QString& line : shown.split(QLatin1Char('\n')))
        width = qMax(width, metrics.horizontalAdvance(line));
    const int height = metrics.height() * int(shown.count(QLatin1Char('\n')) + 1);
    if (width > space.width() || height > space.height())
        return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
            .arg(Describe(label), shown)
            .arg(width)
            .arg(height)
            .arg(space.width())
            .arg(space.height());
    return {};
}

QString ButtonFault(const QAbstractButton* button)
{
    if (button->text().isEmpty())
        return {};
    // The size hint includes the style's padding and any icon or indicator, so it is compared with
    // the button's actual size in both directions.
    const QSize needed = button->sizeHint();
    if (needed.width() > button->width() || needed.height() > button->height())
        return QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
            .arg(Describe(button), ShownText(button->text(), Qt::PlainText))
            .arg(needed.width())
            .arg(needed.height())
            .arg(button->width())
            .arg(button->height());
    return {};
}

QString GroupBoxFault(const QGroupBox* box)
{
    if (box->title().isEmpty())
        return {};
    // Builds the same style option a group box paints with, so the style reports where it puts the
    // title. A checkable box adds its check box, which moves the title rectangle over.
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const int needed = box->fontMetrics().horizontalAdvance(ShownText(box->title(), Qt::PlainText));
    // A title faults when its text is wider than the style's label rectangle, or when that
    // rectangle runs past the box's right edge. The room reported is the smaller of the two
    // limits.
    if (needed > title.width() || title.right() > box->width())
        return QStringLiteral("%1 \"%2\" needs %3 pixels, has %4")
            .arg(Describe(box), box->title())
            .arg(needed)
            .arg(qMin(title.width(), box->width() - title.left()));
    return {};
}

bool IsInputField(const QWidget* widget)
{
    // Only checkable buttons (check boxes, option buttons) count as fields. A push button is named
    // by its own caption.
    return qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) ||
           (qobject_cast<const QAbstractButton*>(widget) &&
            static_cast<const QAbstractButton*>(widget)->isCheckable());
}

// A field inside another field (a spin box's line edit, a combo box's list) is
// announced as part of its owner.
bool InsideAnotherField(const QWidget* widget, const QWidget* window)
{
    // Walks up the parents, stopping at the window itself, which is never counted as a field.
    for (const QWidget* parent = widget->parentWidget(); parent && parent != window;
         parent = parent->parentWidget())
        if (IsInputField(parent))
            return true;
    return false;
}

// What a screen reader announces a field by. On Linux a combo box's accessible
// name is its current entry, so there the label that names it (its buddy) counts.
QString ScreenReaderName(const QWidget* widget, QAccessibleInterface* accessible)
{
    if (!accessible)
        return {};
    // For a combo box, the first label related to it gives the name. With no such label it falls
    // through to its own accessible name.
    if (qobject_cast<const QComboBox*>(widget))
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
            return label->text(QAccessible::Name).trimmed();
    return accessible->text(QAccessible::Name).trimmed();
}

} // namespace

QStringList ClippedCaptions(const QWidget* window)
{
    QStringList faults;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // isVisibleTo(window) judges each widget as it would show within the window, whatever the
        // window's own state.
        if (!widget->isVisibleTo(window))
            continue;
        QString fault;
        // Labels are tried first, then buttons, then group boxes; each widget gets at most one
        // check.
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            fault = LabelFault(label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            fault = ButtonFault(button);
        else if (const auto* box = qobject_cast<const QGroupBox*>(widget))
            fault = GroupBoxFault(box);
        if (!fault.isEmpty())
            faults << fault;
    }
    return faults;
}

QStringList UnnamedOrRepeatedFields(const QWidget* window)
{
    QStringList faults;
    // Maps each name to the last field seen with it, so a third field with the same name is
    // reported together with the second.
    QHash<QString, const QWidget*> named;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !IsInputField(widget) ||
            InsideAnotherField(widget, window))
            continue;
        const QString name =
            ScreenReaderName(widget, QAccessible::queryAccessibleInterface(widget));
        if (name.isEmpty()) {
            // A field with no name is reported and left out of the repeat check.
            faults << QStringLiteral("%1 has no accessible name").arg(Describe(widget));
            continue;
        }
        // value() gives nullptr for a name not yet seen.
        if (const QWidget* other = named.value(name))
            faults << QStringLiteral("%1 and %2 are both called \"%3\"")
                          .arg(Describe(other), Describe(widget), name);
        named.insert(name, widget);
    }
    return faults;
}

QList<std::pair<const char*, QFont>> DesktopFonts()
{
    // A copy of the desktop font, so only the size differs between the two rows.
    QFont large = QApplication::font();
    large.setPointSizeF(14);
    return {{"desktop font", QApplication::font()}, {"14-point font", large}};
}

void AddDesktopFontRows()
{
    // The row names are string literals from DesktopFonts, so the pointers outlive the table.
    QTest::addColumn<QFont>("font");
    for (const auto& [name, font] : DesktopFonts())
        QTest::newRow(name) << font;
}

// The old font is taken in the initializer, before setFont replaces it.
DesktopFontScope::DesktopFontScope(const QFont& font) : m_previous(QApplication::font())
{
    QApplication::setFont(font);
}

DesktopFontScope::~DesktopFontScope()
{
    QApplication::setFont(m_previous);
}

} // namespace Chirpwise
