// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/editorfields.h"

#include <QLineEdit>

namespace Chirpwise {

namespace {
// Wide enough to show a path of some length.
constexpr int MinimumWidth = 320;
} // namespace

QLineEdit* NewFileNameField(const char16_t* objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromUtf16(objectName));
    field->setReadOnly(true);
    field->setMaxLength(256);
    field->setMinimumWidth(MinimumWidth);
    QPalette grey = field->palette();
    grey.setColor(QPalette::Base, grey.color(QPalette::Window));
    field->setPalette(grey);
    return field;
}

} // namespace Chirpwise
