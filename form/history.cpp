/*
 * Keeps the settled calculations and turns them into table cells, clipboard text and a spoken
 * sentence. A recalculation hands its result to calculated(), which parks it in m_pending;
 * settle() later moves it to the front of m_entries, unless its inputs match those of the newest
 * entry. The cell, copy and speech functions read entries without changing them.
 * besideCalculator() stands apart from this and works out where the history window opens.
 */
#include "form/history.h"

#include "form/fill.h"
#include "form/texts.h"

#include <algorithm>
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

// The strings are compared as typed, so "100" and "100.0" count as different inputs. The
// worked-out amounts are left out, since they follow from the inputs.
bool sameInputs(const HistoryEntry& a, const HistoryEntry& b) {
    const std::size_t known = knownIndex(a.mode);
    return a.mode == b.mode && a.amounts[known] == b.amounts[known] && a.markup == b.markup &&
           a.share == b.share;
}

std::string twoDigits(int value) {
    // The braces make a string of two characters, so 9 gives "09"; the % 10 on the tens keeps it
    // at two for values above 99.
    return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

void appendLine(std::string& text, const HistoryEntry* entry) {
    for (const HistoryColumn column : allColumns) {
        if (column != HistoryColumn::Time) {
            text += '\t';
        }
        text += entry ? historyCell(*entry, column) : std::string(historyColumnTitle(column));
    }
    text += '\n';
}

}  // namespace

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

std::string historyCell(const HistoryEntry& entry, HistoryColumn column) {
    switch (column) {
        case HistoryColumn::Time:
            return twoDigits(entry.time.hour) + ':' + twoDigits(entry.time.minute) + ':' +
                   twoDigits(entry.time.second);
        case HistoryColumn::Known:
            return std::string(knownCaption(entry.mode));
        case HistoryColumn::Base:
            return entry.amounts[0];
        case HistoryColumn::Fee:
            return entry.amounts[1];
        case HistoryColumn::Gain:
            return entry.amounts[2];
        case HistoryColumn::Markup:
            return fill(texts::percentCell, {entry.markup});
        case HistoryColumn::Share:
            return fill(texts::percentCell, {entry.share});
    }
    return {};
}

std::string spokenHistoryRow(const HistoryEntry& entry) {
    // Joined beforehand because fill() has no place holder beyond %9: the row below already takes
    // nine arguments, and the four percentage parts on their own would make twelve.
    const std::string percentages =
        fill(texts::spokenPercentages, {texts::markup, entry.markup, texts::share, entry.share});
    return fill(texts::spokenRow,
                {historyCell(entry, HistoryColumn::Time), knownCaption(entry.mode),
                 amountCaptions[0], entry.amounts[0], amountCaptions[1], entry.amounts[1],
                 amountCaptions[2], entry.amounts[2], percentages});
}

std::string historyCopyText(const History& history, std::span<const std::size_t> rows) {
    std::string text;
    appendLine(text, nullptr);
    for (const std::size_t row : rows) {
        if (row < history.size()) {
            appendLine(text, &history.entry(row));
        }
    }
    return text;
}

std::string historyCopyAllText(const History& history) {
    std::string text;
    appendLine(text, nullptr);
    for (std::size_t row = 0; row < history.size(); ++row) {
        appendLine(text, &history.entry(row));
    }
    return text;
}

Point besideCalculator(const ScreenRect& calculator, int width, int height,
                       const ScreenRect& screen, int gap) {
    const int screenRight = screen.left + screen.width;
    int left = calculator.left + calculator.width + gap;
    // With the calculator at 643 and 700 wide, a gap of 8 and a screen 1920 wide, a window of 600
    // would end at 1951, so it goes to 643 - 8 - 600 = 35. A window of 700 would land at -65
    // there, so it takes 1920 - 700 = 1220 and overlaps the calculator.
    if (left + width > screenRight) {
        const int onTheLeft = calculator.left - gap - width;
        left = onTheLeft >= screen.left ? onTheLeft : screenRight - width;
    }
    const int top = std::min(calculator.top, screen.top + screen.height - height);
    // The maximum is taken last, so a window larger than the screen runs off the right or the
    // bottom rather than losing its top-left corner.
    return {std::max(left, screen.left), std::max(top, screen.top)};
}

}  // namespace form
