// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/subject/editorfields.h"

#include "gui/subject/filenamefield.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace Chirpwise {

namespace {
// Wide enough to show a path of some length, in characters of the field's font.
constexpr int MinimumWidthCharacters = 40;
} // namespace

QLineEdit* NewFileNameField(const char16_t* objectName, const QString& accessibleName,
                            QWidget* parent)
{
    auto* field = new FileNameField(parent);
    field->setObjectName(QString::fromUtf16(objectName));
    field->setAccessibleName(accessibleName);
    field->setReadOnly(true);
    field->setMaxLength(int(MaxTextLength));
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * MinimumWidthCharacters);
    // Grey like the window behind it, whatever the desktop's colours.
    QPalette grey = field->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    field->setPalette(grey);
    return field;
}

bool FitsFileNameField(const QString& path)
{
    return path.size() <= MaxTextLength;
}

QString FileNameTooLongText(const QString& path)
{
    return QCoreApplication::translate(
               "Chirpwise::FileNameField",
               "The name '%1' is longer than %2 characters, so it cannot be used. "
               "Please choose a file with a shorter path.")
        .arg(path)
        .arg(MaxTextLength);
}

} // namespace Chirpwise
