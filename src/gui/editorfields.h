// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLineEdit;
class QWidget;

namespace Chirpwise {

// The subject editor's file name fields: read-only and grey, so that names change
// only through the buttons beside them, at most 256 characters.
QLineEdit* NewFileNameField(const char16_t* objectName, QWidget* parent);

} // namespace Chirpwise
