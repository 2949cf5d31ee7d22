/*
 * Converts between text and doubles in two notations. Lenient reading walks the text with a
 * cursor, collects a cleaned digit string and hands it to from_chars; only a point serves as its
 * decimal mark. Writing and strict reading share one process-wide decimal sign, so changing it
 * between the two can make a written fraction unreadable.
 */
#include "common/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <utility>

namespace tevaris {
namespace {

bool IsIgnored(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Walks the text, skipping the characters that ReadLeadingNumber ignores.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) { Skip(); }
  bool AtEnd() const { return pos_ >= text_.size(); }
  // NUL at the end is no digit, sign, point or E, so the parsing loops stop there by themselves.
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  void Next() {
    ++pos_;
    Skip();
  }
  std::size_t Position() const { return pos_; }
  void Reset(std::size_t pos) {
    pos_ = pos;
    Skip();
  }

 private:
  // Runs after every move, so the position is either at the end or on a character that counts.
  void Skip() {
    while (pos_ < text_.size() && IsIgnored(text_[pos_])) ++pos_;
  }
  std::string_view text_;
  std::size_t pos_ = 0;
};

std::string& Sign() {
  static std::string sign = ".";
  return sign;
}

}  // namespace

double ReadLeadingNumber(std::string_view text) {
  Cursor cur(text);
  std::string number;  // the number with the ignored characters removed
  bool negative = false;
  if (cur.Peek() == '+' || cur.Peek() == '-') {
    negative = cur.Peek() == '-';
    cur.Next();
  }
  bool anyDigit = false;
  bool point = false;
  // Decimal exponent of the first non-zero digit, to tell overflow from underflow.
  std::int64_t magnitude = 0;
  bool nonZero = false;
  std::int64_t intDigits = 0;
  std::int64_t leadingFractionZeros = 0;
  for (;;) {
    const char c = cur.Peek();
    if (IsDigit(c)) {
      anyDigit = true;
      if (!point) {
        if (nonZero || c != '0') ++intDigits;
      } else if (!nonZero && c == '0') {
        ++leadingFractionZeros;
      }
      if (c != '0') nonZero = true;
      number += c;
      cur.Next();
    } else if (c == '.' && !point) {
      point = true;
      number += c;
      cur.Next();
    } else {
      break;
    }
  }
  if (!anyDigit) return 0.0;
  std::int64_t exponent = 0;
  if (cur.Peek() == 'E' || cur.Peek() == 'e') {
    const std::size_t mark = cur.Position();
    cur.Next();
    bool expNegative = false;
    if (cur.Peek() == '+' || cur.Peek() == '-') {
      expNegative = cur.Peek() == '-';
      cur.Next();
    }
    if (IsDigit(cur.Peek())) {
      while (IsDigit(cur.Peek())) {
        // Once the exponent has nine digits, further ones are read but dropped, so it cannot
        // overflow.
        if (exponent < 100000000) exponent = exponent * 10 + (cur.Peek() - '0');
        cur.Next();
      }
      if (expNegative) exponent = -exponent;
    } else {
      cur.Reset(mark);  // "1E" or "1E+" : the E ends the number
    }
  }
  // Zero has no leading digit to take a magnitude from, so "0e999" returns here and keeps its
  // sign.
  if (!nonZero) return negative ? -0.0 : 0.0;
  // Power of ten of the first non-zero digit, plus the written exponent: "1234" gives 4 - 1 = 3,
  // and "0.0012", with two zeros after the point, gives -3.
  magnitude = (intDigits > 0 ? intDigits - 1 : -(leadingFractionZeros + 1)) + exponent;
  // Doubles end near 1e308 and 5e-324, so beyond 400 either way the result is settled; closer
  // cases are left to from_chars.
  if (magnitude > 400) return negative ? -HUGE_VAL : HUGE_VAL;
  if (magnitude < -400) return negative ? -0.0 : 0.0;

  number += 'e';
  number += std::to_string(exponent);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value,
                                         std::chars_format::general);
  (void)end;
  // from_chars reports overflow and underflow with the same code, so the magnitude tells them
  // apart: "2e308" becomes infinity, "1e-330" zero.
  if (ec == std::errc::result_out_of_range) {
    value = magnitude > 0 ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}

const std::string& DecimalSign() { return Sign(); }
// An empty sign falls back to the point; otherwise 1.5 would be written as "15".
void SetDecimalSign(std::string sign) { Sign() = sign.empty() ? std::string(".") : std::move(sign); }

std::string NumberText(double value) {
  if (IsBeyondRange(value)) return {};
  if (value == 0.0) return "0";
  // 15 significant digits in scientific form: d.dddddddddddddde±x
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, std::fabs(value),
                              std::chars_format::scientific, 14);
  std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));
  double shown = 0.0;
  bool truncate = false;
  // Small values are left out, so out of range can only mean that rounding overflowed.
  if (std::fabs(value) > 1 &&
      std::from_chars(sci.data(), sci.data() + sci.size(), shown).ec == std::errc::result_out_of_range) {
    // Next to the largest double, rounding up to 15 digits would leave the range and the text
    // could not be read back; cut the digits instead.
    result = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 16);
    sci = std::string_view(buf, static_cast<std::size_t>(result.ptr - buf));
    truncate = true;
  }
  const std::size_t ePos = sci.find('e');
  std::string digits;
  digits += sci[0];
  digits += sci.substr(2, ePos - 2);
  if (truncate) digits.resize(15);
  int exponent = 0;
  std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(),
                  exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string text;
  if (value < 0) text += '-';
  // 1234.5 has digits "12345" and exponent 3, so 4 digits precede the sign; 0.00123 gives -2, so
  // two zeros follow it; 1200 has digits "12" and gets two zeros appended.
  const int intCount = exponent + 1;  // digits before the decimal sign
  if (intCount <= 0) {
    text += '0';
    text += DecimalSign();
    text.append(static_cast<std::size_t>(-intCount), '0');
    text += digits;
  } else if (static_cast<std::size_t>(intCount) >= digits.size()) {
    text += digits;
    text.append(static_cast<std::size_t>(intCount) - digits.size(), '0');
  } else {
    text += digits.substr(0, static_cast<std::size_t>(intCount));
    text += DecimalSign();
    text += digits.substr(static_cast<std::size_t>(intCount));
  }
  return text;
}

std::optional<double> ReadNumberText(std::string_view text) {
  std::string number;
  std::size_t i = 0;
  if (i < text.size() && text[i] == '-') number += text[i++];
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) {
    number += text[i++];
    ++digits;
  }
  const std::string& sign = DecimalSign();
  // The sign needs a digit before it and something after it; with a point as sign, ".5" and "5."
  // are refused below.
  if (digits > 0 && text.substr(i, sign.size()) == sign && i + sign.size() < text.size()) {
    i += sign.size();
    number += '.';
    std::size_t fraction = 0;
    while (i < text.size() && IsDigit(text[i])) {
      number += text[i++];
      ++fraction;
    }
    if (fraction == 0) return std::nullopt;
  }
  if (digits == 0 || i != text.size()) return std::nullopt;
  double value = 0.0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  // A number too large for a double gives no value here, where ReadLeadingNumber gives infinity.
  if (ec != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return value;
}

}  // namespace tevaris
