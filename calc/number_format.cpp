#include "calc/number_format.h"

#include "calc/double_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace calc {

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value)) {
        return value;
    }
    // A double this large is already a whole number; scaling it would only add error.
    constexpr double kAllIntegral = 4503599627370496.0;  // 2^52
    if (std::fabs(value) >= kAllIntegral) {
        return value;
    }
    // Past 400 the scale is infinite anyway; the cap keeps the loop short for any int.
    const int steps = std::clamp(decimals, 0, 400);
    double scale = 1;
    for (int i = 0; i < steps; ++i) {
        scale *= 10;
    }
    // nearbyint in the default rounding mode sends an exact half to the even neighbour.
    const double scaled = value * scale;
    return std::isfinite(scaled) ? std::nearbyint(scaled) / scale : value;
}

namespace {

// Appends the digits grouped by threes from the right.
void appendGrouped(std::string& text, std::string_view digits, const std::string& separator) {
    const std::size_t firstGroup = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    text.append(digits.substr(0, firstGroup));
    for (std::size_t pos = firstGroup; pos < digits.size(); pos += 3) {
        text.append(separator);
        text.append(digits.substr(pos, 3));
    }
}

}  // namespace

double roundHalfAwayFromZero(double value) {
    const double whole = std::trunc(value);
    // value − whole is exact, so no sum rounds a figure just below a half up past it.
    if (std::fabs(value - whole) >= 0.5) {
        return whole + std::copysign(1.0, value);
    }
    return whole;  // keeps −0, infinities and NaN as they are
}

std::string formatAmount(double value, const NumberNotation& notation) {
    if (!std::isfinite(value)) {
        return {};
    }
    // The display rounds an exact half away from zero, unlike the calculation.
    const double rounded = roundHalfAwayFromZero(value);
    if (rounded == 0) {
        return "000";  // also for -0.4: never "-000"
    }

    // The exact digits of the whole number, never an exponent.
    const std::string digits = fixedText(std::fabs(rounded), 0);
    std::string_view digitText = digits;
    std::string padded;
    if (digitText.size() < 3) {
        padded.assign(3 - digitText.size(), '0');
        padded.append(digitText);
        digitText = padded;
    }

    std::string text;
    const std::size_t groups = (digitText.size() + 2) / 3;
    text.reserve(1 + digitText.size() + (groups - 1) * notation.groupSeparator.size());
    if (rounded < 0) {
        text.push_back('-');
    }
    appendGrouped(text, digitText, notation.groupSeparator);
    return text;
}

std::string formatFigure(double value, int decimals, const NumberNotation& notation) {
    if (!std::isfinite(value)) {
        return {};
    }
    decimals = std::clamp(decimals, 0, 6);
    const double rounded = roundHalfEven(value, decimals);

    const std::string digits = fixedText(std::fabs(rounded), decimals);
    const std::string_view digitText = digits;
    std::string_view whole = digitText;
    std::string_view fraction;
    if (const std::size_t point = digitText.find('.'); point != std::string_view::npos) {
        whole = digitText.substr(0, point);
        fraction = digitText.substr(point + 1);
        while (!fraction.empty() && fraction.back() == '0') {
            fraction.remove_suffix(1);
        }
    }

    std::string text;
    if (rounded < 0 && (whole != "0" || !fraction.empty())) {
        text.push_back('-');  // never "-0"
    }
    appendGrouped(text, whole, notation.groupSeparator);
    if (!fraction.empty()) {
        text.append(notation.decimalSeparator);
        text.append(fraction);
    }
    return text;
}

}  // namespace calc
