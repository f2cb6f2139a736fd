// The fee statement's metafiles, played back by GDI under Wine: their texts are the statement's
// lines, inside the pages' margins, at the body's size on every page, each page numbered.

#include "win32/statement_page.h"
#include "win32/utf.h"

#include "form/calculator_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

using calc::InputMode;

calc::Working workingOf(InputMode mode, std::string_view known, std::string_view markup,
                        std::string_view share) {
    form::CalculatorForm calculator;
    if (mode != InputMode::FromBase) {
        calculator.selectMode(mode);
    }
    form::ScreenTexts screen{{"0", "0", "0"}, markup, share};
    const form::AmountBox box = form::amount(mode).box;
    screen.boxes[static_cast<std::size_t>(box)] = known;
    calculator.amountChanged(box, screen);
    const std::optional<calc::Working> working = calculator.working();
    EXPECT_TRUE(working.has_value());
    return working.value_or(calc::Working{});
}

/// One text a page draws, with the face it is drawn in and where.
struct DrawnText {
    std::wstring text;
    LONG height = 0;  ///< the face's height, logical units (negative: the character height)
    LONG weight = 0;
    POINTL at{};  ///< the top-left corner it is drawn from, tenths of a millimetre
};

/// What a page draws as text, in the order it draws it.
struct Drawn {
    std::vector<DrawnText> texts;
    std::map<DWORD, LOGFONTW> fonts;  // by the object's index in the handle table
    LOGFONTW current{};
};

int CALLBACK collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM context) {
    auto& drawn = *reinterpret_cast<Drawn*>(context);
    if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
        const auto* font = reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record);
        drawn.fonts[font->ihFont] = font->elfw.elfLogFont;
    } else if (record->iType == EMR_SELECTOBJECT) {
        const auto* select = reinterpret_cast<const EMRSELECTOBJECT*>(record);
        if (const auto at = drawn.fonts.find(select->ihObject); at != drawn.fonts.end()) {
            drawn.current = at->second;
        }
    } else if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) +
                                                             text->emrtext.offString);
        drawn.texts.push_back({std::wstring(chars, text->emrtext.nChars), drawn.current.lfHeight,
                               drawn.current.lfWeight, text->emrtext.ptlReference});
    }
    return 1;
}

std::wstring withoutBlanks(std::wstring text) {
    std::erase_if(text, [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; });
    return text;
}

/// Each page's texts, the page number at its foot set apart.
struct Page {
    std::vector<DrawnText> texts;
    std::wstring foot;
    ENHMETAHEADER header{};
};

std::vector<Page> pagesOf(const win32::StatementPages& pages) {
    std::vector<Page> read;
    for (std::size_t i = 0; i < pages.count(); ++i) {
        Drawn drawn;
        EnumEnhMetaFile(nullptr, pages.page(i), collect, &drawn, nullptr);
        Page page;
        GetEnhMetaFileHeader(pages.page(i), sizeof page.header, &page.header);
        const std::wstring foot = win32::toWide(
            form::pageNumberText(static_cast<int>(i + 1), static_cast<int>(pages.count())));
        for (DrawnText& each : drawn.texts) {
            if (each.text == foot) {
                page.foot = each.text;
            } else {
                page.texts.push_back(std::move(each));
            }
        }
        read.push_back(std::move(page));
    }
    return read;
}

