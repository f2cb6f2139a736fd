// The fee statement's metafile, played back by GDI under Wine: its texts are the statement's
// lines and stay inside the page's margins.

#include "win32/statement_page.h"
#include "win32/utf.h"

#include "form/calculator_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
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

/// What the metafile draws as text, in the order it draws it.
struct Drawn {
    std::wstring text;
};

int CALLBACK collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM context) {
    if (record->iType == EMR_EXTTEXTOUTW) {
        auto& drawn = *reinterpret_cast<Drawn*>(context);
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) +
                                                             text->emrtext.offString);
        drawn.text.append(chars, text->emrtext.nChars);
    }
    return 1;
}

std::wstring withoutBlanks(std::wstring text) {
    std::erase_if(text, [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; });
    return text;
}

struct PageCase {
    const char* name;
    InputMode mode;
    std::string_view known;
    form::StatementFields fields;
};

void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.name;
}

class StatementMetafile : public testing::TestWithParam<PageCase> {};

TEST_P(StatementMetafile, drawsEveryLineInsideTheMargins) {
    const PageCase& c = GetParam();
    const form::Statement statement =
        form::makeStatement(workingOf(c.mode, c.known, "100", "10"), c.fields, {}, "1.0.0");
    HENHMETAFILE metafile = win32::drawStatement(statement);
    ASSERT_NE(nullptr, metafile);
    ENHMETAHEADER header{};
    ASSERT_NE(0u, GetEnhMetaFileHeader(metafile, sizeof header, &header));
    EXPECT_EQ(0, header.rclFrame.left);
    EXPECT_EQ(21000, header.rclFrame.right);
    EXPECT_EQ(29700, header.rclFrame.bottom);

    Drawn drawn;
    EnumEnhMetaFile(nullptr, metafile, collect, &drawn, nullptr);
    std::wstring expected;
    for (const form::StatementLine& line : statement.lines) {
        expected += win32::toWide(form::lineText(line));
    }
    EXPECT_EQ(win32::toUtf8(withoutBlanks(expected)), win32::toUtf8(withoutBlanks(drawn.text)));

    // The bounds of everything drawn, from the reference device's pixels to millimetres.
    const double mmPerPixelX = static_cast<double>(header.szlMillimeters.cx) / header.szlDevice.cx;
    const double mmPerPixelY = static_cast<double>(header.szlMillimeters.cy) / header.szlDevice.cy;
    const RECTL& all = header.rclBounds;
    EXPECT_GE(all.left * mmPerPixelX, win32::pageMarginMm - 0.5);
    EXPECT_GE(all.top * mmPerPixelY, win32::pageMarginMm - 0.5);
    EXPECT_LE(all.right * mmPerPixelX, win32::pageWidthMm - win32::pageMarginMm + 0.5);
    EXPECT_LE(all.bottom * mmPerPixelY, win32::pageHeightMm - win32::pageMarginMm + 0.5);
    DeleteEnhMetaFile(metafile);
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
    {"emptyFields", InputMode::FromBase, "3000000", {}},
    {"filledFeeKnown",
     InputMode::FromFee,
     "10000",
     {"（2026）京01司鉴字第12号", "北京市第一中级人民法院", "某某司法鉴定所", "房地产评估",
      "某省司法鉴定收费标准", "已预付", "2026年12月25日"}},
    {"longFieldsWrapAndShrink",
     InputMode::FromGain,
     "1亿",
     {longHan, longText, longHan, longHan, longHan, longHan + "\n" + longHan, "今天"}},
    {"oddCharacters",
     InputMode::FromBase,
     "0",
     {"<b>&amp;</b>", "%1 %2%", "¥ ￥ ①", "", "", "", ""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StatementMetafile, testing::ValuesIn(pageCases),
                         [](const auto& info) { return std::string(info.param.name); });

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
