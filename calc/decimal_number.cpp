#include "calc/decimal_number.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <system_error>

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

    double magnitude = 0;
    const auto [end, error] =
        std::from_chars(m_digits.data(), m_digits.data() + m_digits.size(), magnitude);
    if (error == std::errc::result_out_of_range) {
        // Normalised as d.ddd × 10^power, so only a positive power can overflow.
        magnitude = power > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc{}) {
        return zero;  // cannot happen: the text was built from digits alone
    }
    return m_negative ? -magnitude : magnitude;
}

}  // namespace calc
