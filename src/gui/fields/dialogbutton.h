// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace Chirpwise {

// A push button of a dialog that Return in a field never presses: only the
// dialog's own default button (Apply, OK) answers Return, never one that opens a
// file dialog or does something else the user did not choose.
QPushButton* NewDialogButton(const QString& caption, const QString& objectName, QWidget* parent);

} // namespace Chirpwise
