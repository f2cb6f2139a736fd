#pragma once

// The calculations made since the window opened: which of them join the history and when, and
// what the history window shows, copies and reads out for each. Nothing of it is written
// anywhere; it ends with the window.

#include "form/control_table.h"

#include "calc/number_format.h"
#include "calc/working.h"

#include <array>
#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace form {

/// A time of day on the window's clock, to the second. The window reads its clock; the logic
/// only keeps and shows what it is given.
struct TimeOfDay {
    int hour = 0;    ///< 0 to 23
    int minute = 0;  ///< 0 to 59
    int second = 0;  ///< 0 to 59
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

/// One calculation of the history, as the calculator showed it. What the user typed is kept as
/// typed, so that a recall puts it back; a repeat is known by what was read from it, as the
/// cells show it (historyCell).
struct HistoryEntry {
    TimeOfDay time;        ///< when it settled
    calc::InputMode mode;  ///< which amount was known
    /// The three amounts, fee base first: the known one as typed, the others as their boxes
    /// showed them ("#,000").
    std::array<std::string, 3> amounts;
    std::string markup;  ///< 加成 as its field showed it, in percent
    std::string share;   ///< 分成比例 as its field showed it, in percent
};

/// The history table's columns, left to right.
enum class HistoryColumn { Time, Known, Base, Fee, Gain, Markup, Share };
inline constexpr std::size_t historyColumnCount = 7;

/// What settling did to the history, so that a window's table follows it row by row.
struct Settled {
    bool joined = false;         ///< a new entry is row 0
    bool droppedOldest = false;  ///< the last row went to keep the history at its capacity
};

/// The settled calculations, newest first, and the one calculation still settling.
class History {
public:
    /// The most entries kept; beyond them the oldest go.
    static constexpr std::size_t capacity = 1000;

    /// An empty history whose percentages are read in the notation given.
    explicit History(calc::NumberNotation notation = {}) : m_notation(std::move(notation)) {}

    /// A recalculation ran: with a result (its time is not read) that result is what settles
    /// next; without one, nothing settles until the next recalculation with a result.
    void calculated(std::optional<HistoryEntry> result);

    /// The figures have settled (the keys rested, or a mode switch, a copy, the history or the
    /// statement opened): the calculation waiting joins as row 0 at now, unless it read the same
    /// inputs as row 0 (mode, known amount, both percentages, as read: 3000000, 3,000,000, 300万
    /// and 叁佰万元整 are one amount, 150 and １５０ one markup); a text that reads as nothing
    /// is judged as typed.
    /// Settling again with nothing new calculated does nothing.
    Settled settle(TimeOfDay now);

    /// A calculation is waiting to settle.
    bool settling() const { return m_pending.has_value(); }

    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    /// An entry by its row, 0 the newest; row must be below size().
    const HistoryEntry& entry(std::size_t row) const { return m_entries[row]; }

    /// Empties the history, and forgets the calculation waiting, which the window showed
    /// before 清除 was chosen.
    void clear();

private:
    bool sameInputs(const HistoryEntry& a, const HistoryEntry& b) const;

    calc::NumberNotation m_notation;
    std::deque<HistoryEntry> m_entries;
    std::optional<HistoryEntry> m_pending;
};

/// A column's title: 时间, 已知, 计费基数, 司法评估费, 到手金额, 加成, 分成比例.
std::string_view historyColumnTitle(HistoryColumn column);

/// How a column's cells stand in it: the amounts and percentages to the right, so that their
/// digits line up; the time and the known amount's caption to the left.
enum class Alignment { Left, Right };
Alignment historyColumnAlignment(HistoryColumn column);

/// What a cell shows, as data a spreadsheet takes: the time as 09:05:03, the known amount's
/// caption, every amount as a figure grouped in the notation's way (the known one as read, with
/// every decimal it had: "3,000,000", "250.25"; the results in the whole yuan their boxes
/// showed, without the boxes' padding: "75"), the percentages as read with a % after them
/// ("100%"). Never the typed text, so no cell holds a tab or a line break, and none that is not
/// a number begins with = + - or @. An entry whose texts no longer read (none that joined) gives
/// an empty cell.
std::string historyCell(const HistoryEntry& entry, HistoryColumn column,
                        const calc::NumberNotation& notation = {});

/// What a screen reader says for a row, as one sentence of its cells: "09:05:03，已知计费基数：
/// 计费基数 3,000,000 元，司法评估费 10,000 元，到手金额 1,000 元，加成 100%，分成比例 10%".
std::string spokenHistoryRow(const HistoryEntry& entry, const calc::NumberNotation& notation = {});

/// What 复制 copies for the given rows, in the order given, and 复制全部 for every row: a
/// header row of the column titles, then one line per entry, the cells separated by tabs and
/// every line ended by a line feed, so that a spreadsheet pastes them into columns. Rows past
/// the end are skipped.
std::string historyCopyText(const History& history, std::span<const std::size_t> rows,
                            const calc::NumberNotation& notation = {});
std::string historyCopyAllText(const History& history, const calc::NumberNotation& notation = {});

/// A rectangle on the screen, in pixels.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

/// Where the history window is to open, as its window measures it: every rectangle on the
/// screen, frames included.
struct Surroundings {
    ScreenRect calculator;   ///< the calculator's frame
    ScreenRect resultBoxes;  ///< the smallest rectangle around the calculator's three amount boxes
    ScreenRect screen;       ///< the part of the calculator's screen that windows may take
    int width = 0;           ///< the history window's frame
    int height = 0;
    /// The smallest frame the window may shrink to, to stand beside the calculator rather than
    /// over it; 0 for a window that keeps its size.
    int minWidth = 0;
    int minHeight = 0;
};

/// Where the history window's frame opens: beside the calculator on the first side with room for
/// it, right, left, below, above (8 px apart; level with the calculator's top or left edge as far
/// as the screen allows); where no side has room, the place on the screen that covers least of
/// the amount boxes (then least of the calculator). Never off the screen; a window larger than
/// the screen has its top-left corner on it.
Point besideCalculator(const Surroundings& around);

/// Where the history window's frame opens and how large it is: its own size beside the
/// calculator where a side has room for it (besideCalculator); else shrunk, no smaller than its
/// least size, to the side where it keeps the most of its area (in the order right, left, below,
/// above on a tie), level with the calculator's top or left edge as far as the screen allows, so
/// that it covers none of the calculator; else at its least size beside the amount boxes (right
/// of them, else left), level with their top, so that it covers neither the menu bar nor the
/// boxes, only the logo and mode buttons beside them. A window that keeps its size goes where
/// besideCalculator puts it. Never off the screen.
ScreenRect historyFrame(const Surroundings& around);

}  // namespace form
