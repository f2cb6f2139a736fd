#include "form/statement_layout.h"

#include "form/calculator_form.h"

#include "calc/fee_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using calc::InputMode;
using form::FontRole;
using form::LaidOutPage;
using form::LineKind;
using form::StatementField;
using form::TextRun;

/// Faces of fixed advances: a wide character is the face's size, any other half of it; a line
/// is 1.2 sizes high.
class FixedMetrics final : public form::FontMetrics {
public:
    double width(FontRole role, std::string_view text) const override {
        double width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text[i]);
            if ((byte & 0xC0u) == 0x80u) {
                continue;  // a continuation byte
            }
            width += byte >= 0xE2 ? 1.0 : 0.5;  // from U+2000 on: wide
        }
        return width * form::fontPoints(role);
    }
    double lineHeight(FontRole role) const override { return 1.2 * form::fontPoints(role); }
};

const FixedMetrics metrics;

constexpr double textBottom = form::pageHeight - form::pageMargin;

calc::Working workingOf(InputMode mode, std::string_view known) {
    form::CalculatorForm calculator;
    if (mode != InputMode::FromBase) {
        calculator.selectMode(mode);
    }
    form::ScreenTexts screen{{"0", "0", "0"}, "100", "10"};
    const form::AmountBox box = form::amount(mode).box;
    screen.boxes[static_cast<std::size_t>(box)] = known;
    calculator.amountChanged(box, screen);
    const std::optional<calc::Working> working = calculator.working();
    EXPECT_TRUE(working.has_value()) << known;
    return working.value_or(calc::Working{});
}

form::Statement statementOf(const form::StatementFields& fields,
                            std::string_view known = "3000000") {
    return form::makeStatement(workingOf(InputMode::FromBase, known), fields, {}, "1.0.0");
}

std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) {
        all += text;
    }
    return all;
}

std::string withoutBlanks(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\n'; });
    return text;
}

/// Whether a run is its page's number.
bool isPageNumber(const TextRun& run, std::size_t page, std::size_t pages) {
    return run.text == form::pageNumberText(static_cast<int>(page + 1), static_cast<int>(pages));
}

/// The page on which each run whose text holds `text` lies, from 0.
std::vector<std::size_t> pagesHolding(const std::vector<LaidOutPage>& pages,
                                      std::string_view text) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        for (const TextRun& each : pages[i].runs) {
            if (each.text.find(text) != std::string::npos) {
                found.push_back(i);
            }
        }
    }
    return found;
}

struct PagesCase {
    const char* name;
    form::StatementFields fields;
    std::string_view known;
    std::size_t pages;
    std::string lastOnFirstPage;  ///< the last run of page 1 above its number, unless empty
};

void PrintTo(const PagesCase& c, std::ostream* os) {
    *os << c.name;
}

std::string remarkLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "第" + std::to_string(i) + "行\n";
    }
    return text;
}

form::StatementFields withField(StatementField field, std::string text) {
    form::StatementFields fields;
    fields[static_cast<std::size_t>(field)] = std::move(text);
    return fields;
}

class StatementLayout : public testing::TestWithParam<PagesCase> {};

