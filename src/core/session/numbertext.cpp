// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/session/numbertext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>

namespace Chirpwise {

namespace {

constexpr int SignificantDigits = 15;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The leading number of the text as std::from_chars reads it: an optional minus
// sign, digits and at most one point. Empty when the text has no number.
std::string leadingNumberChars(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool hasDigit = false;
    bool hasPoint = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isDigit(c)) {
            hasDigit = true;
            number += char(c.unicode());
        } else if (c == u'.' && !hasPoint) {
            hasPoint = true;
            number += '.';
        } else {
            break;
        }
    }
    return hasDigit ? number : std::string();
}

template <typename Number> Number readLeading(QStringView text)
{
    const std::string number = leadingNumberChars(text);
    if (number.empty())
        return 0;
    Number value = 0;
    const char* const end = number.data() + number.size();
    if (std::from_chars(number.data(), end, value).ec == std::errc::result_out_of_range) {
        // Out of range with a non-zero digit before the point is too large;
        // anything else is too close to 0.
        const auto point = std::find(number.data(), end, '.');
        const bool large = std::any_of(number.data(), point, [](char c) { return c > '0'; });
        value = large ? std::numeric_limits<Number>::max() : 0;
        if (number.front() == '-')
            value = -value;
    }
    return value == 0 ? Number(0) : value;
}

// The significant digits and the power of ten of the first one, from
// std::to_chars' scientific form "d.ddde+xx" (or "de+xx").
struct Scientific
{
    std::string digits;
    int exponent = 0;
};

Scientific splitScientific(const char* begin, const char* end)
{
    const char* const e = std::find(begin, end, 'e');
    Scientific parts;
    std::copy_if(begin, e, std::back_inserter(parts.digits), [](char c) { return c != '.'; });
    const bool negative = e[1] == '-';
    std::from_chars(e + 2, end, parts.exponent);
    if (negative)
        parts.exponent = -parts.exponent;
    return parts;
}

// |value| × 10^decimals rounded half away from zero to a whole number, as
// decimal digits (possibly with leading zeros). The rounding works on the
// value's 15-significant-digit decimal form.
std::string roundedDigits(double magnitude, int decimals)
{
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                       std::chars_format::scientific, SignificantDigits - 1);
    const Scientific parts = splitScientific(buffer, written.ptr);
    const std::string& digits = parts.digits;

    const int kept = parts.exponent + 1 + decimals;
    if (kept < 0)
        return "0";
    if (kept >= SignificantDigits)
        return digits + std::string(kept - SignificantDigits, '0');
    std::string whole = digits.substr(0, kept);
    if (digits[kept] >= '5') {
        auto digit = whole.rbegin();
        for (; digit != whole.rend() && *digit == '9'; ++digit)
            *digit = '0';
        if (digit == whole.rend())
            whole.insert(whole.begin(), '1');
        else
            ++*digit;
    }
    return whole;
}

QString fixedText(double value, int decimals, bool integerDigit)
{
    if (!std::isfinite(value))
        return QString::number(value);
    std::string digits = roundedDigits(std::fabs(value), decimals);
    const auto firstNonZero = digits.find_first_not_of('0');
    const bool zero = firstNonZero == std::string::npos;
    digits.erase(0, zero ? digits.size() : firstNonZero);
    if (digits.size() < size_t(decimals))
        digits.insert(0, decimals - digits.size(), '0');
    if (integerDigit && digits.size() == size_t(decimals))
        digits.insert(digits.begin(), '0');
    digits.insert(digits.end() - decimals, '.');
    if (value < 0 && !zero)
        digits.insert(digits.begin(), '-');
    return QString::fromLatin1(digits);
}

} // namespace

double LeadingNumber(QStringView text)
{
    return readLeading<double>(text);
}

qint16 LeadingWholeNumber16(QStringView text)
{
    const double whole = std::trunc(LeadingNumber(text));
    return qint16(std::clamp(whole, double(std::numeric_limits<qint16>::min()),
                             double(std::numeric_limits<qint16>::max())));
}

float LeadingFloat(QStringView text)
{
    return readLeading<float>(text);
}

QString TwoDecimalsText(double value)
{
    return fixedText(value, 2, true);
}

QString OneDecimalText(double value)
{
    return fixedText(value, 1, false);
}

QString ShortestFloatText(float value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    if (value == 0)
        return QStringLiteral("0");
    // The shortest digits that read back as the same float, laid out without an
    // exponent: 1e20f is "100000000000000000000", not its exact binary value.
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                       std::chars_format::scientific);
    const Scientific parts = splitScientific(buffer, written.ptr);
    const int integerDigits = parts.exponent + 1;
    const int digitCount = int(parts.digits.size());
    std::string text = value < 0 ? "-" : "";
    if (integerDigits >= digitCount) {
        text += parts.digits + std::string(integerDigits - digitCount, '0');
    } else if (integerDigits > 0) {
        text += parts.digits.substr(0, integerDigits) + '.' + parts.digits.substr(integerDigits);
    } else {
        text += '.' + std::string(-integerDigits, '0') + parts.digits;
    }
    return QString::fromLatin1(text);
}

} // namespace Chirpwise
