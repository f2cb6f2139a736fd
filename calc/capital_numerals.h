#pragma once

#include <optional>
#include <string>

namespace calc {

/// An amount in yuan in Chinese financial capital numerals (人民币大写), UTF-8, to the 分:
/// 1,000,500 → 壹佰万零伍佰元整, 250.25 → 贰佰伍拾元贰角伍分, 1,000.05 → 壹仟元零伍分,
/// 0.5 → 伍角. Rounded to the 分 first, an exact half away from zero, from the double's exact
/// value; 整 only where there is no 角 and no 分; a negative amount is prefixed 负, one that
/// rounds to 0 is 零元整; no value for a non-finite amount or one of 10^16 yuan or more after
/// rounding. parseAmountText reads every text it writes back as the amount rounded to the 分.
std::optional<std::string> capitalNumerals(double yuan);

}  // namespace calc