TEST_P(StatementLayout, setsEveryLineOnceWholeInsideTheMargins) {
    const PagesCase& c = GetParam();
    const form::Statement statement = statementOf(c.fields, c.known);
    const std::vector<LaidOutPage> pages = form::layOutStatement(statement, metrics);
    ASSERT_EQ(c.pages, pages.size());
    std::string set;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        ASSERT_FALSE(pages[i].runs.empty());
        EXPECT_TRUE(isPageNumber(pages[i].runs.back(), i, pages.size()));
        double lastBottom = 0;
        for (std::size_t k = 0; k + 1 < pages[i].runs.size(); ++k) {
            const TextRun& run = pages[i].runs[k];
            EXPECT_GE(run.top, form::pageMargin) << run.text;
            EXPECT_LE(run.top + run.height, textBottom + 1e-9) << run.text;
            EXPECT_GE(run.left, form::pageMargin) << run.text;
            EXPECT_LE(run.left + run.width, form::pageWidth - form::pageMargin + 1e-9);
            EXPECT_LE(metrics.width(run.role, run.text), run.width) << run.text;
            lastBottom = std::max(lastBottom, run.top + run.height);
            set += run.text;
        }
        for (const form::PageRule& rule : pages[i].rules) {
            EXPECT_LE(rule.y2, lastBottom + 1e-9);  // no rule of a row left on another page
        }
    }
    std::string expected;
    for (const form::StatementLine& line : statement.lines) {
        expected += form::lineText(line);
    }
    // Every character once, in order: nothing cut at a page's foot and set again on the next.
    EXPECT_EQ(withoutBlanks(expected), withoutBlanks(set));
    const std::vector<TextRun>& first = pages.front().runs;
    ASSERT_GE(first.size(), 2u);
    if (!c.lastOnFirstPage.empty()) {
        EXPECT_EQ(c.lastOnFirstPage, first[first.size() - 2].text);
    }
}

const PagesCase pagesCases[] = {
    {"anOrdinaryStatementOnOnePage", {}, "3000000", 1, "本计算单由 Velqor 1.0.0 生成"},
    {"twoHundredLinesOfRemarks", withField(StatementField::Remarks, remarkLines(200)), "3000000", 5,
     "第9行"},
    {"aLongClientWrapsOntoPages", withField(StatementField::Client, repeated("委", 10000)),
     "3000000", 6, repeated("委", 45)},
    {"aFigureLongerThanALine", {}, "1e300", 3, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementLayout, testing::ValuesIn(pagesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatementLayout, theScheduleMovesWholeToTheNextPage) {
    // The case number on more and more lines pushes the schedule down the first page and on.
    int moved = 0;
    for (int lines = 0; lines <= 60; ++lines) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        const std::vector<LaidOutPage> pages = form::layOutStatement(
            statementOf(withField(StatementField::CaseNumber, remarkLines(lines))), metrics);
        const std::vector<std::size_t> header = pagesHolding(pages, "本次适用");
        ASSERT_EQ(1u, header.size());
        std::size_t rows = 0;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            for (const TextRun& each : pages[i].runs) {
                if (each.text.starts_with("第 ") && each.text.ends_with(" 档")) {
                    EXPECT_EQ(header.front(), i) << each.text;  // a band's row
                    ++rows;
                }
            }
        }
        EXPECT_EQ(calc::feeBands().size(), rows);
        moved += header.front() > pagesHolding(pages, "一、收费标准").front() ? 1 : 0;
    }
    EXPECT_GT(moved, 0);  // some of them did not fit after the part's heading
}

TEST(StatementLayout, aScheduleLongerThanAPageRepeatsItsHeaderAndItsRule) {
    form::Statement statement;
    statement.lines.push_back({LineKind::ScheduleHeader, {"档次", "计费额度", "费率", "本次适用"}});
    for (int i = 1; i <= 80; ++i) {
        statement.lines.push_back(
            {LineKind::ScheduleRow, {"第 " + std::to_string(i) + " 档", "x", "1%", ""}});
    }
    const std::vector<LaidOutPage> pages = form::layOutStatement(statement, metrics);
    ASSERT_GE(pages.size(), 2u);
    int rows = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        const std::vector<TextRun>& runs = pages[i].runs;
        ASSERT_GE(runs.size(), 5u);
        // The header first, in bold, its top rule across the table at its top.
        EXPECT_EQ("档次", runs.front().text);
        EXPECT_EQ(FontRole::Bold, runs.front().role);
        const double top = runs.front().top - 2;
        EXPECT_TRUE(std::any_of(
            pages[i].rules.begin(), pages[i].rules.end(), [top](const form::PageRule& rule) {
                return std::abs(rule.y1 - top) < 1e-9 && rule.y2 == rule.y1 &&
                       rule.x1 == form::pageMargin &&
                       std::abs(rule.x2 - (form::pageWidth - form::pageMargin)) < 1e-9;
            }));
        EXPECT_EQ("第 " + std::to_string(rows + 1) + " 档", runs[4].text);  // and a row after it
        for (const TextRun& each : runs) {
            rows += each.text.starts_with("第 ") && each.text.ends_with(" 档") ? 1 : 0;
        }
    }
    EXPECT_EQ(80, rows);
}

