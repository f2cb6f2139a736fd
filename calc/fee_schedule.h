#pragma once

#include <span>

namespace calc {

/// One band of the judicial appraisal fee schedule, usable in both directions.
/// Forward: a base in (lowerBase, upperBase] costs rate × base + offset, or flatFee.
/// Inverse: a fee in (lowerFee, upperFee] comes from the base (fee − offset) ÷ rate, or flatBase.
struct FeeBand {
    int number;        ///< 1 to 7, as the band is quoted to users
    double lowerBase;  ///< exclusive, yuan; -infinity for the first band
    double upperBase;  ///< inclusive, yuan; +infinity for the last band
    double lowerFee;   ///< exclusive, yuan: the fee at lowerBase
    double upperFee;   ///< inclusive, yuan: the fee at upperBase
    bool isFlat;       ///< true for the bands that charge a flat amount (bands 1 and 2)
    double flatFee;    ///< yuan, the fee of a flat band (0 and the 500 minimum fee)
    double flatBase;   ///< yuan, the base the inverse answers for a flat band (0 and 1)
    double rate;       ///< fee per yuan of base; 0 for a flat band
    double offset;     ///< yuan added after rate × base
};

/// The seven bands, in the order in which they are tested.
std::span<const FeeBand> feeBands();

/// The band whose (lowerBase, upperBase] holds the base; the last band for NaN.
const FeeBand& bandForBase(double base);

/// The band whose (lowerFee, upperFee] holds the fee; the last band for NaN.
const FeeBand& bandForFee(double fee);

/// Standard fee in yuan for a fee base in yuan: rate × base, then + offset. Not rounded.
/// 0 for bases of 0 and below; NaN stays NaN.
double scheduleFee(double base);

/// Fee base in yuan for a standard fee in yuan: (fee − offset) ÷ rate. Not rounded.
/// 0 for fees of 0 and below, 1 for every fee up to the 500 minimum; NaN stays NaN.
double scheduleBase(double fee);

}  // namespace calc
