#pragma once

// Every text the user sees, exactly as the windows show it, in UTF-8.

#include <string_view>

#include <array>

#ifndef VELQOR_HELP_HOST
#error "VELQOR_HELP_HOST (the host of the usage page) is set by form/CMakeLists.txt"
#endif

namespace form::texts {

/// The application's title: the help box's caption.
inline constexpr std::string_view appTitle = "Velqor";

/// The window's caption; the dash is U+2014.
inline constexpr std::string_view windowCaption = "Velqor—司法评估费计算器";

// The three amounts, as the buttons name them and a screen reader names their boxes.
inline constexpr std::string_view base = "计费基数";
inline constexpr std::string_view fee = "司法评估费";
inline constexpr std::string_view gain = "到手金额";

// The two percentage fields, named for a screen reader, and the labels in front of them.
inline constexpr std::string_view markup = "加成";
inline constexpr std::string_view share = "分成比例";
inline constexpr std::string_view markupLabel = "加成：";
inline constexpr std::string_view shareLabel = "分成比例：";
inline constexpr std::string_view percentSign = "%";
/// What a screen reader adds to a percentage field's name: that its number is a percentage.
inline constexpr std::string_view percentUnit = "百分比";

/// What an amount box shows before anything is known.
inline constexpr std::string_view zero = "0";

/// The markup field's list and its text at start-up.
inline constexpr std::array<std::string_view, 3> markupItems{"200", "150", "100"};
inline constexpr std::string_view markupAtStart = "100";

/// The share field's list and its text at start-up.
inline constexpr std::array<std::string_view, 4> shareItems{"5", "10", "30", "90"};
inline constexpr std::string_view shareAtStart = "10";

// Label2's note naming the known amount, one per mode.
inline constexpr std::string_view noteFromBase = "注：已知计费基数，求其他两项。";
inline constexpr std::string_view noteFromFee = "注：已知评估费，求其他两项。";
inline constexpr std::string_view noteFromGain = "注：已知到手金额，求其他两项。";

// The menu bar.
inline constexpr std::string_view fileMenu = "文件";
inline constexpr std::string_view quitItem = "退出";
inline constexpr std::string_view statementItem = "计算单…";
inline constexpr std::string_view helpMenu = "帮助";
inline constexpr std::string_view helpItem = "帮助";

/// The help box's button, in a page, which has no toolkit to give it one.
inline constexpr std::string_view okButton = "确定";
/// The help box's text: where the usage instructions are. The program never opens it.
inline constexpr std::string_view helpText =
    "使用方法详见 https://" VELQOR_HELP_HOST "/index02.html";

// Tooltips that say why the other two boxes are empty, shown on the field to blame.
inline constexpr std::string_view notANumber = "请输入数字";
inline constexpr std::string_view markupIsZero = "加成不能为 0";
inline constexpr std::string_view shareIsZero = "分成比例不能为 0";
inline constexpr std::string_view amountOutOfRange = "金额超出范围";
inline constexpr std::string_view markupOutOfRange = "加成超出范围";
inline constexpr std::string_view shareOutOfRange = "分成比例超出范围";
// Why the known amount's text is not read, and how to write it instead.
inline constexpr std::string_view amountReordered = "金额中含有改变显示顺序的字符";
inline constexpr std::string_view severalAmounts = "请只输入一个金额";
inline constexpr std::string_view bareFigureAfterUnit =
    "金额写法有歧义，请写明单位或补“零”，如 10万5千、10万零5";
inline constexpr std::string_view unitsOutOfOrder = "金额单位应从大到小，如 1亿2千万";
inline constexpr std::string_view unitWithoutFigure = "金额单位前缺少数字，如 1万";
inline constexpr std::string_view capitalsDisagree = "金额大写与小写不一致";
inline constexpr std::string_view notRenminbi = "不是人民币金额";
inline constexpr std::string_view bracketedAmount = "括号中的金额可能是负数，请去掉括号或写明负号";
inline constexpr std::string_view letterInFigures = "金额数字中夹有字母，如把 0 写成了 O";
inline constexpr std::string_view unitApart = "金额单位应紧跟数字，如 123.45万元";
inline constexpr std::string_view straySign = "正负号应紧接金额，如 -5";
/// %1 the most characters the box reads, grouped.
inline constexpr std::string_view amountTextTooLong = "文字过长（超过 %1 个字符），未读取金额";
inline constexpr std::string_view notExact = "「%1」：不是确切金额";
inline constexpr std::string_view rateNotAmount = "这是单价，不是金额";
inline constexpr std::string_view percentNotAmount = "这是百分比，不是金额";
inline constexpr std::string_view namedNotRenminbi = "「%1」：不是人民币金额";
inline constexpr std::string_view unitUnclear = "「%1」：单位不明";
inline constexpr std::string_view otherDigits = "数字字符不是常用数字";
inline constexpr std::string_view notAnAmount = "这不是金额";
inline constexpr std::string_view estimateNotExact = "这是约数，不是确切金额";
inline constexpr std::string_view tooManyDigits = "位数过多，不像金额";
inline constexpr std::string_view noAmountRead = "没有读到金额";
inline constexpr std::string_view commasNotByThree = "逗号应每三位分一组，如 10,000";
inline constexpr std::string_view commaAsDecimalMark =
    "小数点应写作“.”，逗号只用于每三位分组，如 1,234,567.89";
/// The known box's tip when words around its amount were skipped: the amount as read, in yuan.
inline constexpr std::string_view readAs = "读作 %1 元";

// The working of the last recalculation, shown over the amount boxes, one step a line. Every %n
// of a line is filled in one pass, so a figure holding "%" is never read as a place holder.

/// The band applied: its number, its bounds, and the fee or the base it gives.
inline constexpr std::string_view bandStep = "第 %1 档（%2）：%3";
/// A band's bounds by the fee base, then by the standard fee, for a run backwards.
inline constexpr std::string_view bandBoundsBackwards = "%1；标准收费 %2";
// The four kinds of bounds: the first band, the second (above 0), the middle ones, the last.
inline constexpr std::string_view boundsAtOrBelow = "%1及以下";
inline constexpr std::string_view boundsBelow = "%1以下";
inline constexpr std::string_view boundsBetween = "%1以上至 %2";
inline constexpr std::string_view boundsAbove = "%1以上";
// A bound in yuan, in 万 yuan and in 亿 yuan.
inline constexpr std::string_view inYuan = "%1 元";
inline constexpr std::string_view inWanYuan = "%1 万元";
inline constexpr std::string_view inYiYuan = "%1 亿元";
// What a flat band gives: nothing, a minimum fee, or backwards a fixed base.
inline constexpr std::string_view noCharge = "不收费";
inline constexpr std::string_view minimumCharge = "最低收费 %1 元";
inline constexpr std::string_view baseTakenAs = "计费基数按 %1 元计";
// The band's formula: forward base × rate (+ offset), backwards (fee − offset) ÷ rate.
inline constexpr std::string_view timesPercent = "%1 × %2%";
inline constexpr std::string_view plus = "%1 + %2";
inline constexpr std::string_view dividedByPercent = "%1 ÷ %2%";
inline constexpr std::string_view minusInBrackets = "(%1 − %2)";
// A formula and its result in yuan, exactly or rounded for the tooltip.
inline constexpr std::string_view equalsYuan = "%1 = %2 元";
inline constexpr std::string_view aboutYuan = "%1 ≈ %2 元";
// The markup and the share applied (or taken off): the percentage, then the formula.
inline constexpr std::string_view markupStep = "加成 %1%：%2";
inline constexpr std::string_view shareStep = "分成比例 %1%：%2";
/// The schedule's fee before the markup.
inline constexpr std::string_view standardFee = "标准收费";
// An amount as it stands, or rounded to whole yuan: from what to what.
inline constexpr std::string_view amountStep = "%1：%2 元";
inline constexpr std::string_view roundedStep = "%1取整到元：%2 → %3 元";
inline constexpr std::string_view unchangedByRoundingStep = "%1取整到元：%2 元";
/// An amount in capital numerals (人民币大写), after the steps.
inline constexpr std::string_view capitalsLine = "%1（大写）：%2";
/// Capital numerals of an amount with decimals finer than 分, which they name to the 分.
inline constexpr std::string_view aboutCapitals = "约%1";
/// An amount beyond 2^53 yuan, which a double holds only to the nearest of its steps.
inline constexpr std::string_view aboutAmount = "约 %1";
/// In place of the capital numerals of 10^16 yuan or more, which they cannot name.
inline constexpr std::string_view tooLargeForCapitals = "金额过大，无法用大写书写";

// What a screen reader is told beyond the controls' names and texts.
// A mode button: whether its amount is the known one.
inline constexpr std::string_view knownMode = "已知";
inline constexpr std::string_view unknownMode = "未知";
/// The known box while it holds no figure yet, right after its button was pressed.
inline constexpr std::string_view knownAmount = "已知%1";
/// One amount worked out by a recalculation: its caption, then its figure as shown.
inline constexpr std::string_view announcedAmount = "%1 %2 元";
/// Between the two amounts of one announcement.
inline constexpr std::string_view announcementSeparator = "，";

// The amount boxes' context menu, and the text that 复制全部 (also Ctrl+Shift+C) copies. The
// known box has the toolkit's own 复制 for its selection instead of copyItem.
inline constexpr std::string_view copyItem = "复制";
inline constexpr std::string_view copyDigitsItem = "复制数字";
inline constexpr std::string_view copyAllItem = "复制全部";
/// Said by the boxes and to a screen reader when a copy finds no result to copy.
inline constexpr std::string_view nothingToCopy = "没有可复制的结果";
/// One line of 复制全部: the amount's caption, then the amount in yuan.
inline constexpr std::string_view copyAllLine = "%1：%2 元";

// The fee statement (计算单): its dialog, and the page that the dialog previews, prints, saves
// as PDF and copies. Each line of the page is one of these patterns filled in.
/// The statement item's tip while there is no result to put on a statement.
inline constexpr std::string_view statementNeedsResult = "计算出结果后才能生成计算单";
inline constexpr std::string_view statementTitle = "司法评估费计算单";
/// The dialog's caption.
inline constexpr std::string_view statementCaption = "计算单";
// What the user types, as the dialog labels the fields and the page heads their lines.
inline constexpr std::string_view caseNumberField = "编号/案号";
inline constexpr std::string_view clientField = "委托人";
inline constexpr std::string_view agencyField = "评估（鉴定）机构";
inline constexpr std::string_view matterField = "委托事项";
inline constexpr std::string_view basisField = "收费依据";
inline constexpr std::string_view remarksField = "备注";
inline constexpr std::string_view dateField = "日期";
inline constexpr std::string_view signatureField = "经办人（签字）";
inline constexpr std::string_view sealField = "机构（盖章）";
/// A line of the page: its heading, then what was typed, or blankToFill for a pen.
inline constexpr std::string_view fieldLine = "%1：%2";
inline constexpr std::string_view blankToFill = "____________________";
/// Today as the date field starts: year, month and day without leading zeros.
inline constexpr std::string_view dateText = "%1年%2月%3日";
// The four parts of the page.
inline constexpr std::string_view basisHeading = "一、收费标准";
inline constexpr std::string_view inputsHeading = "二、已知条件";
inline constexpr std::string_view workingHeading = "三、计算过程";
inline constexpr std::string_view amountsHeading = "四、计算结果";
inline constexpr std::string_view methodLine = "计费方法：差额定率累进";
// The schedule's table: its column heads, then what a flat band charges and a band's rate.
inline constexpr std::string_view bandColumn = "档次";
inline constexpr std::string_view rangeColumn = "计费额度";
inline constexpr std::string_view rateColumn = "费率";
inline constexpr std::string_view usedColumn = "本次适用";
inline constexpr std::string_view bandName = "第 %1 档";
inline constexpr std::string_view ratePercent = "%1%";
/// The mark of the band this calculation used.
inline constexpr std::string_view bandUsed = "√";
// The inputs: which amount was known and its value as read, the two percentages.
inline constexpr std::string_view knownLine = "已知金额：%1 %2 元";
inline constexpr std::string_view markupLine = "加成：%1%";
inline constexpr std::string_view shareLine = "分成比例：%1%";
/// An amount in words and in figures, as a fee notice states it.
inline constexpr std::string_view amountLine = "%1：人民币%2（小写：¥%3元）";
/// An amount too large for capital numerals: the note in their place.
inline constexpr std::string_view amountLineNoCapitals = "%1：%2（小写：¥%3元）";
/// The foot of each page of the statement: its number and how many there are.
inline constexpr std::string_view pageNumber = "第 %1 页 共 %2 页";
/// The footnote: the program and its version.
inline constexpr std::string_view statementFootnote = "本计算单由 Velqor %1 生成";
// The dialog's buttons and the PDF file dialog.
inline constexpr std::string_view printButton = "打印…";
inline constexpr std::string_view exportPdfButton = "导出 PDF…";
inline constexpr std::string_view copyButton = "复制";
inline constexpr std::string_view closeButton = "关闭";
inline constexpr std::string_view previewName = "计算单预览";
inline constexpr std::string_view exportPdfCaption = "导出 PDF";
inline constexpr std::string_view pdfFilter = "PDF 文件 (*.pdf)";
inline constexpr std::string_view pdfFileName = "计算单.pdf";
/// The PDF could not be written: the file's name, then the reason the system gave.
inline constexpr std::string_view pdfNotWritten = "无法写入 PDF 文件 %1：%2";
/// The common reasons a file cannot be written; any other is the system's own text.
inline constexpr std::string_view fileReadOnly = "该磁盘或文件夹是只读的";
inline constexpr std::string_view fileNoRoom = "磁盘空间不足";
inline constexpr std::string_view fileNoPermission = "没有在此位置写入文件的权限";
inline constexpr std::string_view fileNoFolder = "文件夹不存在";
/// Asked before a file that is there is replaced, with its name; 否 is the default.
inline constexpr std::string_view replaceFileQuestion = "%1 已存在。\n要替换它吗？";
/// The file dialog itself failed (its error code, in hexadecimal): nothing was chosen.
inline constexpr std::string_view fileDialogFailed =
    "无法打开保存文件的对话框（错误代码 0x%1），未写入任何文件";
/// A PDF written while the dialog went on: the file's name.
inline constexpr std::string_view pdfWritten = "已导出 PDF 文件 %1";
/// 打印 or 导出 PDF while a PDF is still being written: its name.
inline constexpr std::string_view pdfStillWriting = "正在写入 PDF 文件 %1，请稍候";
/// In a browser page, by 导出 PDF…: the statement goes to the browser's print, which saves it.
inline constexpr std::string_view pdfThroughPrint =
    "导出 PDF 使用浏览器的打印：在打印对话框中选择“另存为 PDF”";
/// Where the system has no PDF printer to print the statement to.
inline constexpr std::string_view noPdfPrinter =
    "未找到系统的 PDF 打印机（Microsoft Print to PDF）：请用“打印…”选择能存为 PDF 的打印机";
/// A label or a button's text and the letter that Alt reaches it by: "复制(&C)" shows as
/// 复制(C).
inline constexpr std::string_view mnemonic = "%1(&%2)";
/// After a field's label in the statement dialog.
inline constexpr std::string_view labelColon = "：";
/// A statement field holding a character that can show its text in another order than typed:
/// the field's label, then why 打印, 导出 PDF and 复制 wait for it to be mended.
inline constexpr std::string_view fieldReordered =
    "%1中含有改变显示顺序的字符，删除后才能打印、导出 PDF 或复制";
/// The printer could not take the page.
inline constexpr std::string_view printFailed = "打印失败：打印机无法接收此页";
/// Why nothing could be printed: the printing module is missing.
inline constexpr std::string_view printUnavailable = "无法打印：未找到打印模块 %1";
// The history of the calculations since the window opened, its window and its menu items.
inline constexpr std::string_view historyItem = "历史记录…";
inline constexpr std::string_view stayOnTopItem = "总在最前";
/// The history window's caption.
inline constexpr std::string_view historyCaption = "历史记录";
// The history table's column titles, left to right; the three amounts' are base, fee and gain.
inline constexpr std::string_view timeColumn = "时间";
inline constexpr std::string_view knownColumn = "已知";
// The history window's buttons: copy the selected rows, copy all of them, empty the history.
inline constexpr std::string_view copyRowsButton = "复制";
inline constexpr std::string_view copyAllRowsButton = "复制全部";
inline constexpr std::string_view clearHistoryButton = "清除";
/// What 清除 asks before it empties the history, and its answers; 否 is the default.
inline constexpr std::string_view clearHistoryQuestion = "清除全部历史记录？";
inline constexpr std::string_view yesAnswer = "是";
inline constexpr std::string_view noAnswer = "否";
/// A percentage in a cell of the history.
inline constexpr std::string_view percentCell = "%1%";
/// What a screen reader says for one row: the time, the known amount's caption, the three
/// amounts by caption, the markup and the share.
inline constexpr std::string_view spokenRow = "%1，已知%2：%3 %4 元，%5 %6 元，%7 %8 元，%9";
/// The end of a spoken row: the markup's and the share's captions and percentages.
inline constexpr std::string_view spokenPercentages = "%1 %2%，%3 %4%";

}  // namespace form::texts
