#include "form/statement.h"

#include "form/copy_texts.h"
#include "form/fill.h"
#include "form/texts.h"
#include "form/working_text.h"

#include "calc/capital_numerals.h"
#include "calc/fee_schedule.h"

namespace form {
namespace {

using calc::InputMode;
using calc::NumberNotation;

std::size_t index(StatementField field) {
    return static_cast<std::size_t>(field);
}

StatementLine line(LineKind kind, std::string text) {
    return {kind, {std::move(text)}};
}

/// The lines of a typed text: split at each line break, "\r\n" and a lone "\r" counting as one.
std::vector<std::string> typedLines(std::string_view typed) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < typed.size() && typed[i + 1] == '\n') {
                ++i;
            }
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

/// A field's line, or a blank to fill in by hand when nothing was typed.
void addField(std::vector<StatementLine>& lines, std::string_view label, std::string_view typed) {
    if (typed.empty()) {
        lines.push_back(line(LineKind::Field, fill(texts::fieldLine, {label, texts::blankToFill})));
        return;
    }
    const std::vector<std::string> parts = typedLines(typed);
    lines.push_back(line(LineKind::Field, fill(texts::fieldLine, {label, parts.front()})));
    for (std::size_t i = 1; i < parts.size(); ++i) {
        lines.push_back(line(LineKind::Continuation, parts[i]));
    }
}

/// A percentage as read, every decimal of it, as the working quotes it.
std::string percent(double fraction, const NumberNotation& notation) {
    return percentAsRead(fraction, notation);
}

void addSchedule(std::vector<StatementLine>& lines, const calc::FeeBand& used,
                 const NumberNotation& notation) {
    lines.push_back({LineKind::ScheduleHeader,
                     {std::string(texts::bandColumn), std::string(texts::rangeColumn),
                      std::string(texts::rateColumn), std::string(texts::usedColumn)}});
    for (const calc::FeeBand& band : calc::feeBands()) {
        std::string rate;
        if (!band.isFlat) {
            rate = fill(texts::ratePercent, {percent(band.rate, notation)});
        } else if (band.flatFee == 0) {
            rate = texts::noCharge;
        } else {
            rate = fill(texts::minimumCharge, {calc::formatFigure(band.flatFee, 2, notation)});
        }
        const bool isUsed = band.number == used.number;
        lines.push_back(
            {LineKind::ScheduleRow,
             {fill(texts::bandName, {std::to_string(band.number)}), baseBounds(band, notation),
              std::move(rate), isUsed ? std::string(texts::bandUsed) : std::string()},
             isUsed});
    }
}

std::string_view captionOf(calc::InputMode mode) {
    switch (mode) {
        case InputMode::FromBase:
            return texts::base;
        case InputMode::FromFee:
            return texts::fee;
        case InputMode::FromGain:
            return texts::gain;
    }
    return texts::base;
}

/// The known amount as it was read from its box.
double knownAmount(const calc::Working& working) {
    const ShownAmounts amounts = shownAmounts(working);
    switch (working.mode) {
        case InputMode::FromBase:
            return amounts.base;
        case InputMode::FromFee:
            return amounts.fee;
        case InputMode::FromGain:
            return amounts.gain;
    }
    return amounts.base;
}

/// An amount in words and in figures, both of the amount as its box shows it (shownAmounts): the
/// known amount as it was read, every decimal of it, and a result in the whole yuan the display
/// format rounds it to, as the working's last steps give them. The words name it to the 分,
/// after 约 where it has finer decimals.
std::string amountLine(std::string_view caption, double yuan, bool known,
                       const NumberNotation& notation) {
    const double shown = known ? yuan : calc::roundHalfAwayFromZero(yuan);
    const std::string figures =
        known ? amountAsRead(shown, notation) : calc::formatFigure(shown, 0, notation);
    if (!calc::capitalNumerals(shown)) {
        return fill(texts::amountLineNoCapitals, {caption, texts::tooLargeForCapitals, figures});
    }
    return fill(texts::amountLine, {caption, capitalsText(shown), figures});
}

/// Whether the UTF-8 text at `at` starts with a character that reorders what is shown:
/// the embeddings, overrides and isolates and the direction marks. Its length, else 0.
std::size_t reorderingAt(std::string_view text, std::size_t at) {
    const auto byte = [&text](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    if (byte(at) == 0xD8 && byte(at + 1) == 0x9C) {
        return 2;  // U+061C ARABIC LETTER MARK
    }
    if (byte(at) != 0xE2) {
        return 0;
    }
    const unsigned second = byte(at + 1);
    const unsigned third = byte(at + 2);
    const bool marks = second == 0x80 && (third == 0x8E || third == 0x8F);     // U+200E, U+200F
    const bool embeddings = second == 0x80 && third >= 0xAA && third <= 0xAE;  // U+202A–202E
    const bool isolates = second == 0x81 && third >= 0xA6 && third <= 0xA9;    // U+2066–2069
    return marks || embeddings || isolates ? 3 : 0;
}

void appendEscaped(std::string& html, std::string_view text) {
    for (const char c : text) {
        switch (c) {
            case '&':
                html += "&amp;";
                break;
            case '<':
                html += "&lt;";
                break;
            case '>':
                html += "&gt;";
                break;
            case '"':
                html += "&quot;";
                break;
            default:
                html += c;
        }
    }
}

std::string paragraph(std::string_view tag, std::string_view style, std::string_view text) {
    std::string html = "<";
    html += tag;
    if (!style.empty()) {
        html += " style=\"";
        html += style;
        html += '"';
    }
    html += '>';
    appendEscaped(html, text);
    html += "</";
    html += tag;
    html += ">\n";
    return html;
}

}  // namespace

std::string_view fieldLabel(StatementField field) {
    switch (field) {
        case StatementField::CaseNumber:
            return texts::caseNumberField;
        case StatementField::Client:
            return texts::clientField;
        case StatementField::Agency:
            return texts::agencyField;
        case StatementField::Matter:
            return texts::matterField;
        case StatementField::Basis:
            return texts::basisField;
        case StatementField::Remarks:
            return texts::remarksField;
        case StatementField::Date:
            return texts::dateField;
    }
    return texts::caseNumberField;
}

Statement makeStatement(const calc::Working& working, const StatementFields& fields,
                        const NumberNotation& notation, std::string_view version) {
    std::vector<StatementLine> lines;
    StatementFields shown;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        shown[i] = withoutReordering(fields[i]);
    }
    const auto typed = [&shown](StatementField field) -> const std::string& {
        return shown[index(field)];
    };
    lines.push_back(line(LineKind::Title, std::string(texts::statementTitle)));
    for (const StatementField each :
         {StatementField::CaseNumber, StatementField::Client, StatementField::Agency,
          StatementField::Matter, StatementField::Basis}) {
        addField(lines, fieldLabel(each), typed(each));
    }

