#include "calc/decimal_number.h"

#include "calc/double_text.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace calc {

std::int64_t appendExponentDigit(std::int64_t exponent, char digit) {
    return exponent >= kExponentCap ? exponent : exponent * 10 + (digit - '0');
}

void DecimalNumber::setPower(std::int64_t power) {
    m_exponent = std::clamp(power, -kExponentCap, kExponentCap);
}

double DecimalNumber::toDouble() {
    const double zero = m_negative ? -0.0 : 0.0;
    if (m_digits.empty()) {
        return zero;
    }
    while (m_digits.back() == '0') {
        m_digits.pop_back();
    }
    if (m_digits.back() == '.') {
        m_digits.pop_back();
    }
    // The first significant digit stands for 10^(position − 1) before the exponent.
    std::int64_t power = m_pointPosition - 1 + m_exponent;
    power = std::clamp(power, -kExponentCap, kExponentCap);
    std::array<char, 24> exponentText{};
    const auto written =
        std::to_chars(exponentText.data(), exponentText.data() + exponentText.size(), power);
    m_digits.push_back('e');
    m_digits.append(exponentText.data(), written.ptr);

    // Digits alone always read: beyond the double range as infinity, below it as 0.
    const double magnitude = readDouble(m_digits).value_or(0.0);
    return m_negative ? -magnitude : magnitude;
}

}  // namespace calc
