#pragma once

// What every fuzz target asserts about the core's texts and values. A broken promise aborts
// with a message, so libFuzzer saves the input that broke it.

#include "calc/amount_text.h"
#include "calc/calculator.h"
#include "calc/fee_schedule.h"
#include "calc/number_format.h"
#include "calc/percent_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace fuzz {

/// Aborts with the message and the offending text unless the condition holds.
inline void require(bool condition, const char* message, std::string_view text = {}) {
    if (condition) {
        return;
    }
    // An empty view may hold no pointer at all, which %.*s must not be given.
    std::fprintf(stderr, "broken promise: %s [%.*s]\n", message, static_cast<int>(text.size()),
                 text.empty() ? "" : text.data());
    std::abort();
}

/// True for the "#,000" display form: an optional '-', at least three digits grouped by
/// threes from the right with the separator, no leading zero beyond the three-digit minimum,
/// and never a minus before zero.
inline bool isDisplayText(std::string_view text, std::string_view separator = ",") {
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    std::string digits;
    bool firstGroup = true;
    while (true) {
        const std::size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
        const std::string_view group = text.substr(0, end);
        const bool sized = firstGroup ? !group.empty() && (separator.empty() || group.size() <= 3)
                                      : group.size() == 3;
        if (!sized || group.find_first_not_of("0123456789") != std::string_view::npos) {
            return false;
        }
        digits += group;
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + separator.size());
        firstGroup = false;
    }
    if (digits.size() < 3 || (digits.size() > 3 && digits.front() == '0')) {
        return false;
    }
    return !negative || digits.find_first_not_of('0') != std::string::npos;
}

/// True for well-formed UTF-8: no stray continuation byte, no overlong form, no surrogate.
inline bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned char low = 0x80;  // the range the second byte must fall in
        unsigned char high = 0xBF;
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

/// The code point of the well-formed UTF-8 sequence at `pos`, and moves `pos` past it. Only for
/// text that isValidUtf8 accepts.
inline char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
        value = (value << 6) | (static_cast<unsigned char>(text[pos + k]) & 0x3Fu);
    }
    pos += length;
    return value;
}

