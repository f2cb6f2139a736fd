#pragma once

// Every text the user sees, exactly as the window shows it. UTF-16 literals, so that building a
// QString from one needs no decoding.

#include <QStringView>

#include <array>

#ifndef VELQOR_HELP_HOST
#error "VELQOR_HELP_HOST (the host of the usage page) is set by window/CMakeLists.txt"
#endif

namespace velqor::texts {

/// The application's title: the help box's caption.
inline constexpr QStringView appTitle = u"Velqor";

/// The window's caption; the dash is U+2014.
inline constexpr QStringView windowCaption = u"Velqor—司法评估费计算器";

// The three amounts, as the buttons name them and a screen reader names their boxes.
inline constexpr QStringView base = u"计费基数";
inline constexpr QStringView fee = u"司法评估费";
inline constexpr QStringView gain = u"到手金额";

// The two percentage fields, named for a screen reader, and the labels in front of them.
inline constexpr QStringView markup = u"加成";
inline constexpr QStringView share = u"分成比例";
inline constexpr QStringView markupLabel = u"加成：";
inline constexpr QStringView shareLabel = u"分成比例：";
inline constexpr QStringView percentSign = u"%";

/// What an amount box shows before anything is known.
inline constexpr QStringView zero = u"0";

/// The markup field's list and its text at start-up.
inline constexpr std::array<QStringView, 3> markupItems{u"200", u"150", u"100"};
inline constexpr QStringView markupAtStart = u"100";

/// The share field's list and its text at start-up.
inline constexpr std::array<QStringView, 4> shareItems{u"5", u"10", u"30", u"90"};
inline constexpr QStringView shareAtStart = u"10";

// Label2's note naming the known amount, one per mode.
inline constexpr QStringView noteFromBase = u"注：已知计费基数，求其他两项。";
inline constexpr QStringView noteFromFee = u"注：已知评估费，求其他两项。";
inline constexpr QStringView noteFromGain = u"注：已知到手金额，求其他两项。";

// The menu bar.
inline constexpr QStringView fileMenu = u"文件";
inline constexpr QStringView quitItem = u"退出";
inline constexpr QStringView helpMenu = u"帮助";
inline constexpr QStringView helpItem = u"帮助";

/// The help box's text: where the usage instructions are. The program never opens it.
inline constexpr QStringView helpText = u"使用方法详见 https://" VELQOR_HELP_HOST u"/index02.html";

// Tooltips that say why the other two boxes are empty, shown on the field to blame.
inline constexpr QStringView notANumber = u"请输入数字";
inline constexpr QStringView markupIsZero = u"加成不能为 0";
inline constexpr QStringView shareIsZero = u"分成比例不能为 0";
inline constexpr QStringView amountOutOfRange = u"金额超出范围";
inline constexpr QStringView markupOutOfRange = u"加成超出范围";
inline constexpr QStringView shareOutOfRange = u"分成比例超出范围";

// The working of the last recalculation, shown over the amount boxes, one step a line. Every %n
// of a line is filled in one pass, so a figure holding "%" is never read as a place holder.

/// The band applied: its number, its bounds, and the fee or the base it gives.
inline constexpr QStringView bandStep = u"第 %1 档（%2）：%3";
/// A band's bounds by the fee base, then by the standard fee, for a run backwards.
inline constexpr QStringView bandBoundsBackwards = u"%1；标准收费 %2";
// The four kinds of bounds: the first band, the second (above 0), the middle ones, the last.
inline constexpr QStringView boundsAtOrBelow = u"%1及以下";
inline constexpr QStringView boundsBelow = u"%1以下";
inline constexpr QStringView boundsBetween = u"%1以上至 %2";
inline constexpr QStringView boundsAbove = u"%1以上";
// A bound in yuan, in 万 yuan and in 亿 yuan.
inline constexpr QStringView inYuan = u"%1 元";
inline constexpr QStringView inWanYuan = u"%1 万元";
inline constexpr QStringView inYiYuan = u"%1 亿元";
// What a flat band gives: nothing, a minimum fee, or backwards a fixed base.
inline constexpr QStringView noCharge = u"不收费";
inline constexpr QStringView minimumCharge = u"最低收费 %1 元";
inline constexpr QStringView baseTakenAs = u"计费基数按 %1 元计";
// The band's formula: forward base × rate (+ offset), backwards (fee − offset) ÷ rate.
inline constexpr QStringView timesPercent = u"%1 × %2%";
inline constexpr QStringView plus = u"%1 + %2";
inline constexpr QStringView dividedByPercent = u"%1 ÷ %2%";
inline constexpr QStringView minusInBrackets = u"(%1 − %2)";
// A formula and its result in yuan, exactly or rounded for the tooltip.
inline constexpr QStringView equalsYuan = u"%1 = %2 元";
inline constexpr QStringView aboutYuan = u"%1 ≈ %2 元";
// The markup and the share applied (or taken off): the percentage, then the formula.
inline constexpr QStringView markupStep = u"加成 %1%：%2";
inline constexpr QStringView shareStep = u"分成比例 %1%：%2";
/// The schedule's fee before the markup.
inline constexpr QStringView standardFee = u"标准收费";
// An amount as it stands, or rounded to whole yuan: from what to what.
inline constexpr QStringView amountStep = u"%1：%2 元";
inline constexpr QStringView roundedStep = u"%1取整到元：%2 → %3 元";
inline constexpr QStringView unchangedByRoundingStep = u"%1取整到元：%2 元";
/// An amount in capital numerals (人民币大写), after the steps.
inline constexpr QStringView capitalsLine = u"%1（大写）：%2";
/// In place of the capital numerals of 10^16 yuan or more, which they cannot name.
inline constexpr QStringView tooLargeForCapitals = u"金额过大，无法用大写书写";

// The amount boxes' context menu, and the text that 复制全部 (also Ctrl+Shift+C) copies.
inline constexpr QStringView copyItem = u"复制";
inline constexpr QStringView copyDigitsItem = u"复制数字";
inline constexpr QStringView copyAllItem = u"复制全部";
/// One line of 复制全部: the amount's caption, then the box's text as shown.
inline constexpr QStringView copyAllLine = u"%1：%2";

}  // namespace velqor::texts
