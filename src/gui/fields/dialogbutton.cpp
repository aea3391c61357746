// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/fields/dialogbutton.h"

#include <QPushButton>

namespace Chirpwise {

QPushButton* NewDialogButton(const QString& caption, const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    // Without auto-default, having the focus never makes this button the one that Return presses.
    button->setAutoDefault(false);
    return button;
}

} // namespace Chirpwise
