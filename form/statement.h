#pragma once

// The fee statement (计算单): the page a user prints or saves to put the fee into a commission
// letter or a fee notice. Decided here line by line, so that both windows lay out, print and copy
// the same lines; a window only chooses faces and places them on the page.

#include "calc/number_format.h"
#include "calc/working.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace form {

/// What the user types in the statement dialog, in the order of the dialog.
enum class StatementField { CaseNumber, Client, Agency, Matter, Basis, Remarks, Date };

inline constexpr std::size_t statementFieldCount = 7;

/// The fields in the order the dialog shows them and Tab goes through them: the date, which
/// starts as today, last.
inline constexpr std::array<StatementField, statementFieldCount> statementFieldOrder{
    StatementField::CaseNumber, StatementField::Client, StatementField::Agency,
    StatementField::Matter,     StatementField::Basis,  StatementField::Remarks,
    StatementField::Date,
};

/// The dialog's label of a field, which also heads its line on the page.
std::string_view fieldLabel(StatementField field);

/// The texts typed in the dialog, UTF-8, by StatementField; each may be empty, then its line has
/// a blank to fill in by hand. Kept by the window only while it is open.
using StatementFields = std::array<std::string, statementFieldCount>;

/// How a window sets a line on the page.
enum class LineKind {
    Title,           ///< 司法评估费计算单, centred and large
    Field,           ///< a heading and what was typed, or a blank: "委托人：张三"
    Continuation,    ///< a further line of a field typed on several lines
    Heading,         ///< one of the four parts: "一、收费标准"
    Text,            ///< a line of a part
    ScheduleHeader,  ///< the schedule's column heads
    ScheduleRow,  ///< one band: 档次, 计费额度, 费率 or the flat fee, the mark of the band used
    Amount,       ///< an amount in words and in figures
    Footnote,  ///< the program and its version
};

/// One line of the statement. Table lines have one cell per column; the others one cell.
struct StatementLine {
    LineKind kind;
    std::vector<std::string> cells;
    bool marked = false;  ///< the band this calculation used
    friend bool operator==(const StatementLine&, const StatementLine&) = default;
};

/// The statement: its lines from the title down to the footnote.
struct Statement {
    std::vector<StatementLine> lines;
};

/// The statement of a recalculation's working with what the user typed: the fields, the schedule
/// with the band used, the known amount as read (grouped, every decimal of it) and the two
/// percentages as read, the working step by step as the tooltip shows it, the three amounts in
/// words to the 分 (约 where finer) and in figures, each as its box shows it (the known amount as
/// read, a result in whole yuan), the date, the signature and seal lines, and the footnote naming
/// `version`. A field typed on several lines gives its first line and then Continuation lines;
/// "\r\n" counts as one break. No character that reorders the display is shown.
Statement makeStatement(const calc::Working& working, const StatementFields& fields,
                        const calc::NumberNotation& notation, std::string_view version);

/// A line as plain text: its cells separated by two spaces (a table row) or its one cell.
std::string lineText(const StatementLine& line);

/// The statement as plain text, one line each, for the clipboard.
std::string statementText(const Statement& statement);

/// The statement as an HTML document for a word processor to paste: the
/// schedule as a table, the band used in bold, every typed character escaped.
std::string statementHtml(const Statement& statement);

/// Whether a text holds a character that can show what follows in another order than typed:
/// U+202A–202E, U+2066–2069, U+200E, U+200F or U+061C.
bool hasReordering(std::string_view text);

/// The text without those characters, as the statement shows it.
std::string withoutReordering(std::string_view text);

/// The lines of a text pasted into a one-line field, each kept, joined by a blank; a break at
/// its end ends the last line and adds nothing.
std::string oneLine(std::string_view pasted);

/// What a page of the statement says at its foot: "第 1 页 共 2 页".
std::string pageNumberText(int page, int pages);

/// A date as the date field starts, e.g. "2026年1月5日".
std::string dateText(int year, int month, int day);

}  // namespace form
