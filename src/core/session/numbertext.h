// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace Chirpwise {

// Numbers as the program reads them from texts and shows them, always with "."
// as the decimal separator, whatever the user's locale. Every number the
// program takes from a field, a grid cell or a session file and every length
// it shows goes through these.

// The decimal number at the start of the text: blanks (spaces, tabs) skipped,
// an optional sign, then ASCII digits with at most one "." (".5" and "5." are
// numbers); reading stops at the first other character. 0 when the text does
// not start with a number ("12abc" is 12, "abc", "" and "-" are 0). A number
// too large for a double reads as the largest double of its sign; one too
// small to tell from 0 reads as 0. Never negative zero.
double LeadingNumber(QStringView text);

// The leading number as a 16-bit whole number: the fraction dropped ("2.7" is
// 2, "-2.7" is -2), then clamped into -32768..32767 ("99999" is 32767).
qint16 LeadingWholeNumber16(QStringView text);

// The leading number read straight to the nearest 32-bit float, so "2.1"
// gives 2.1f; beyond the float range it reads as the largest float.
float LeadingFloat(QStringView text);

// At least one integer digit, exactly two decimals, no thousands separator:
// 21.2083 is "21.21", 0 is "0.00" (the patterns "###0.00" and "##0.00").
QString TwoDecimalsText(double value);

// One decimal and no integer digit below 1: 0.5 is ".5", 12.25 is "12.3", 0
// is ".0" (the pattern "###.0").
QString OneDecimalText(double value);

// Both of the above round half away from zero on the value's decimal form of
// 15 significant digits, as written rather than as stored in binary: 2.675 is
// "2.68" and 12.25 is "12.3". A value that rounds to zero shows no minus sign.
// Infinities and NaN show as "inf", "-inf" and "nan".

// The shortest text that reads back as the same float, in plain decimal
// notation with no leading zero before the point: 12.5f is "12.5", 2.1f is
// "2.1", 0.5f is ".5", -0.5f is "-.5", 0 is "0", 1e20f is
// "100000000000000000000".
QString ShortestFloatText(float value);

} // namespace Chirpwise