    lines.push_back(line(LineKind::Heading, std::string(texts::basisHeading)));
    lines.push_back(line(LineKind::Text, std::string(texts::methodLine)));
    addSchedule(lines, working.band, notation);

    lines.push_back(line(LineKind::Heading, std::string(texts::inputsHeading)));
    lines.push_back(line(LineKind::Text,
                         fill(texts::knownLine, {captionOf(working.mode),
                                                 amountAsRead(knownAmount(working), notation)})));
    lines.push_back(
        line(LineKind::Text, fill(texts::markupLine, {percent(working.markup, notation)})));
    lines.push_back(
        line(LineKind::Text, fill(texts::shareLine, {percent(working.share, notation)})));

    // The steps as the tooltip gives them; its capital numerals follow its blank line and are
    // stated below with the figures instead.
    lines.push_back(line(LineKind::Heading, std::string(texts::workingHeading)));
    for (std::string& step : typedLines(workingText(working, notation))) {
        if (step.empty()) {
            break;
        }
        lines.push_back(line(LineKind::Text, std::move(step)));
    }

    lines.push_back(line(LineKind::Heading, std::string(texts::amountsHeading)));
    const ShownAmounts amounts = shownAmounts(working);
    lines.push_back(
        line(LineKind::Amount,
             amountLine(texts::base, amounts.base, working.mode == InputMode::FromBase, notation)));
    lines.push_back(
        line(LineKind::Amount,
             amountLine(texts::fee, amounts.fee, working.mode == InputMode::FromFee, notation)));
    lines.push_back(
        line(LineKind::Amount,
             amountLine(texts::gain, amounts.gain, working.mode == InputMode::FromGain, notation)));

