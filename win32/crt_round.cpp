// A correct round() for MinGW-w64 builds. The C runtime of Debian 12's MinGW-w64 (10.0)
// rounds as floor(x + 0.5), and 0.49999999999999994 + 0.5 is exactly 1 in double precision,
// so the largest double below a half came out as 1 and the display format showed "001" where
// the box means "000". Linked ahead of the C runtime into everything that uses the core.

extern "C" double round(double value) {
    // value - whole is exact for every double, so no sum can round up past the half.
    const double whole = __builtin_trunc(value);
    if (__builtin_fabs(value - whole) >= 0.5) {
        return whole + __builtin_copysign(1.0, value);
    }
    return whole;  // keeps -0, infinities and NaN as they are
}
