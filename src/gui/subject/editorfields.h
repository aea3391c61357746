// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/session/sessionfile.h"

#include <QString>

class QLineEdit;
class QWidget;

namespace Chirpwise {

// The subject editor's file name fields (FileNameField): read-only and grey, so
// that names change only through the buttons beside them, at most MaxTextLength
// characters, as much as a session file keeps of a value.
// `accessibleName` tells a screen reader which of the two "Source:" fields it is.
QLineEdit* NewFileNameField(const char16_t* objectName, const QString& accessibleName,
                            QWidget* parent);

// True when the field can hold `path` whole.
bool FitsFileNameField(const QString& path);

// Why a chosen file too long for its field is refused: a name cut short would
// name another file.
QString FileNameTooLongText(const QString& path);

} // namespace Chirpwise