TEST(StatementLayout, aHeadingStaysWithTheLineAfterIt) {
    for (int lines = 0; lines <= 60; ++lines) {
        SCOPED_TRACE(std::to_string(lines) + " lines");
        const form::Statement statement =
            statementOf(withField(StatementField::CaseNumber, remarkLines(lines)));
        std::vector<std::string> headings;
        for (const form::StatementLine& line : statement.lines) {
            if (line.kind == LineKind::Heading) {
                headings.push_back(form::lineText(line));
            }
        }
        for (const LaidOutPage& page : form::layOutStatement(statement, metrics)) {
            ASSERT_GE(page.runs.size(), 2u);
            const std::string& last = page.runs[page.runs.size() - 2].text;
            EXPECT_EQ(headings.end(), std::find(headings.begin(), headings.end(), last)) << last;
        }
    }
}

TEST(StatementLayout, aFigureThatFitsALineIsNeverSplit) {
    const std::string figure = "1,234,567,890元";
    for (int n = 30; n <= 48; ++n) {
        SCOPED_TRACE(std::to_string(n) + " 委");
        const std::vector<LaidOutPage> pages = form::layOutStatement(
            statementOf(withField(StatementField::Client, repeated("委", n) + figure)), metrics);
        EXPECT_EQ(1u, pagesHolding(pages, "1,234,567,890").size());
        // The text before it is never ended by a piece of it.
        for (const TextRun& each : pages.front().runs) {
            if (each.text.find("委") != std::string::npos && !each.text.starts_with("委托事项")) {
                EXPECT_TRUE(each.text.ends_with("委") || each.text.ends_with(figure)) << each.text;
            }
        }
    }
}

TEST(StatementLayout, aFigureLongerThanALineBreaksAfterAGroupSeparatorOnly) {
    std::vector<std::string> lines;
    for (const LaidOutPage& page : form::layOutStatement(statementOf({}, "1e300"), metrics)) {
        for (const TextRun& each : page.runs) {
            lines.push_back(each.text);
        }
    }
    int atGroups = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(lines[i].front()))) {
            continue;
        }
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(lines[i - 1].back())))
            << lines[i - 1] << " | " << lines[i];
        atGroups += lines[i - 1].back() == ',' ? 1 : 0;
    }
    EXPECT_GT(atGroups, 0);
}

TEST(StatementLayout, pageNumbersAndTheFootnoteAreOneSizeInTheBottomMargin) {
    const std::vector<LaidOutPage> pages = form::layOutStatement(
        statementOf(withField(StatementField::Remarks, remarkLines(200))), metrics);
    ASSERT_EQ(5u, pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const TextRun& number = pages[i].runs.back();
        EXPECT_EQ(form::pageNumberText(static_cast<int>(i + 1), 5), number.text);
        EXPECT_EQ(FontRole::Small, number.role);
        EXPECT_EQ(form::RunAlign::Centre, number.align);
        EXPECT_GE(number.top, textBottom);
        EXPECT_LE(number.top + number.height, form::pageHeight);
        EXPECT_EQ(1,
                  std::count_if(pages[i].runs.begin(), pages[i].runs.end(), [](const TextRun& run) {
                      return run.text.find("页 共") != std::string::npos;
                  }));
    }
    const TextRun& footnote = pages.back().runs[pages.back().runs.size() - 2];
    EXPECT_EQ("本计算单由 Velqor 1.0.0 生成", footnote.text);
    EXPECT_EQ(FontRole::Small, footnote.role);
    EXPECT_EQ(form::fontPoints(FontRole::Small), 9);
}

