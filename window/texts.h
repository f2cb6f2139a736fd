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

}  // namespace velqor::texts
