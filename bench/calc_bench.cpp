// How long one recalculation takes, from the texts on screen to the two texts written back,
// for a typical amount in every band; and the two conversions every recalculation ends and
// starts with.

#include "calc/amount_text.h"
#include "calc/calculator.h"
#include "calc/number_format.h"
#include "calc/percent_text.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

/// A typical amount per band, as typed in each box with the markup at 100 and the share at
/// 10: the base, its fee and the in-hand amount. Index 0 is band 1.
struct BandTexts {
    std::string_view base;
    std::string_view fee;
    std::string_view gain;
};

// Each in-hand amount is a tenth of its fee, as a share of 10 gives: 39500 goes with 3950. A row's
// three texts must agree with each other and with kMarkup and kShare, or the three solveFrom
// benchmarks would time different cases under the same band number.
constexpr std::array<BandTexts, 7> kBands{{
    {"-5", "0", "0"},
    {"50000", "300", "30"},
    {"600000", "3000", "300"},
    {"3000000", "10000", "1000"},
    {"20000000", "39500", "3950"},
    {"80000000", "87500", "8750"},
    {"200000000", "105500", "10550"},
}};

constexpr std::string_view kMarkup = "100";
constexpr std::string_view kShare = "10";

const BandTexts& bandOf(const benchmark::State& state) {
    // The benchmark argument is the band number, 1 to 7, and becomes index 0 to 6. The subscript
    // is not range-checked, so an argument of 0 would wrap round to a huge index.
    return kBands[static_cast<std::size_t>(state.range(0) - 1)];
}

void solveFromBase(benchmark::State& state) {
    const std::string_view text = bandOf(state).base;
    // Built once, outside the timed loop, so that its construction is not measured; every
    // iteration is handed the same object.
    calc::CalculatorState values;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::solveFromBase(values, text, kMarkup, kShare));
    }
}
// Registers one run per band, both ends included. The upper end has to follow the size of kBands
// when a row is added or removed.
BENCHMARK(solveFromBase)->ArgName("band")->DenseRange(1, 7);

void solveFromFee(benchmark::State& state) {
    const std::string_view text = bandOf(state).fee;
    calc::CalculatorState values;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::solveFromFee(values, text, kMarkup, kShare));
    }
}
BENCHMARK(solveFromFee)->ArgName("band")->DenseRange(1, 7);

void solveFromGain(benchmark::State& state) {
    const std::string_view text = bandOf(state).gain;
    calc::CalculatorState values;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::solveFromGain(values, text, kMarkup, kShare));
    }
}
BENCHMARK(solveFromGain)->ArgName("band")->DenseRange(1, 7);

void formatAmount(benchmark::State& state, double value) {
    for (auto _ : state) {
        // Makes the compiler assume that value may have changed, so it cannot work out the text
        // once and reuse it. The second call keeps the result from being dropped as unused.
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(calc::formatAmount(value));
    }
}
BENCHMARK_CAPTURE(formatAmount, zero, 0.0);
BENCHMARK_CAPTURE(formatAmount, gain, 1050.45);
BENCHMARK_CAPTURE(formatAmount, base, 200000000.0);
BENCHMARK_CAPTURE(formatAmount, huge, 1e20);

void parseAmountText(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(calc::parseAmountText(text));
    }
}
// The plain, grouped, fullwidth, exponent and hex texts all spell 3000000 (hexadecimal 2DC6C0), so
// their times compare notations rather than amounts.
BENCHMARK_CAPTURE(parseAmountText, plain, std::string_view("3000000"));
BENCHMARK_CAPTURE(parseAmountText, grouped, std::string_view("3,000,000"));
BENCHMARK_CAPTURE(parseAmountText, fullwidth, std::string_view("３００００００"));
BENCHMARK_CAPTURE(parseAmountText, exponent, std::string_view("3e6"));
BENCHMARK_CAPTURE(parseAmountText, hex, std::string_view("&H2DC6C0"));
BENCHMARK_CAPTURE(parseAmountText, units, std::string_view("1亿2千万"));
BENCHMARK_CAPTURE(parseAmountText, capitals, std::string_view("壹仟贰佰叁拾肆元伍角陆分"));
BENCHMARK_CAPTURE(parseAmountText, capitalsWithFigures,
                  std::string_view("人民币叁佰万元整（小写：¥3,000,000.00）"));
BENCHMARK_CAPTURE(parseAmountText, refused, std::string_view("3000000 10000"));

// A pasted text of about `characters` characters: one amount in capitals with its figures,
// amid the words of a document, half before it and half after.
std::string pastedText(std::size_t characters) {
    constexpr std::string_view amount = "人民币叁佰万元整（小写：¥3,000,000.00）";  // 28 characters
    constexpr std::string_view words = "委托评估的房地产市场价值为";                // 13 characters
    std::string before;
    std::string after;
    for (std::size_t count = 28; count < characters; count += 13) {
        (count / 13 % 2 == 0 ? before : after).append(words);
    }
    return before + std::string(amount) + after;
}

void parsePastedText(benchmark::State& state) {
    const std::string text = pastedText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::parseAmountText(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
// A sentence with its amount, and a whole document pasted by mistake.
BENCHMARK(parsePastedText)->ArgName("characters")->Arg(200)->Arg(100'000);

void parsePercentText(benchmark::State& state, std::string_view text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(calc::parsePercentText(text));
    }
}
BENCHMARK_CAPTURE(parsePercentText, item, std::string_view("150"));
BENCHMARK_CAPTURE(parsePercentText, typed, std::string_view(" 7.5 "));

}  // namespace