TEST(StatementLayout, pageTextReadsTopDownThenLeftToRight) {
    LaidOutPage page;
    page.runs = {{FontRole::Body, 100, 20, 50, 10, "b", form::RunAlign::Left},
                 {FontRole::Body, 60, 20, 50, 10, "a", form::RunAlign::Left},
                 {FontRole::Body, 60, 10, 50, 10, "top", form::RunAlign::Left}};
    EXPECT_EQ("top\na\nb\n", form::pageText(page));
}

struct ZoomCase {
    const char* name;
    std::vector<char> commands;  ///< '+', '-', 'w' (a wheel notch up), 'v' (down), 'f' (fit)
    double fitting;
    double factor;
};

void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << c.name;
}

class PreviewZoom : public testing::TestWithParam<ZoomCase> {};

TEST_P(PreviewZoom, goesThroughItsSteps) {
    const ZoomCase& c = GetParam();
    form::PreviewZoom zoom;
    for (const char each : c.commands) {
        switch (each) {
            case '+':
                zoom.zoomIn(c.fitting);
                break;
            case '-':
                zoom.zoomOut(c.fitting);
                break;
            case 'w':
                zoom.wheel(1, c.fitting);
                break;
            case 'v':
                zoom.wheel(-1, c.fitting);
                break;
            default:
                zoom.fitWidth();
        }
    }
    EXPECT_DOUBLE_EQ(c.factor, zoom.factor(c.fitting));
}

const ZoomCase zoomCases[] = {
    {"aNarrowPreviewStartsLegible", {}, 0.45, 0.8},
    {"aWidePreviewStartsAtItsWidth", {}, 1.2, 1.2},
    {"inFromTheLegibleSize", {'+'}, 0.45, 0.9},
    {"inFromBetweenSteps", {'+'}, 1.2, 1.25},
    {"outFromBetweenSteps", {'-'}, 1.2, 1.1},
    {"outStopsAtTheFirstStep", {'-', '-', '-', '-'}, 0.45, 0.5},
    {"inStopsAtTheLastStep", std::vector<char>(20, '+'), 0.45, 3.0},
    {"wheelNotches", {'w', 'w', 'v'}, 1.0, 1.1},
    {"fitWidthExactly", {'+', 'f'}, 0.45, 0.45},
    {"fitWidthFollowsTheWidth", {'f'}, 1.7, 1.7},
};

INSTANTIATE_TEST_SUITE_P(Cases, PreviewZoom, testing::ValuesIn(zoomCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreviewZoom, takesTheZoomKeysActionsAndLeavesTheRest) {
    form::PreviewZoom zoom;
    EXPECT_TRUE(zoom.take(form::KeyAction::ZoomIn, 0.45));
    EXPECT_DOUBLE_EQ(0.9, zoom.factor(0.45));
    EXPECT_TRUE(zoom.take(form::KeyAction::ZoomOut, 0.45));
    EXPECT_DOUBLE_EQ(0.8, zoom.factor(0.45));
    EXPECT_TRUE(zoom.take(form::KeyAction::FitWidth, 0.45));
    EXPECT_DOUBLE_EQ(0.45, zoom.factor(0.45));
    EXPECT_FALSE(zoom.take(form::KeyAction::OwnKey, 0.45));
    EXPECT_DOUBLE_EQ(0.45, zoom.factor(0.45));
}

TEST(PreviewZoom, fittingFactorFillsTheWidthBetweenItsGaps) {
    // 96 dpi: 4/3 pixels a point; A4 is 793.7 pixels wide at 1.
    EXPECT_NEAR(1.0, form::PreviewZoom::fittingFactor(793.7 + 16, 8, 4.0 / 3), 1e-3);
    EXPECT_NEAR(0.5, form::PreviewZoom::fittingFactor(396.85 + 16, 8, 4.0 / 3), 1e-3);
}

}  // namespace
