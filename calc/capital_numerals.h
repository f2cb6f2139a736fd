#pragma once

#include <optional>
#include <string>

namespace calc {

/// An amount in yuan in Chinese financial capital numerals (人民币大写), UTF-8, e.g.
/// 1,000,500 → 壹佰万零伍佰元整: rounded to whole yuan first, an exact half away from zero,
/// so it names the figure formatAmount shows; a negative amount is prefixed 负, one that rounds
/// to 0 is 零元整; no value for a non-finite amount or one of 10^16 yuan or more after rounding.
std::optional<std::string> capitalNumerals(double yuan);

}  // namespace calc
