#include "calc/fee_schedule.h"

#include <array>
#include <limits>

namespace calc {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// One table for both directions: the fee bounds are the fees at the base bounds, which is what
// makes the schedule continuous and lets the inverse walk the same rows.
// clang-format off
constexpr std::array<FeeBand, 7> kBands{{
//   no  lowerBase    upperBase    lowerFee    upperFee   isFlat flatFee flatBase rate    offset
    {1,  -kInfinity,  0,           -kInfinity, 0,         true,  0,      0,       0,      0},
    {2,  0,           100'000,     0,          500,       true,  500,    1,       0,      0},
    {3,  100'000,     1'000'000,   500,        5'000,     false, 0,      0,       0.005,  0},
    {4,  1'000'000,   10'000'000,  5'000,      27'500,    false, 0,      0,       0.0025, 2'500},
    {5,  10'000'000,  50'000'000,  27'500,     75'500,    false, 0,      0,       0.0012, 15'500},
    {6,  50'000'000,  100'000'000, 75'500,     95'500,    false, 0,      0,       0.0004, 55'500},
    {7,  100'000'000, kInfinity,   95'500,     kInfinity, false, 0,      0,       0.0001, 85'500},
}};
// clang-format on

}  // namespace

std::span<const FeeBand> feeBands() {
    return kBands;
}

const FeeBand& bandForBase(double base) {
    // Only the upper bounds are tested, in order: a NaN fails every test and lands in the last
    // band, where rate × NaN + offset keeps it NaN.
    for (const FeeBand& band : kBands) {
        if (base <= band.upperBase) {
            return band;
        }
    }
    return kBands.back();
}

const FeeBand& bandForFee(double fee) {
    for (const FeeBand& band : kBands) {
        if (fee <= band.upperFee) {
            return band;
        }
    }
    return kBands.back();
}

double scheduleFee(double base) {
    const FeeBand& band = bandForBase(base);
    if (band.isFlat) {
        return band.flatFee;
    }
    // Two roundings, product first and never fused: the callers round halves to even, and one
    // bit either way decides on which side of a half a fee such as 500.5 falls.
    const double proportional = band.rate * base;
    return proportional + band.offset;
}

double scheduleBase(double fee) {
    const FeeBand& band = bandForFee(fee);
    if (band.isFlat) {
        return band.flatBase;
    }
    // A true division: multiplying by 1 / rate would round differently.
    return (fee - band.offset) / band.rate;
}

}  // namespace calc
