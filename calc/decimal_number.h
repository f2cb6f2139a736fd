#pragma once

#include <cstdint>
#include <string>

namespace calc {

/// Exponent digits beyond this add nothing: any decimal exponent past a few hundred already
/// overflows or underflows a double, and the cap keeps the sums of exponents from overflowing.
constexpr std::int64_t kExponentCap = 100'000'000;

/// The exponent with one more decimal digit appended, held at kExponentCap once it gets there.
std::int64_t appendExponentDigit(std::int64_t exponent, char digit);

/// Collects the digits of a decimal number and converts them with readDouble, which is
/// correctly rounded and independent of the C locale. The digits are kept normalised as
/// "d.ddd" with a separate power of ten, so that texts of any length, with any number of
/// leading zeros and any exponent, convert in linear time without overflowing an integer.
class DecimalNumber {
public:
    /// Whether the number carries a minus sign (a zero then reads as −0).
    void setNegative(bool negative) { m_negative = negative; }

    /// Appends a digit ('0'–'9') before the decimal point.
    void addIntegerDigit(char digit) {
        m_anyDigit = true;
        if (m_digits.empty() && digit == '0') {
            return;
        }
        append(digit);
        ++m_pointPosition;
    }

    /// Appends a digit ('0'–'9') after the decimal point.
    void addFractionDigit(char digit) {
        m_anyDigit = true;
        if (m_digits.empty() && digit == '0') {
            --m_pointPosition;
            return;
        }
        append(digit);
    }

    /// Sets the exponent written after the digits, its magnitude at most kExponentCap.
    void setExponent(bool negative, std::int64_t magnitude) {
        m_exponent = negative ? -magnitude : magnitude;
    }

    /// Sets the power of ten the digits are multiplied by, as an exponent written after them.
    void setPower(std::int64_t power);

    /// Whether any digit was added, a zero included.
    bool anyDigit() const { return m_anyDigit; }

    /// The double nearest the number, correctly rounded; ±infinity beyond the double range and
    /// ±0 below it. Consumes the digits: call it once.
    double toDouble();

private:
    void append(char digit) {
        m_digits.push_back(digit);
        if (m_digits.size() == 1) {
            m_digits.push_back('.');
        }
    }

    bool m_negative = false;
    bool m_anyDigit = false;
    std::string m_digits;              // "d.ddd": the significant digits from the first non-zero
    std::int64_t m_pointPosition = 0;  // digits of the integer part from the first significant one
    std::int64_t m_exponent = 0;
};

}  // namespace calc
