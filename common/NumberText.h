#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace tevaris {

// The number a text holds, as every typed field and every simulator value is read: blanks, tabs
// and line feeds are ignored wherever they stand, then an optional sign, digits with at most one
// point and an optional exponent; the first other character ends it. No digits gives 0. A number
// beyond the double range reads as plus or minus infinity, so callers can refuse it (see
// IsBeyondRange); one too small to represent reads as 0.
double ReadLeadingNumber(std::string_view text);

inline bool IsBeyondRange(double value) { return !std::isfinite(value); }

// The decimal sign of the user's number settings, used by NumberText and ReadNumberText.
const std::string& DecimalSign();
void SetDecimalSign(std::string sign);

// Plain decimal notation, at most 15 significant digits, no exponent, trailing fraction zeros
// dropped, no separators. Non-finite values have no such notation and give the empty text.
std::string NumberText(double value);

// The whole text as one number in the notation of NumberText; anything else gives no value.
std::optional<double> ReadNumberText(std::string_view text);

}  // namespace tevaris
