#include "form/history.h"

#include "form/copy_texts.h"
#include "form/fill.h"
#include "form/texts.h"

#include "calc/amount_text.h"
#include "calc/percent_text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

namespace form {
namespace {

// The column order of copied text. Time must stay first, because appendLine() puts a tab before
// each column except Time.
constexpr std::array<HistoryColumn, historyColumnCount> allColumns{
    HistoryColumn::Time, HistoryColumn::Known,  HistoryColumn::Base, HistoryColumn::Fee,
    HistoryColumn::Gain, HistoryColumn::Markup, HistoryColumn::Share};

/// The amounts' captions, fee base first, as the buttons name them.
constexpr std::array<std::string_view, 3> amountCaptions{texts::base, texts::fee, texts::gain};

std::string_view knownCaption(calc::InputMode mode) {
    return amount(mode).caption;
}

/// Where the known amount is among an entry's amounts, which are in the order of AmountBox.
std::size_t knownIndex(calc::InputMode mode) {
    return static_cast<std::size_t>(amount(mode).box);
}

/// Whether two texts read as one number: by what was read, or as typed where neither reads.
template <typename Read>
bool readAlike(std::string_view a, std::string_view b, Read read) {
    const std::optional<double> first = read(a);
    const std::optional<double> second = read(b);
    if (first && second) {
        return *first == *second;
    }
    return !first && !second && a == b;
}

std::optional<double> amountRead(std::string_view typed) {
    const calc::AmountRead read = calc::parseAmountText(typed);
    return read.refusal ? std::nullopt : std::optional<double>(read.value);
}

std::string twoDigits(int value) {
    // The braces make a string of two characters, so 9 gives "09"; the % 10 on the tens keeps it
    // at two for values above 99.
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

void appendLine(std::string& text, const HistoryEntry* entry,
                const calc::NumberNotation& notation) {
    for (const HistoryColumn column : allColumns) {
        if (column != HistoryColumn::Time) {
            text += '\t';
        }
        text +=
            entry ? historyCell(*entry, column, notation) : std::string(historyColumnTitle(column));
    }
    text += '\n';
}

/// The known amount as the calculation read it from the text typed.
std::string knownCell(std::string_view typed, const calc::NumberNotation& notation) {
    const calc::AmountRead read = calc::parseAmountText(typed);
    return read.refusal ? std::string() : amountAsRead(read.value, notation);
}

/// A result as its box showed it, without the padding to three digits that is no part of the
/// number ("075" → "75", "000" → "0"): the box's own figure, which no reading can change.
std::string resultCell(std::string_view shown) {
    std::string cell;
    if (shown.starts_with('-')) {
        cell += '-';
        shown.remove_prefix(1);
    }
    while (shown.size() > 1 && shown.front() == '0' && shown[1] >= '0' && shown[1] <= '9') {
        shown.remove_prefix(1);
    }
    return cell += shown;
}

/// A percentage as the calculation read it from its field, in percent.
std::string percentRead(std::string_view typed, const calc::NumberNotation& notation) {
    const std::optional<double> read = calc::parsePercentText(typed, notation);
    return read ? amountAsRead(*read, notation) : std::string();
}

std::string percentCell(std::string_view typed, const calc::NumberNotation& notation) {
    const std::string read = percentRead(typed, notation);
    return read.empty() ? read : fill(texts::percentCell, {read});
}

std::int64_t overlap(const ScreenRect& a, const ScreenRect& b) {
    const std::int64_t across =
        std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const std::int64_t down = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return across > 0 && down > 0 ? across * down : 0;
}

}  // namespace

bool History::sameInputs(const HistoryEntry& a, const HistoryEntry& b) const {
    const std::size_t known = knownIndex(a.mode);
    const auto percent = [this](std::string_view typed) {
        return calc::parsePercentText(typed, m_notation);
    };
    return a.mode == b.mode && readAlike(a.amounts[known], b.amounts[known], amountRead) &&
           readAlike(a.markup, b.markup, percent) && readAlike(a.share, b.share, percent);
}

void History::calculated(std::optional<HistoryEntry> result) {
    // Replaces whatever was still waiting, so of several quick recalculations only the last can
    // join.
    m_pending = std::move(result);
}

Settled History::settle(TimeOfDay now) {
    if (!m_pending) {
        return {};
    }
    HistoryEntry entry = std::move(*m_pending);
    // An optional that was moved from still holds a value, so without this reset the next settle()
    // would take up a hollow entry.
    m_pending.reset();
    // The comparison is with row 0 alone: inputs A, B, A make three entries, A, A make one. A
    // repeat is used up, and row 0 keeps its earlier time.
    if (!m_entries.empty() && sameInputs(m_entries.front(), entry)) {
        return {};
    }
    entry.time = now;
    m_entries.push_front(std::move(entry));
    Settled settled{true, false};
    // Entries join one at a time, so a single pop_back is enough to go from 1001 back to 1000.
    if (m_entries.size() > capacity) {
        m_entries.pop_back();
        settled.droppedOldest = true;
    }
    return settled;
}

void History::clear() {
    m_entries.clear();
    m_pending.reset();
}

std::string_view historyColumnTitle(HistoryColumn column) {
    switch (column) {
        case HistoryColumn::Time:
            return texts::timeColumn;
        case HistoryColumn::Known:
            return texts::knownColumn;
        case HistoryColumn::Base:
            return texts::base;
        case HistoryColumn::Fee:
            return texts::fee;
        case HistoryColumn::Gain:
            return texts::gain;
        case HistoryColumn::Markup:
            return texts::markup;
        case HistoryColumn::Share:
            return texts::share;
    }
    return {};
}

Alignment historyColumnAlignment(HistoryColumn column) {
    return column == HistoryColumn::Time || column == HistoryColumn::Known ? Alignment::Left
                                                                           : Alignment::Right;
}

std::string historyCell(const HistoryEntry& entry, HistoryColumn column,
                        const calc::NumberNotation& notation) {
    const auto amountCell = [&](std::size_t index) {
        return index == knownIndex(entry.mode) ? knownCell(entry.amounts[index], notation)
                                               : resultCell(entry.amounts[index]);
    };
    switch (column) {
        case HistoryColumn::Time:
            return twoDigits(entry.time.hour) + ':' + twoDigits(entry.time.minute) + ':' +
                   twoDigits(entry.time.second);
        case HistoryColumn::Known:
            return std::string(knownCaption(entry.mode));
        case HistoryColumn::Base:
            return amountCell(0);
        case HistoryColumn::Fee:
            return amountCell(1);
        case HistoryColumn::Gain:
            return amountCell(2);
        case HistoryColumn::Markup:
            return percentCell(entry.markup, notation);
        case HistoryColumn::Share:
            return percentCell(entry.share, notation);
    }
    return {};
}

std::string spokenHistoryRow(const HistoryEntry& entry, const calc::NumberNotation& notation) {
    const auto cell = [&](HistoryColumn column) { return historyCell(entry, column, notation); };
    const std::string percentages =
        fill(texts::spokenPercentages, {texts::markup, percentRead(entry.markup, notation),
                                        texts::share, percentRead(entry.share, notation)});
    return fill(texts::spokenRow,
                {cell(HistoryColumn::Time), knownCaption(entry.mode), amountCaptions[0],
                 cell(HistoryColumn::Base), amountCaptions[1], cell(HistoryColumn::Fee),
                 amountCaptions[2], cell(HistoryColumn::Gain), percentages});
}

std::string historyCopyText(const History& history, std::span<const std::size_t> rows,
                            const calc::NumberNotation& notation) {
    std::string text;
    appendLine(text, nullptr, notation);
    for (const std::size_t row : rows) {
        if (row < history.size()) {
            appendLine(text, &history.entry(row), notation);
        }
    }
    return text;
}

std::string historyCopyAllText(const History& history, const calc::NumberNotation& notation) {
    std::string text;
    appendLine(text, nullptr, notation);
    for (std::size_t row = 0; row < history.size(); ++row) {
        appendLine(text, &history.entry(row), notation);
    }
    return text;
}

Point besideCalculator(const Surroundings& around) {
    constexpr int gap = 8;
    const ScreenRect& calculator = around.calculator;
    const ScreenRect& boxes = around.resultBoxes;
    const ScreenRect& screen = around.screen;
    // The farthest right and down the frame's corner may stand and the frame stay on the screen.
    const int lastLeft = screen.left + screen.width - around.width;
    const int lastTop = screen.top + screen.height - around.height;
    const auto onScreen = [&](Point at) {
        return Point{std::max(screen.left, std::min(at.x, lastLeft)),
                     std::max(screen.top, std::min(at.y, lastTop))};
    };
    const int right = calculator.left + calculator.width + gap;
    const int left = calculator.left - gap - around.width;
    const int below = calculator.top + calculator.height + gap;
    const int above = calculator.top - gap - around.height;
    // Each side slides along the calculator's edge as far as the screen needs; it has room when
    // it then lies on the screen without moving off that side.
    const std::array<Point, 4> sides{
        onScreen({right, calculator.top}), onScreen({left, calculator.top}),
        onScreen({calculator.left, below}), onScreen({calculator.left, above})};
    const std::array<bool, 4> roomy{sides[0].x == right, sides[1].x == left, sides[2].y == below,
                                    sides[3].y == above};
    const bool fits = lastLeft >= screen.left && lastTop >= screen.top;
    for (std::size_t side = 0; side < sides.size(); ++side) {
        if (fits && roomy[side]) {
            return sides[side];
        }
    }
    // Over the calculator, then: beside its boxes if the screen has room there, else wherever
    // it hides least of them.
    const std::array<Point, 12> places{sides[0],
                                       sides[1],
                                       sides[2],
                                       sides[3],
                                       onScreen({boxes.left + boxes.width + gap, calculator.top}),
                                       onScreen({boxes.left - gap - around.width, calculator.top}),
                                       onScreen({calculator.left, boxes.top + boxes.height + gap}),
                                       onScreen({calculator.left, boxes.top - gap - around.height}),
                                       onScreen({lastLeft, lastTop}),
                                       onScreen({screen.left, lastTop}),
                                       onScreen({lastLeft, screen.top}),
                                       onScreen({screen.left, screen.top})};
    const auto cover = [&](Point at) {
        const ScreenRect frame{at.x, at.y, around.width, around.height};
        return std::tuple(overlap(frame, boxes), overlap(frame, calculator));
    };
    Point best = places.front();
    for (const Point& place : places) {
        if (cover(place) < cover(best)) {
            best = place;
        }
    }
    return best;
}

namespace {

// Where no side of the calculator has room even for the least size: the least size over the
// calculator, beside its amount boxes (right of them, else left), level with their top. That
// covers neither the menu bar above the boxes nor the boxes, only what stands beside them: on
// the left the logo and the mode buttons, which the user can still reach by moving the window,
// while the figures being worked on and the menu stay in view. Without room on either side of
// the boxes, the side with more; always on the screen.
ScreenRect besideBoxes(const Surroundings& around) {
    constexpr int gap = 8;
    const ScreenRect& boxes = around.resultBoxes;
    const ScreenRect& screen = around.screen;
    const int screenRight = screen.left + screen.width;
    const int screenBottom = screen.top + screen.height;
    const int w = std::min(around.minWidth, screen.width);
    const int h = std::min(around.minHeight, screen.height);
    const int rightRoom = screenRight - (boxes.left + boxes.width + gap);
    const int leftRoom = boxes.left - gap - screen.left;
    const bool right = rightRoom >= w || (leftRoom < w && rightRoom >= leftRoom);
    const int left = right ? boxes.left + boxes.width + gap : boxes.left - gap - w;
    return {std::max(screen.left, std::min(left, screenRight - w)),
            std::max(screen.top, std::min(boxes.top, screenBottom - h)), w, h};
}

}  // namespace

ScreenRect historyFrame(const Surroundings& around) {
    constexpr int gap = 8;
    const ScreenRect& calculator = around.calculator;
    const ScreenRect& screen = around.screen;
    const int screenRight = screen.left + screen.width;
    const int screenBottom = screen.top + screen.height;
    // The room on each side of the calculator, right, left, below, above, and how large the
    // window may be there: its own size, cut to the room and to the screen.
    const int width = std::min(around.width, screen.width);
    const int height = std::min(around.height, screen.height);
    const std::array<int, 4> room{screenRight - (calculator.left + calculator.width + gap),
                                  calculator.left - gap - screen.left,
                                  screenBottom - (calculator.top + calculator.height + gap),
                                  calculator.top - gap - screen.top};
    const auto sized = [&](std::size_t side) {
        return side < 2 ? std::pair(std::min(width, room[side]), height)
                        : std::pair(width, std::min(height, room[side]));
    };
    const bool fullSize = around.width <= screen.width && around.height <= screen.height;
    for (std::size_t side = 0; side < room.size(); ++side) {
        if (fullSize && sized(side) == std::pair(around.width, around.height)) {
            const Point at = besideCalculator(around);
            return {at.x, at.y, around.width, around.height};
        }
    }
    std::optional<std::size_t> best;
    long bestArea = 0;
    for (std::size_t side = 0; side < room.size(); ++side) {
        const auto [w, h] = sized(side);
        const long area = static_cast<long>(w) * h;
        if (around.minWidth > 0 && around.minHeight > 0 && w >= around.minWidth &&
            h >= around.minHeight && area > bestArea) {
            best = side;
            bestArea = area;
        }
    }
    if (!best && (around.minWidth <= 0 || around.minHeight <= 0)) {
        const Point at = besideCalculator(around);
        return {at.x, at.y, around.width, around.height};
    }
    if (!best) {
        return besideBoxes(around);
    }
    const auto [w, h] = sized(*best);
    // Level with the calculator's top (or left) edge, slid onto the screen as it needs.
    const int levelTop = std::max(screen.top, std::min(calculator.top, screenBottom - h));
    const int levelLeft = std::max(screen.left, std::min(calculator.left, screenRight - w));
    switch (*best) {
        case 0:
            return {calculator.left + calculator.width + gap, levelTop, w, h};
        case 1:
            return {calculator.left - gap - w, levelTop, w, h};
        case 2:
            return {levelLeft, calculator.top + calculator.height + gap, w, h};
        default:
            return {levelLeft, calculator.top - gap - h, w, h};
    }
}

}  // namespace form