    addField(lines, texts::remarksField, typed(StatementField::Remarks));
    addField(lines, texts::dateField, typed(StatementField::Date));
    addField(lines, texts::signatureField, {});
    addField(lines, texts::sealField, {});
    lines.push_back(line(LineKind::Footnote, fill(texts::statementFootnote, {version})));
    return {std::move(lines)};
}

std::string lineText(const StatementLine& line) {
    std::string text;
    for (const std::string& cell : line.cells) {
        if (cell.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += "  ";
        }
        text += cell;
    }
    return text;
}

std::string statementText(const Statement& statement) {
    std::string text;
    for (const StatementLine& each : statement.lines) {
        text += lineText(each);
        text += '\n';
    }
    return text;
}

std::string statementHtml(const Statement& statement) {
    std::string html = "<html><head><meta charset=\"utf-8\"><title>";
    appendEscaped(html, texts::statementTitle);
    html += "</title></head><body>\n";
    bool inTable = false;
    for (const StatementLine& each : statement.lines) {
        const bool isTable =
            each.kind == LineKind::ScheduleHeader || each.kind == LineKind::ScheduleRow;
        if (isTable && !inTable) {
            html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\">\n";
        } else if (!isTable && inTable) {
            html += "</table>\n";
        }
        inTable = isTable;
        if (isTable) {
            const std::string_view cell = each.kind == LineKind::ScheduleHeader ? "th" : "td";
            html += each.marked ? "<tr style=\"font-weight:bold\">" : "<tr>";
            for (const std::string& text : each.cells) {
                html += paragraph(cell, {}, text);
            }
            html += "</tr>\n";
            continue;
        }
        switch (each.kind) {
            case LineKind::Title:
                html += paragraph("h1", "text-align:center", lineText(each));
                break;
            case LineKind::Heading:
                html += paragraph("h3", {}, lineText(each));
                break;
            case LineKind::Footnote:
                html += paragraph("p", "font-size:small", lineText(each));
                break;
            default:
                html += paragraph("p", {}, lineText(each));
        }
    }
    if (inTable) {
        html += "</table>\n";
    }
    html += "</body></html>\n";
    return html;
}

bool hasReordering(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (reorderingAt(text, i) != 0) {
            return true;
        }
    }
    return false;
}

std::string withoutReordering(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const std::size_t length = reorderingAt(text, i)) {
            i += length;
        } else {
            kept += text[i++];
        }
    }
    return kept;
}

std::string oneLine(std::string_view pasted) {
    std::vector<std::string> lines = typedLines(pasted);
    if (lines.size() > 1 && lines.back().empty()) {
        lines.pop_back();  // the break that ends a copied line or cell
    }
    std::string joined = lines.front();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        joined += ' ';
        joined += lines[i];
    }
    return joined;
}

std::string pageNumberText(int page, int pages) {
    return fill(texts::pageNumber, {std::to_string(page), std::to_string(pages)});
}

std::string dateText(int year, int month, int day) {
    return fill(texts::dateText,
                {std::to_string(year), std::to_string(month), std::to_string(day)});
}

}  // namespace form