/// True for the characters the amount reader must pass over as if they were not there, wherever
/// they stand: the control characters other than tab and the line breaks, and the format
/// characters that show as nothing and leave the order of what is shown alone. Gaps (spaces,
/// tab, line breaks) and commas are not among them: between two digits they part two numbers
/// unless they group the digits by three.
inline bool isSkippedInAmount(char32_t c) {
    if (c < 0x20) {
        return c != '\t' && !(c >= 0x0A && c <= 0x0D);
    }
    return (c >= 0x7F && c <= 0x9F && c != 0x85) || c == 0xAD || c == 0x34F ||
           (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200E) ||
           (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF || (c >= 0xFE00 && c <= 0xFE0F);
}

/// One of each kind of character isSkippedInAmount accepts, as UTF-8, for inserting into texts.
inline constexpr std::string_view kSkippedInAmount[] = {
    "\u200B", "\u200E", "\u2060", "\u2064", "\uFEFF", "\u00AD",  "\u034F",
    "\u180E", "\uFE0F", "\x7F",   "\x01",   "\u0080", {"\0", 1},
};

/// One of each kind of character that can show the digits of a box in another order than they
/// are read: a text holding any of them is refused, wherever it stands.
inline constexpr std::string_view kReorderingInAmount[] = {
    "\u202A", "\u202B", "\u202C", "\u202D", "\u202E", "\u2066",
    "\u2067", "\u2068", "\u2069", "\u200F", "\u061C", "\u05D0",
};

/// True for a plain ASCII decimal that every reader must take whole: an optional sign, digits,
/// optionally a period and digits, optionally e or E, a sign and digits ("-12.5e+3").
inline bool isPlainDecimal(std::string_view text) {
    std::size_t i = 0;
    const auto digitsFrom = [&text, &i] {
        const std::size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
        }
        return i > start;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    if (!digitsFrom()) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        if (!digitsFrom()) {
            return false;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        if (!digitsFrom()) {
            return false;
        }
    }
    return i == text.size();
}

/// The nearest double to a plain decimal, or no value where it lies beyond the range of a
/// double (overflow or underflow), which the readers may treat in their own way.
inline std::optional<double> nearestDouble(std::string_view plainDecimal) {
    if (plainDecimal.starts_with('+')) {
        plainDecimal.remove_prefix(1);  // from_chars takes no plus sign
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(plainDecimal.data(), plainDecimal.data() + plainDecimal.size(), value);
    if (error != std::errc{} || end != plainDecimal.data() + plainDecimal.size()) {
        return std::nullopt;
    }
    return value;
}

/// The texts that show the largest exact integers plainly; beyond 2^53 a reader may differ
/// from the written digits by double rounding of its own.
inline constexpr double kExactIntegerLimit = 9007199254740992.0;

/// A few notations the window may pass besides the PRC one: dot grouping with a decimal comma,
/// the narrow no-break space, the apostrophe, and no grouping at all.
inline const calc::NumberNotation kOtherNotations[] = {
    {".", ","},
    {"\u202F", ","},
    {"'", "."},
    {"", "."},
};

/// Checks formatAmount for one finite value in every notation: the display pattern, the same
/// digits whatever the separator, and that both readers give back the shown integer.
inline void checkFormatted(double value) {
    require(std::isfinite(value), "checkFormatted needs a finite value");
    const std::string shown = calc::formatAmount(value);
    require(isDisplayText(shown), "formatAmount broke the display pattern", shown);

    std::string shownDigits = shown;
    std::erase(shownDigits, ',');
    for (const calc::NumberNotation& notation : kOtherNotations) {
        const std::string other = calc::formatAmount(value, notation);
        require(isDisplayText(other, notation.groupSeparator),
                "formatAmount broke the display pattern in another notation", other);
        std::string otherDigits;
        for (std::string_view rest = other; !rest.empty();) {
            if (!notation.groupSeparator.empty() && rest.starts_with(notation.groupSeparator)) {
                rest.remove_prefix(notation.groupSeparator.size());
            } else {
                otherDigits += rest.front();
                rest.remove_prefix(1);
            }
        }
        require(otherDigits == shownDigits, "the notation changed the digits shown", other);
    }

    // std::round takes an exact half away from zero, as the display does.
    const double whole = std::round(value);
    if (std::fabs(whole) <= kExactIntegerLimit) {
        const std::optional<double> percent = calc::parsePercentText(shown);
        require(percent.has_value() && *percent == whole,
                "parsePercentText did not read back the shown integer", shown);
        const calc::NumberNotation& dotted = kOtherNotations[0];
        const std::optional<double> dottedPercent =
            calc::parsePercentText(calc::formatAmount(value, dotted), dotted);
        require(dottedPercent.has_value() && *dottedPercent == whole,
                "parsePercentText did not read back the shown integer in dot grouping", shown);
        // The amount reader takes at most fifteen significant digits, never rounding more.
        auto significant = static_cast<std::int64_t>(std::fabs(whole));
        while (significant != 0 && significant % 10 == 0) {
            significant /= 10;
        }
        if (significant < 1'000'000'000'000'000) {
            require(calc::parseAmountText(shown) == whole,
                    "parseAmountText did not read back the shown integer", shown);
        } else {
            require(calc::parseAmountText(shown) == calc::AmountRefusal::TooManyDigits,
                    "parseAmountText took more than fifteen significant digits", shown);
        }
    }
}

/// A state whose every value is NaN, so that a value a solver forgot to write stands out.
inline calc::CalculatorState poisonedState() {
    const double nan = std::nan("");
    return {nan, nan, nan, nan, nan};
}

/// Checks the state after a recalculation that gave texts: every value written and finite,
/// and the markup and share exactly the fields' figures ÷ 100.
inline void checkSolvedState(const calc::CalculatorState& state, std::string_view markupText,
                             std::string_view shareText) {
    require(std::isfinite(state.base) && std::isfinite(state.fee) && std::isfinite(state.gain) &&
                std::isfinite(state.share) && std::isfinite(state.markup),
            "a solved state holds a value that is not finite or was not written");
    const std::optional<double> markup = calc::parsePercentText(markupText);
    const std::optional<double> share = calc::parsePercentText(shareText);
    require(markup && state.markup == *markup / 100, "markup is not the field's figure ÷ 100",
            markupText);
    require(share && state.share == *share / 100, "share is not the share field ÷ 100", shareText);
}

/// Which percentage fields a solver divides by. The solvers that divide are the reverse ones,
/// which also take the inverse schedule.
enum class Divisors { None, Markup, MarkupAndShare };

/// Checks a refusal against what the readers say of the inputs: an amount text the reader
/// refuses is the reason given, with the reader's own refusal; a field blamed for holding no
/// number holds none, a field blamed for a division by zero is one the solver divides by and
/// reads as zero, and with a finite known amount the first field without a number is blamed.
/// Out of range, the amount is blamed only when it reads as ±infinity or, in a reverse run,
/// its own base is beyond a double; a percentage field only when it holds a number and either
/// that number is ±infinity or the amount is finite.
inline void checkNoResult(const calc::NoResult& noResult, const calc::AmountRead& read,
                          std::string_view markupText, std::string_view shareText,
                          Divisors divisors) {
    // A refused amount is the first thing a solver meets, and the one reason given.
    if (read.refusal) {
        require(noResult == calc::NoResult{calc::NoResultReason::AmountRefused,
                                           calc::Culprit::Amount, read.refusal},
                "a refused amount was not the reason given");
        return;
    }
    require(noResult.reason != calc::NoResultReason::AmountRefused,
            "an amount that was read blamed as refused");
    const double amount = read.value;
    const std::optional<double> markup = calc::parsePercentText(markupText);
    const std::optional<double> share = calc::parsePercentText(shareText);
    switch (noResult.reason) {
        case calc::NoResultReason::NotANumber:
            require(noResult.culprit != calc::Culprit::Amount, "an amount blamed as no number");
            require(noResult.culprit == calc::Culprit::Markup ? !markup : !share,
                    "a field that holds a number blamed as holding none");
            break;
        case calc::NoResultReason::DivisionByZero:
            require((noResult.culprit == calc::Culprit::Markup && divisors != Divisors::None) ||
                        (noResult.culprit == calc::Culprit::Share &&
                         divisors == Divisors::MarkupAndShare),
                    "division by zero blamed on a field that divides nothing");
            // The figure ÷ 100 is what divides, and a tiny figure's hundredth may be zero.
            require(noResult.culprit == calc::Culprit::Markup ? markup && *markup / 100 == 0
                                                              : share && *share / 100 == 0,
                    "division by zero blamed on a field that is not zero");
            break;
        case calc::NoResultReason::OutOfRange:
            if (noResult.culprit == calc::Culprit::Amount) {
                require(!std::isfinite(amount) || (divisors != Divisors::None &&
                                                   !std::isfinite(calc::scheduleBase(amount))),
                        "an amount in range, with its base in range, blamed as out of range");
            } else {
                const std::optional<double>& blamed =
                    noResult.culprit == calc::Culprit::Markup ? markup : share;
                require(blamed.has_value() && (!std::isfinite(*blamed) || std::isfinite(amount)),
                        "a percentage blamed as out of range for an amount beyond a double");
            }
            break;
        case calc::NoResultReason::AmountRefused:
            break;
        default:
            require(false, "a reason outside the enumeration");
    }
    if (!std::isfinite(amount)) {
        require(noResult == calc::NoResult{calc::NoResultReason::OutOfRange, calc::Culprit::Amount},
                "an amount beyond a double was not the reason given");
    } else {
        if (!markup) {
            require(
                noResult == calc::NoResult{calc::NoResultReason::NotANumber, calc::Culprit::Markup},
                "a markup without a number was not the reason given", markupText);
        } else if (std::isfinite(*markup) && !share) {
            require(
                noResult == calc::NoResult{calc::NoResultReason::NotANumber, calc::Culprit::Share},
                "a share without a number was not the reason given", shareText);
        }
    }
}

/// Checks who an overflow is blamed on by running the solver again with percentages at 100,
/// the figure that multiplies and divides by 1: a percentage field blamed for taking a finite
/// figure beyond a double is not blamed again at 100, and an amount in range blamed for its own
/// base stays blamed with both fields at 100. `solve` takes (state, amount, markup, share).
template <typename Solve>
void checkOverflowBlame(Solve solve, const calc::NoResult& noResult, std::string_view amountText,
                        std::string_view markupText, std::string_view shareText) {
    if (noResult.reason != calc::NoResultReason::OutOfRange) {
        return;
    }
    const auto rerun = [&solve](std::string_view amount, std::string_view markup,
                                std::string_view share) -> std::optional<calc::NoResult> {
        calc::CalculatorState state;
        const auto solved = solve(state, amount, markup, share);
        if (const auto* missing = std::get_if<calc::NoResult>(&solved)) {
            return *missing;
        }
        return std::nullopt;
    };
    switch (noResult.culprit) {
        case calc::Culprit::Amount:
            if (const calc::AmountRead read = calc::parseAmountText(amountText);
                read.refusal || std::isfinite(read.value)) {
                require(rerun(amountText, "100", "100") == noResult,
                        "an amount blamed for its base was not blamed with percentages at 100",
                        amountText);
            }
            break;
        case calc::Culprit::Markup:
            if (const auto figure = calc::parsePercentText(markupText);
                figure && std::isfinite(*figure)) {
                require(rerun(amountText, "100", shareText) != noResult,
                        "a markup blamed for an overflow was blamed again at 100", markupText);
            }
            break;
        case calc::Culprit::Share:
            if (const auto figure = calc::parsePercentText(shareText);
                figure && std::isfinite(*figure)) {
                require(rerun(amountText, markupText, "100") != noResult,
                        "a share blamed for an overflow was blamed again at 100", shareText);
            }
            break;
    }
}

/// Splits the fuzz input into the three texts a solver reads: the known amount, the markup
/// and the share, separated by line feeds. The share takes the rest, line feeds included.
struct SolverInput {
    std::string_view amount;
    std::string_view markup;
    std::string_view share;
};

inline SolverInput splitSolverInput(std::string_view data) {
    SolverInput input;
    std::string_view* const fields[] = {&input.amount, &input.markup};
    for (std::string_view* field : fields) {
        const std::size_t end = data.find('\n');
        *field = data.substr(0, end);
        data = end == std::string_view::npos ? std::string_view{} : data.substr(end + 1);
    }
    input.share = data;
    return input;
}

}  // namespace fuzz