struct PageCase {
    const char* name;
    InputMode mode;
    std::string_view known;
    form::StatementFields fields;
    std::size_t pages;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class StatementMetafile : public testing::TestWithParam<PageCase> {};

TEST_P(StatementMetafile, drawsEveryLineInsideTheMargins) {
    const PageCase& c = GetParam();
    const form::Statement statement =
        form::makeStatement(workingOf(c.mode, c.known, "100", "10"), c.fields, {}, "1.0.0");
    const win32::StatementPages pages = win32::drawStatement(statement);
    ASSERT_EQ(c.pages, pages.count());
    std::wstring drawn;
    for (const Page& page : pagesOf(pages)) {
        EXPECT_EQ(0, page.header.rclFrame.left);
        EXPECT_EQ(21000, page.header.rclFrame.right);
        EXPECT_EQ(29700, page.header.rclFrame.bottom);
        EXPECT_FALSE(page.foot.empty()) << "a page without its number";
        // The bounds of everything drawn, from the reference device's pixels to millimetres:
        // inside the margins but for the page's number, in the middle of the bottom one.
        const double mmPerPixelX =
            static_cast<double>(page.header.szlMillimeters.cx) / page.header.szlDevice.cx;
        const double mmPerPixelY =
            static_cast<double>(page.header.szlMillimeters.cy) / page.header.szlDevice.cy;
        const RECTL& all = page.header.rclBounds;
        EXPECT_GE(all.left * mmPerPixelX, win32::pageMarginMm - 0.5);
        EXPECT_GE(all.top * mmPerPixelY, win32::pageMarginMm - 0.5);
        EXPECT_LE(all.right * mmPerPixelX, win32::pageWidthMm - win32::pageMarginMm + 0.5);
        EXPECT_LE(all.bottom * mmPerPixelY, win32::pageHeightMm - win32::pageMarginMm / 4.0);
        // Every line of the statement above the bottom margin: its top a line's height above.
        for (const DrawnText& each : page.texts) {
            drawn += each.text;
            EXPECT_LE(each.at.y - each.height, (win32::pageHeightMm - win32::pageMarginMm) * 10)
                << win32::toUtf8(each.text);
        }
    }
    std::wstring expected;
    for (const form::StatementLine& line : statement.lines) {
        expected += win32::toWide(form::lineText(line));
    }
    EXPECT_EQ(win32::toUtf8(withoutBlanks(expected)), win32::toUtf8(withoutBlanks(drawn)));
}

TEST_P(StatementMetafile, drawsThePagesOfItsPageModel) {
    const PageCase& c = GetParam();
    const form::Statement statement =
        form::makeStatement(workingOf(c.mode, c.known, "100", "10"), c.fields, {}, "1.0.0");
    const std::vector<form::LaidOutPage> model = win32::layOutStatement(statement);
    const win32::StatementPages pages = win32::drawStatement(statement);
    ASSERT_EQ(model.size(), pages.count());
    for (std::size_t i = 0; i < pages.count(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        Drawn drawn;
        EnumEnhMetaFile(nullptr, pages.page(i), collect, &drawn, nullptr);
        // Run by run, each text where the model puts it, its number last; nothing else.
        ASSERT_EQ(model[i].runs.size(), drawn.texts.size());
        for (std::size_t k = 0; k < drawn.texts.size(); ++k) {
            const form::TextRun& run = model[i].runs[k];
            const DrawnText& text = drawn.texts[k];
            EXPECT_EQ(run.text, win32::toUtf8(text.text));
            EXPECT_EQ(form::isBold(run.role) ? FW_BOLD : FW_NORMAL, text.weight) << run.text;
            if (run.align == form::RunAlign::Left) {
                EXPECT_NEAR(run.left * 25.4 / 72 * 10, text.at.x, 1) << run.text;
            }
            // Inside the run's box from its top to its bottom, tenths of a millimetre.
            EXPECT_GE(text.at.y, run.top * 25.4 / 72 * 10 - 1) << run.text;
            EXPECT_LE(text.at.y - text.height, (run.top + run.height) * 25.4 / 72 * 10 + 1);
        }
    }
}

const std::string longText(400, 'x');
const std::string longHan = [] {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "关于某某有限公司名下房地产的市场价值评估，";
    }
    return text;
}();

const PageCase pageCases[] = {
    {"emptyFields", InputMode::FromBase, "3000000", {}, 1},
    {"filledFeeKnown",
     InputMode::FromFee,
     "10000",
     {"（2026）京01司鉴字第12号", "北京市第一中级人民法院", "某某司法鉴定所", "房地产评估",
      "某省司法鉴定收费标准", "已预付", "2026年12月25日"},
     1},
    {"longFieldsWrapOntoPages",
     InputMode::FromGain,
     "1亿",
     {longHan, longText, longHan, longHan, longHan, longHan + "\n" + longHan, "今天"},
     4},
    {"oddCharacters",
     InputMode::FromBase,
     "0",
     {"<b>&amp;</b>", "%1 %2%", "¥ ￥ ①", "", "", "", ""},
     1},
    {"aFigureLongerThanALine", InputMode::FromBase, "1e300", {}, 3},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementMetafile, testing::ValuesIn(pageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StatementMetafile, theBandUsedIsBold) {
    const form::Statement statement = form::makeStatement(
        workingOf(InputMode::FromBase, "3000000", "100", "10"), {}, {}, "1.0.0");
    std::map<std::wstring, LONG> weights;
    for (const Page& page : pagesOf(win32::drawStatement(statement))) {
        for (const DrawnText& each : page.texts) {
            weights.emplace(each.text, each.weight);
        }
    }
    EXPECT_EQ(FW_BOLD, weights[L"第 4 档"]);
    EXPECT_EQ(FW_BOLD, weights[L"0.25%"]);
    EXPECT_EQ(FW_NORMAL, weights[L"第 3 档"]);
    EXPECT_EQ(FW_NORMAL, weights[L"第 5 档"]);
    EXPECT_EQ(FW_NORMAL, weights[L"加成：100%"]);
}

TEST(StatementMetafile, theHeadingAfterTheScheduleIsClearOfIt) {
    const form::Statement statement = form::makeStatement(
        workingOf(InputMode::FromBase, "3000000", "100", "10"), {}, {}, "1.0.0");
    const DrawnText* lastRow = nullptr;
    const DrawnText* heading = nullptr;
    const std::vector<Page> pages = pagesOf(win32::drawStatement(statement));
    ASSERT_EQ(1u, pages.size());
    for (const DrawnText& each : pages.front().texts) {
        if (each.text == L"1 亿元以上") {
            lastRow = &each;
        } else if (each.text == L"二、已知条件") {
            heading = &each;
        }
    }
    ASSERT_NE(nullptr, lastRow);
    ASSERT_NE(nullptr, heading);
    // Below the last row's text, its padding and bottom rule, and a gap: 2.5 mm at the least.
    EXPECT_GE(heading->at.y - (lastRow->at.y - lastRow->height), 25);
}

TEST(StatementMetafile, longFieldsKeepTheBodySizeOnEveryPage) {
    const calc::Working working = workingOf(InputMode::FromBase, "3000000", "100", "10");
    LONG bodyHeight = 0;
    for (const Page& page :
         pagesOf(win32::drawStatement(form::makeStatement(working, {}, {}, "1.0.0")))) {
        for (const DrawnText& each : page.texts) {
            if (each.text.find(L"人民币") != std::wstring::npos) {
                bodyHeight = each.height;
            }
        }
    }
    ASSERT_NE(0, bodyHeight);
    form::StatementFields fields;
    std::string client;
    for (int i = 0; i < 10000; ++i) {
        client += "委";
    }
    std::string remarks;
    for (int i = 1; i <= 200; ++i) {
        remarks += "第" + std::to_string(i) + "行\n";
    }
    fields[static_cast<std::size_t>(form::StatementField::Client)] = client;
    fields[static_cast<std::size_t>(form::StatementField::Remarks)] = remarks;
    const std::vector<Page> pages =
        pagesOf(win32::drawStatement(form::makeStatement(working, fields, {}, "1.0.0")));
    ASSERT_GE(pages.size(), 4u);
    int amounts = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE("page " + std::to_string(i + 1));
        EXPECT_EQ(win32::toWide(form::pageNumberText(static_cast<int>(i + 1),
                                                     static_cast<int>(pages.size()))),
                  pages[i].foot);
        std::map<LONG, int> heights;
        for (const DrawnText& each : pages[i].texts) {
            ++heights[each.height];
            if (each.text.find(L"人民币") != std::wstring::npos) {
                EXPECT_EQ(bodyHeight, each.height) << win32::toUtf8(each.text);
                ++amounts;
            }
        }
        // Most of every page is at the body's size.
        const auto most =
            std::max_element(heights.begin(), heights.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        ASSERT_NE(heights.end(), most);
        EXPECT_EQ(bodyHeight, most->first);
    }
    EXPECT_EQ(3, amounts);
}

TEST(StatementMetafile, aFigureNeverBreaksInsideANumber) {
    const form::Statement statement =
        form::makeStatement(workingOf(InputMode::FromBase, "1e300", "100", "10"), {}, {}, "1.0.0");
    std::vector<std::wstring> lines;
    for (const Page& page : pagesOf(win32::drawStatement(statement))) {
        for (const DrawnText& each : page.texts) {
            lines.push_back(each.text);
        }
    }
    int brokenAtGroups = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::wstring& before = lines[i - 1];
        const std::wstring& after = lines[i];
        if (before.empty() || after.empty() || !std::iswdigit(static_cast<wint_t>(after[0]))) {
            continue;
        }
        // A line that goes on with a figure follows one that ended at a group separator, never
        // one that ended inside a group of digits.
        EXPECT_FALSE(std::iswdigit(static_cast<wint_t>(before.back())))
            << win32::toUtf8(before) << " | " << win32::toUtf8(after);
        brokenAtGroups += before.back() == L',' ? 1 : 0;
    }
    EXPECT_GT(brokenAtGroups, 0);  // the 301 digits do not fit one line
}

/// A header value of the clipboard's HTML, as the offset it names.
std::size_t offsetOf(const std::string& data, const std::string& key) {
    const std::size_t at = data.find(key + ":");
    return at == std::string::npos ? std::string::npos
                                   : std::stoul(data.substr(at + key.size() + 1, 10));
}

TEST(ClipboardHtml, namesTheDocumentAndTheBodyAsTheFragmentByByteOffsets) {
    struct Case {
        std::string html;
        std::string fragment;
    };
    const Case cases[] = {
        {"<html><head><title>计算单</title></head><body>\n<p>人民币壹万元整</p>\n</body></html>",
         "\n<p>人民币壹万元整</p>\n"},
        {"<p>A&amp;B</p>", "<p>A&amp;B</p>"},  // no body: the whole of it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        const std::string data = win32::clipboardHtml(c.html);
        EXPECT_EQ(0u, data.find("Version:0.9\r\n"));
        const std::size_t startHtml = offsetOf(data, "StartHTML");
        const std::size_t endHtml = offsetOf(data, "EndHTML");
        const std::size_t start = offsetOf(data, "StartFragment");
        const std::size_t end = offsetOf(data, "EndFragment");
        ASSERT_LE(startHtml, start);
        ASSERT_LE(start, end);
        EXPECT_EQ(data.size(), endHtml);
        EXPECT_EQ(0u, data.compare(startHtml, 6, "<html>"));
        EXPECT_EQ(c.fragment, data.substr(start, end - start));
        EXPECT_EQ("<!--StartFragment-->", data.substr(start - 20, 20));
        EXPECT_EQ(0u, data.compare(end, 18, "<!--EndFragment-->"));
    }
}

}  // namespace
