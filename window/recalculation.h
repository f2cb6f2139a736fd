#pragma once

// The window's edge to the calculation: the one place where QString meets the core's UTF-8.

#include "calc/calculator.h"
#include "calc/working.h"

#include <QString>

#include <optional>
#include <variant>

namespace velqor {

/// Which amount is known: FromBase (Text1), FromFee (Text2) or FromGain (Text3), the same
/// three directions the core explains its working in. The window keeps no variable of it: the
/// known box is the one whose background is highlightColour().
using InputMode = calc::Direction;

/// The two texts a recalculation writes, in the order it writes them:
/// FromBase → Text2, Text3; FromFee → Text1, Text3; FromGain → Text2, Text1.
struct OutputTexts {
    QString first;
    QString second;
};

/// Either the two texts or why there are none.
using Recalculation = std::variant<OutputTexts, calc::NoResult>;

/// Runs the mode's solver on the texts of the known box, Combo2 and Combo3 as they stand.
Recalculation recalculateFrom(InputMode mode, calc::CalculatorState& state, const QString& known,
                              const QString& markup, const QString& share,
                              const calc::NumberNotation& notation);

/// The system locale's digit-grouping separator and decimal point, for the core.
calc::NumberNotation systemNotation();

/// An amount in yuan in the display format "#,000" (calc::formatAmount): whole yuan, an exact
/// half away from zero, at least three digits. Empty for infinity and NaN.
QString displayAmount(double yuan, const calc::NumberNotation& notation);

/// A figure that need not be whole, as the working quotes it (calc::formatFigure): rounded half
/// to even to at most `decimals` places (0 to 6), trailing zeros dropped, grouped by threes;
/// never an exponent, "0" rather than "-0". Empty for infinity and NaN.
QString figureText(double value, int decimals, const calc::NumberNotation& notation);

/// An amount in yuan in Chinese capital numerals (calc::capitalNumerals): whole yuan, an exact
/// half away from zero; none for a non-finite amount or one of 10^16 yuan or more.
std::optional<QString> capitalAmount(double yuan);

}  // namespace velqor
