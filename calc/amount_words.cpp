#include "calc/amount_words.h"

#include "calc/chinese_numerals.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace calc::words {

namespace {

using numerals::Unit;
using scan::AmountCursor;

bool isLatinLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The signs of other currencies; the full-width dollar reads as '$' already.
bool isOtherCurrencySign(char32_t c) {
    switch (c) {
        case '$':
        case 0x00A2:  // ¢
        case 0x00A3:  // £
        case 0x0E3F:  // ฿
        case 0x20A3:  // ₣
        case 0x20A6:  // ₦
        case 0x20A9:  // ₩
        case 0x20AB:  // ₫
        case 0x20AC:  // €
        case 0x20B1:  // ₱
        case 0x20B4:  // ₴
        case 0x20B9:  // ₹
        case 0x20BA:  // ₺
        case 0x20BD:  // ₽
        case 0x5186:  // 円
        case 0xFFE0:  // ￠
        case 0xFFE1:  // ￡
        case 0xFFE6:  // ￦
            return true;
        default:
            return false;
    }
}

// ISO codes as documents write them before or after an amount.
constexpr std::array<std::u32string_view, 18> kCurrencyCodes{
    U"USD", U"HKD", U"EUR", U"GBP", U"JPY", U"MOP", U"KRW", U"TWD", U"NTD",
    U"SGD", U"AUD", U"CAD", U"CHF", U"NZD", U"RUB", U"INR", U"THB", U"MYR",
};

// Chinese names of other currencies and of their fractions, simplified and traditional. Many
// hold 元 or 分, so they are looked for before the units are.
constexpr std::array<std::u32string_view, 40> kCurrencyNames{
    U"美元",   U"美金",   U"美分",   U"港币",   U"港幣", U"港元",   U"港圆",   U"港圓",
    U"澳门元", U"澳門元", U"澳门币", U"澳門幣", U"澳元", U"新台币", U"新臺幣", U"新台幣",
    U"台币",   U"台幣",   U"臺幣",   U"欧元",   U"歐元", U"欧分",   U"歐分",   U"英镑",
    U"英鎊",   U"便士",   U"日元",   U"日圆",   U"日圓", U"日币",   U"日幣",   U"韩元",
    U"韓元",   U"韩币",   U"韓幣",   U"卢布",   U"盧布", U"卢比",   U"法郎",   U"加元",
};

// Whether one of the words stands at the cursor.
template <std::size_t count>
bool isAnyOf(const AmountCursor& cursor, const std::array<std::u32string_view, count>& words) {
    const char32_t c = cursor.code();
    const char32_t folded = c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
    for (const std::u32string_view word : words) {
        if (word.front() != folded) {
            continue;
        }
        AmountCursor ahead = cursor;
        if (scan::skipWord(ahead, word)) {
            return true;
        }
    }
    return false;
}

bool isCurrencyCode(const AmountCursor& cursor) {
    for (const std::u32string_view code : kCurrencyCodes) {
        AmountCursor ahead = cursor;
        if (scan::skipWord(ahead, code) && !isLatinLetter(ahead.code())) {
            return true;
        }
    }
    return false;
}

// Whether an ideograph of U+4E00–U+9FFF may matter to the amount: a numeral, a unit, 负, the
// first character of 人民币 or of another currency's name. Any other is a plain word, passed
// in one step: most of a pasted document is made of them. The numerals and units of
// chinese_numerals.cpp stand here again in one switch: asking those functions for every
// character of a long paste costs half as much again.
bool mayMatter(char32_t c) {
    switch (c) {
        case 0x96F6:  // 零
        case 0x4E00:  // 一
        case 0x4E8C:  // 二
        case 0x4E09:  // 三
        case 0x56DB:  // 四
        case 0x4E94:  // 五
        case 0x516D:  // 六
        case 0x4E03:  // 七
        case 0x516B:  // 八
        case 0x4E5D:  // 九
        case 0x58F9:  // 壹
        case 0x8D30:  // 贰
        case 0x8CB3:  // 貳
        case 0x4E24:  // 两
        case 0x5169:  // 兩
        case 0x4FE9:  // 俩
        case 0x5006:  // 倆
        case 0x53C1:  // 叁
        case 0x53C3:  // 參
        case 0x53C4:  // 叄
        case 0x8086:  // 肆
        case 0x4F0D:  // 伍
        case 0x9646:  // 陆
        case 0x9678:  // 陸
        case 0x67D2:  // 柒
        case 0x634C:  // 捌
        case 0x7396:  // 玖
        case 0x5EFF:  // 廿
        case 0x5345:  // 卅
        case 0x5341:  // 十
        case 0x62FE:  // 拾
        case 0x767E:  // 百
        case 0x4F70:  // 佰
        case 0x5343:  // 千
        case 0x4EDF:  // 仟
        case 0x4E07:  // 万
        case 0x842C:  // 萬
        case 0x4EBF:  // 亿
        case 0x5104:  // 億
        case 0x5143:  // 元
        case 0x5706:  // 圆
        case 0x5713:  // 圓
        case 0x89D2:  // 角
        case 0x5206:  // 分
        case 0x8D1F:  // 负
        case 0x8CA0:  // 負
        case 0x4EBA:  // 人
        case 0x7F8E:  // 美
        case 0x6E2F:  // 港
        case 0x6FB3:  // 澳
        case 0x65B0:  // 新
        case 0x53F0:  // 台
        case 0x81FA:  // 臺
        case 0x6B27:  // 欧
        case 0x6B50:  // 歐
        case 0x82F1:  // 英
        case 0x4FBF:  // 便
        case 0x65E5:  // 日
        case 0x97E9:  // 韩
        case 0x97D3:  // 韓
        case 0x5362:  // 卢
        case 0x76E7:  // 盧
        case 0x6CD5:  // 法
        case 0x52A0:  // 加
        case 0x5186:  // 円
            return true;
        default:
            return false;
    }
}

bool isPlainIdeograph(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FFF && !mayMatter(c);
}

// A point before a digit, &H or &O: the start of a figure rather than a word.
bool beginsFigureNotation(const AmountCursor& cursor) {
    const char32_t c = cursor.code();
    if (c != '.' && c != '&') {
        return false;
    }
    AmountCursor ahead = cursor;
    ahead.advance();
    const char32_t next = ahead.code();
    if (c == '.') {
        return scan::isAsciiDigit(next);
    }
    return next == 'H' || next == 'h' || next == 'O' || next == 'o';
}

// The words before an amount that are part of how it is written, looked past to find the word
// that says what it is: the yuan's names, 为 and 是, colons, opening brackets and quotes, gaps.
constexpr std::array<std::u32string_view, 23> kPassedBefore{
    U"人民币", U"人民幣", U"RMB",  U"CNY",  U"¥",    U"￥",   U"为", U"為",
    U"是",     U":",      U"(",    U"\"",   U"'",    U"“",    U"‘",  U"「",
    U"『",     U" ",      U"共计", U"合计", U"共計", U"合計", U"计",
};

// Words right before an amount that make it a bound or an estimate, the longer first so that
// the word named is the one written.
constexpr std::array<std::u32string_view, 56> kBoundsBefore{
    U"不超过", U"不超過", U"不低于", U"不低於", U"不少于", U"不少於", U"不高于", U"不高於",
    U"不多于", U"不多於", U"不大于", U"不大於", U"不小于", U"不小於", U"不足",   U"不到",
    U"将近",   U"將近",   U"接近",   U"大约",   U"大約",   U"约合",   U"約合",   U"大概",
    U"超过",   U"超過",   U"低于",   U"低於",   U"高于",   U"高於",   U"多于",   U"多於",
    U"少于",   U"少於",   U"小于",   U"大于",   U"至少",   U"至多",   U"最多",   U"最少",
    U"最高",   U"最低",   U"高达",   U"高達",   U"上限",   U"下限",   U"约",     U"約",
    U"近",     U"超",     U"逾",     U"达",     U"達",     U"估",     U"预计",   U"預計",
};

// Words right after an amount that make it a bound or an estimate.
constexpr std::array<std::u32string_view, 14> kBoundsAfter{
    U"以上", U"以下", U"以内", U"以內", U"左右", U"上下", U"有余",
    U"有餘", U"出头", U"出頭", U"之多", U"之内", U"封顶", U"封頂",
};

// One character after an amount that makes it a bound when nothing but its unit or the end of
// the phrase follows: 10万余元, 5000多元, 3000元起, 十万许.
bool isBoundCharacter(char32_t c) {
    return c == U'余' || c == U'餘' || c == U'多' || c == U'起' || c == U'许' || c == U'許';
}

bool isLatinWordLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Letters that a careless typist or a scan puts for digits: O for 0, l and I for 1, S for 5.
bool looksLikeDigit(char32_t c) {
    return c == 'O' || c == 'o' || c == 'l' || c == 'I' || c == 'S' || c == 's' || c == 'Z' ||
           c == 'B';
}

// Latin letters documents write for a unit after figures: W (万), k, K, m, M.
bool isUnitLetter(char32_t c) {
    return c == 'W' || c == 'w' || c == 'K' || c == 'k' || c == 'M' || c == 'm';
}

// Currencies by their English names, lower case.
constexpr std::array<std::string_view, 38> kCurrencyWords{
    "dollar", "dollars", "usd",   "euro",   "euros",  "pound",    "pounds", "yen",
    "won",    "baht",    "dong",  "rupee",  "rupees", "peso",     "pesos",  "ringgit",
    "dirham", "dirhams", "franc", "francs", "krona",  "krone",    "kronor", "kroner",
    "rand",   "real",    "reais", "lira",   "ruble",  "rubles",   "rouble", "roubles",
    "riyal",  "riyals",  "dinar", "dinars", "bucks",  "sterling",
};

bool isYuanWord(std::string_view lower) {
    return lower == "yuan" || lower == "rmb" || lower == "cny";
}

// Whether a run of Latin letters names a currency: an ISO code's shape (three capitals) or an
// English name.
bool namesCurrency(std::string_view run, std::string_view lower) {
    if (run.size() == 3 &&
        std::all_of(run.begin(), run.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
        return true;
    }
    return std::find(kCurrencyWords.begin(), kCurrencyWords.end(), lower) != kCurrencyWords.end();
}

// The last character of a text and its length; kEnd for an empty text.
scan::CodePoint lastCharacter(std::string_view text) {
    if (text.empty()) {
        return {scan::kEnd, 0};
    }
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 &&
           (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80) {
        --start;
    }
    const scan::CodePoint decoded = scan::codePointAt(text, start);
    if (decoded.length != text.size() - start) {
        return {scan::kInvalid, 1};
    }
    return decoded;
}

// Characters other currencies' Chinese names end in: 泰铢, 越南盾, 新加坡元, 瑞士法郎, 英镑.
bool endsCurrencyName(char32_t c) {
    switch (c) {
        case U'铢':
        case U'銖':
        case U'盾':
        case U'币':
        case U'幣':
        case U'镑':
        case U'鎊':
        case U'郎':
        case U'元':
        case U'圆':
        case U'圓':
        case U'索':
        case U'朗':
        case U'比':
        case U'尔':
        case U'爾':
        case U'姆':
        case U'特':
        case U'拉':
            return true;
        default:
            return false;
    }
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isIdeograph(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FFF;
}

// The word of Chinese characters after bare figures, and why it refuses them: another
// currency's name (泰铢, 越南盾, 美元) or a unit the reader does not know (人, 件).
Neighbour chineseWordAfter(AmountCursor cursor) {
    std::string word;
    constexpr int kLongestName = 5;
    AmountCursor ahead = cursor;
    for (int i = 0; i < kLongestName && isIdeograph(ahead.code()); ++i) {
        const char32_t c = ahead.code();
        appendUtf8(word, c);
        if (i > 0 && endsCurrencyName(c)) {
            return {AmountRefusal::NotRenminbi, word};
        }
        ahead.advance();
        if (ahead.afterGap()) {
            break;
        }
    }
    std::string named;
    AmountCursor first = cursor;
    appendUtf8(named, first.code());
    if (isOtherCurrency(cursor, false)) {
        return {AmountRefusal::NotRenminbi, word};
    }
    return {AmountRefusal::UnitUnclear, named};
}

// The word of Latin letters at the cursor after bare figures, and whether it refuses them.
Neighbour latinWordAfter(AmountCursor cursor) {
    const bool touching = !cursor.afterGap();
    std::string run;
    std::string lower;
    bool allLookAlike = true;
    constexpr std::size_t kLongestNamed = 16;
    AmountCursor ahead = cursor;
    for (; isLatinWordLetter(ahead.code()); ahead.advance()) {
        const char32_t c = ahead.code();
        allLookAlike = allLookAlike && looksLikeDigit(c);
        if (run.size() < kLongestNamed) {
            run += static_cast<char>(c);
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
        }
        AmountCursor next = ahead;
        next.advance();
        if (next.afterGap() || next.afterComma()) {
            ahead = next;
            break;  // the word ends at a gap or a comma
        }
    }
    if (cursor.afterComma()) {
        // 1,OOO: letters for the digits of a group; 255，xyz: a word after a comma.
        return touching && allLookAlike ? Neighbour{AmountRefusal::LetterInFigures, {}}
                                        : Neighbour{};
    }
    const bool figureNext = !ahead.afterGap() && isFigureOrNumeral(ahead.code());
    if (touching && (figureNext || allLookAlike)) {
        return {AmountRefusal::LetterInFigures, {}};  // 1O0000, 100O, 1,OOO
    }
    if (isYuanWord(lower)) {
        return {};
    }
    if (namesCurrency(run, lower) || isCurrencyCode(cursor)) {
        return {AmountRefusal::NotRenminbi, run};
    }
    if (touching && run.size() == 1 && !isUnitLetter(cursor.code())) {
        return {AmountRefusal::LetterInFigures, {}};  // 2e, 1.5e3x
    }
    return {AmountRefusal::UnitUnclear, run};
}

// A bound right at the cursor, named: 以上, 左右, and 余 多 起 before the unit or the end.
std::optional<std::string> boundAt(const AmountCursor& cursor) {
    const char32_t c = cursor.code();
    if (!isIdeograph(c)) {
        return std::nullopt;
    }
    for (const std::u32string_view word : kBoundsAfter) {
        AmountCursor ahead = cursor;
        if (word.front() == c && scan::skipWord(ahead, word)) {
            std::string named;
            for (const char32_t w : word) {
                appendUtf8(named, w);
            }
            return named;
        }
    }
    if (!isBoundCharacter(c)) {
        return std::nullopt;
    }
    AmountCursor after = cursor;
    after.advance();
    const char32_t next = after.code();
    const bool endsPhrase = next == scan::kEnd || after.afterGap() || !isIdeograph(next) ||
                            numerals::unitOf(next) != Unit::None || next == U'块' || next == U'塊';
    if (!endsPhrase) {
        return std::nullopt;  // 多次, 余额, 起诉: a word of its own
    }
    std::string named;
    appendUtf8(named, c);
    return named;
}

bool isClosingMark(char32_t c) {
    return c == ')' || c == '"' || c == '\'' || c == 0x201D || c == 0x2019 || c == 0x300D ||
           c == 0x300F || c == 0x3011;
}

// A measure or time word that makes the numeral before it a count or a date: 一副, 3笔,
// 2025年, 36期, 1号楼, 二审.
bool isMeasureWord(char32_t c) {
    switch (c) {
        case U'年':
        case U'月':
        case U'日':
        case U'号':
        case U'號':
        case U'期':
        case U'笔':
        case U'筆':
        case U'副':
        case U'方':
        case U'次':
        case U'件':
        case U'个':
        case U'個':
        case U'人':
        case U'名':
        case U'位':
        case U'项':
        case U'項':
        case U'条':
        case U'條':
        case U'款':
        case U'层':
        case U'層':
        case U'楼':
        case U'樓':
        case U'栋':
        case U'棟':
        case U'幢':
        case U'套':
        case U'间':
        case U'間':
        case U'页':
        case U'頁':
        case U'份':
        case U'张':
        case U'張':
        case U'本':
        case U'天':
        case U'周':
        case U'週':
        case U'岁':
        case U'歲':
        case U'审':
        case U'審':
        case U'级':
        case U'級':
        case U'届':
        case U'屆':
        case U'批':
        case U'台':
        case U'辆':
        case U'輛':
        case U'户':
        case U'戶':
        case U'家':
        case U'处':
        case U'處':
        case U'宗':
        case U'轮':
        case U'輪':
        case U'章':
        case U'节':
        case U'節':
        case U'时':
        case U'時':
        case U'季':
        case U'室':
        case U'组':
        case U'組':
        case U'类':
        case U'類':
        case U'种':
        case U'種':
        case U'部':
        case U'册':
        case U'冊':
        case U'包':
        case U'箱':
        case U'只':
        case U'头':
        case U'頭':
        case U'匹':
        case U'棵':
        case U'株':
        case U'亩':
        case U'畝':
        case U'吨':
        case U'噸':
        case U'斤':
        case U'米':
        case U'平':
        case U'股':
        case U'倍':
        case U'成':
        case U'折':
        case U'座':
        case U'小':
        case U'栏':
        case U'欄':
        case U'行':
        case U'列':
        case U'段':
        case U'篇':
        case U'卷':
        case U'星':
        case U'公':
            return true;
        default:
            return false;
    }
}

// Surnames before a single numeral make it a name: 张三, 李四, 王五. Those that are as often a
// word of their own (付, 于, 向, 方) are left out: 支付一 is no name.
bool isCommonSurname(char32_t c) {
    static constexpr std::u32string_view kSurnames =
        U"张王李赵刘陈杨黄吴周徐孙马朱胡郭何高林罗郑梁谢宋唐许韩冯邓曹彭曾肖田董袁潘蒋蔡余"
        U"杜叶程苏魏吕丁任沈姚卢姜崔钟谭陆汪范金石廖贾夏韦白邹孟熊秦邱江尹薛闫段雷侯龙史"
        U"陶黎贺顾毛郝龚邵钱严覃武戴莫孔汤張趙劉陳楊黃吳孫馬鄭謝韓馮鄧蔣葉蘇呂譚陸賈鍾";
    return kSurnames.find(c) != std::u32string_view::npos;
}

// A numeral character of a word's count: the digits, 〇 零 两, 十 百 千, 廿 卅.
bool isCountNumeral(char32_t c) {
    if (scan::isAsciiDigit(c)) {
        return true;
    }
    if (c < 0x3000) {
        return false;
    }
    if (numerals::chineseDigit(c) >= 0 || numerals::tensNumeral(c) >= 0) {
        return true;
    }
    const Unit unit = numerals::unitOf(c);
    return unit == Unit::Ten || unit == Unit::Hundred || unit == Unit::Thousand;
}

bool isOrdinaryDigitNumeral(char32_t c) {
    return std::u32string_view(U"一二三四五六七八九").find(c) != std::u32string_view::npos;
}

// What comes after 一 in words that hold it without counting: 一致, 一律, 一般, 一切 …
bool endsFixedWordAfterOne(char32_t c) {
    return std::u32string_view(
               U"致律并併起般切旦些直定经經同样樣再概贯貫向共齐齊体體揽攬览覽道流番如")
               .find(c) != std::u32string_view::npos;
}

// What comes before 一 in words that hold it without counting: 统一, 唯一, 同一, 之一 …
bool beginsFixedWordBeforeOne(char32_t c) {
    return std::u32string_view(U"统統唯同之专專划劃归歸合").find(c) != std::u32string_view::npos;
}

// A bracketed label at the cursor, passed: （大写）, （小写）, （单位：元）.
bool skipBracketedLabel(AmountCursor& cursor) {
    for (const std::u32string_view label :
         {U"(大写)", U"(大寫)", U"(小写)", U"(小寫)", U"(单位:元)", U"(單位:元)", U"(元)"}) {
        if (scan::skipWord(cursor, label)) {
            return true;
        }
    }
    return false;
}
}  // namespace

bool isFigureOrNumeral(char32_t c) {
    if (scan::isAsciiDigit(c)) {
        return true;
    }
    if (c < 0x3000) {
        return false;  // every numeral is a CJK character
    }
    if (numerals::chineseDigit(c) >= 0 || numerals::tensNumeral(c) >= 0) {
        return true;
    }
    const Unit unit = numerals::unitOf(c);
    return unit == Unit::Ten || unit == Unit::Hundred || unit == Unit::Thousand;
}

bool isUnitOutsideNumerals(char32_t c) {
    switch (numerals::unitOf(c)) {
        case Unit::TenThousand:
        case Unit::HundredMillion:
        case Unit::Yuan:
        case Unit::Jiao:
        case Unit::Fen:
            return true;
        default:
            return false;
    }
}

bool skipYuanMarkers(AmountCursor& cursor) {
    bool passed = false;
    for (;;) {
        const char32_t c = cursor.code();
        if (c == 0x00A5 || c == 0xFFE5) {  // ¥ ￥
            cursor.advance();
            passed = true;
            continue;
        }
        const bool mayBeName = c == U'人' || c == 'R' || c == 'r' || c == 'C' || c == 'c';
        if (mayBeName && (scan::skipWord(cursor, U"人民币") || scan::skipWord(cursor, U"人民幣") ||
                          scan::skipWord(cursor, U"RMB") || scan::skipWord(cursor, U"CNY"))) {
            if (cursor.code() == ':') {
                cursor.advance();
            }
            passed = true;
            continue;
        }
        return passed;
    }
}

bool isOtherCurrency(const AmountCursor& cursor, bool afterLetter) {
    const char32_t c = cursor.code();
    if (isOtherCurrencySign(c)) {
        return true;
    }
    if (isLatinLetter(c)) {
        return !afterLetter && isCurrencyCode(cursor);
    }
    return c >= 0x4E00 && isAnyOf(cursor, kCurrencyNames);
}

bool beginsAmount(AmountCursor cursor) {
    skipYuanMarkers(cursor);
    const char32_t c = cursor.code();
    return isFigureOrNumeral(c) || isUnitOutsideNumerals(c) || beginsFigureNotation(cursor);
}

Neighbour checkBeforeAmount(std::string_view before) {
    // The last characters before the amount as the reader sees them: without what shows as
    // nothing, commas and template marks, full-width forms as ASCII, letters in capitals.
    constexpr std::size_t kReach = 24;
    std::u32string seen;
    for (std::string_view rest = before; !rest.empty() && seen.size() < kReach;) {
        const scan::CodePoint last = lastCharacter(rest);
        rest.remove_suffix(last.length);
        const char32_t c = last.value;
        const char ascii = scan::asciiReading(c);
        // Gaps are passed as the reader passes them between the letters of a name: "C N Y".
        if (c == scan::kInvalid || ascii == ',' || ascii == ' ' || scan::showsAsNothing(c) ||
            scan::showsAsGap(c) || scan::isTemplateMark(c)) {
            continue;
        }
        char32_t read = ascii != scan::kOther ? static_cast<char32_t>(ascii) : c;
        if (read >= 'a' && read <= 'z') {
            read -= 'a' - 'A';
        }
        seen.insert(seen.begin(), read);
    }
    std::u32string_view trimmed = seen;
    for (bool passed = true; passed && !trimmed.empty();) {
        passed = false;
        for (const std::u32string_view word : kPassedBefore) {
            if (trimmed.ends_with(word)) {
                trimmed.remove_suffix(word.size());
                passed = true;
                break;
            }
        }
    }
    // A price per unit: 每平方米 5000元, 每月租金 3000元, 单价：85元.
    constexpr std::size_t kRateReach = 5;
    const std::u32string_view tail =
        trimmed.substr(trimmed.size() - std::min(kRateReach, trimmed.size()));
    if (tail.find(U'每') != std::u32string_view::npos ||
        tail.find(U"单价") != std::u32string_view::npos ||
        tail.find(U"單價") != std::u32string_view::npos) {
        return {AmountRefusal::Rate, {}};
    }
    for (const std::u32string_view word : kBoundsBefore) {
        if (!trimmed.ends_with(word)) {
            continue;
        }
        const std::u32string_view rest = trimmed.substr(0, trimmed.size() - word.size());
        const char32_t previous = rest.empty() ? scan::kEnd : rest.back();
        // 最近, 附近, 送达, 到达: the character is part of another word.
        if ((word == U"近" &&
             std::u32string_view(U"最附邻鄰就靠").find(previous) != std::u32string_view::npos) ||
            ((word == U"达" || word == U"達") &&
             std::u32string_view(U"到送下表转轉传傳发發抵").find(previous) !=
                 std::u32string_view::npos)) {
            continue;
        }
        std::string named;
        for (const char32_t c : word) {
            appendUtf8(named, c);
        }
        return {AmountRefusal::Bound, named};
    }
    return {};
}

bool isPercentInWords(const AmountCursor& cursor) {
    const char32_t c = cursor.code();
    if (c != U'百' && c != U'千' && c != U'万' && c != U'萬') {
        return false;
    }
    AmountCursor ahead = cursor;
    ahead.advance();
    if (ahead.code() != U'分') {
        return false;
    }
    ahead.advance();
    return ahead.code() == U'之';
}

Neighbour checkAfterAmount(AmountCursor cursor, bool endsInYuan) {
    // Marks and bounds right after the amount, its closing brackets and quotation marks, and
    // the yuan's names: 5000人民币以上.
    for (AmountCursor ahead = cursor;; ahead.advance()) {
        if (ahead.afterComma()) {
            break;  // 5000元，以上费用: the next clause, not this amount's word
        }
        while (skipYuanMarkers(ahead) || scan::skipWord(ahead, U"YUAN")) {
        }
        if (ahead.afterComma()) {
            break;
        }
        const char32_t c = ahead.code();
        if (c == '%' || c == 0x2030 || c == 0x2031 || c == 0xFE6A) {  // % ‰ ‱ ﹪
            return {AmountRefusal::Percentage, {}};
        }
        if (c == '/' || c == 0x2215 || c == U'每') {
            return {AmountRefusal::Rate, {}};
        }
        if (std::optional<std::string> bound = boundAt(ahead)) {
            return {AmountRefusal::Bound, std::move(*bound)};
        }
        if (!isClosingMark(c)) {
            break;
        }
    }
    const char32_t c = cursor.code();
    if (endsInYuan || c == scan::kEnd || cursor.afterLineBreak()) {
        return {};
    }
    if (isLatinWordLetter(c)) {
        return latinWordAfter(cursor);
    }
    if (!isIdeograph(c) || cursor.afterComma() || isFigureOrNumeral(c) ||
        isUnitOutsideNumerals(c)) {
        return {};  // a bracket, punctuation, a sign: for the words after to judge
    }
    AmountCursor yuan = cursor;
    if (skipYuanMarkers(yuan)) {
        return {};
    }
    return chineseWordAfter(cursor);
}

std::optional<AmountCursor> wordNumeralEnd(AmountCursor cursor, char32_t previous) {
    const char32_t c = cursor.code();
    AmountCursor next = cursor;
    next.advance();
    const char32_t following = next.afterGap() || next.afterComma() ? scan::kEnd : next.code();
    if ((c == U'万' || c == U'萬') && following == U'一') {
        next.advance();
        return next;  // 万一
    }
    if (c == U'十' && following == U'分') {
        next.advance();
        return next;  // 十分
    }
    if (c == U'一' && (beginsFixedWordBeforeOne(previous) || endsFixedWordAfterOne(following))) {
        return next;  // 统一, 唯一, 一致, 一律
    }
    if (!isCountNumeral(c)) {
        return std::nullopt;
    }
    const bool arabic = scan::isAsciiDigit(c);
    AmountCursor end = cursor;
    std::size_t length = 0;
    for (; arabic ? scan::isAsciiDigit(end.code())
                  : (isCountNumeral(end.code()) && !scan::isAsciiDigit(end.code()));
         end.advance(), ++length) {
        if (length > 0 && end.afterSeparator()) {
            break;  // 3,000 or 3 000: grouped, the figures of an amount; 李四，五元: a name
        }
    }
    if (previous == U'第') {
        return end;  // 第一, 第3
    }
    // The number of a list's item at the start of the text or in brackets, a word after it:
    // 一、被告支付, （二）鉴定费, 1、本金. Never 289546、52, a figure after the mark.
    if (length <= 2 && previous == scan::kEnd && !end.afterGap()) {
        const char32_t mark = end.code();
        if (mark == U'、' || mark == ')') {
            AmountCursor item = end;
            item.advance();
            const char32_t word = item.code();
            if (isIdeograph(word) && !isFigureOrNumeral(word) && !isUnitOutsideNumerals(word)) {
                return item;  // a word follows: (50) alone is an accounts' negative
            }
        }
    }
    const bool apart = end.afterGap() || end.afterComma();
    const char32_t after = end.code();
    if (!apart && isMeasureWord(after)) {
        AmountCursor word = end;
        word.advance();
        const bool yuanOrCurrency =
            (after == U'人' && word.code() == U'民') || isOtherCurrency(end, false);
        if (!yuanOrCurrency) {
            return end;  // 一副, 3笔, 2025年, 二审
        }
    }
    const bool single = length == 1 && isOrdinaryDigitNumeral(c);
    const bool wordAfter = !isFigureOrNumeral(after) && numerals::unitOf(after) == Unit::None &&
                           after != U'块' && after != U'毛' && !isOtherCurrency(end, false);
    if (single && isCommonSurname(previous) && (apart || wordAfter)) {
        return end;  // 李四, 王五, 李四，十万元
    }
    return std::nullopt;
}

Before skipWordsBefore(AmountCursor& cursor) {
    Before before;
    bool afterLetter = false;
    char32_t previous = scan::kEnd;
    for (;;) {
        const char32_t c = cursor.code();
        if (c == scan::kEnd) {
            return before;
        }
        if (isPlainIdeograph(c)) {
            before.anyWord = true;
            before.openBracket = false;
            afterLetter = false;
            previous = c;
            cursor.advance();
            continue;
        }
        if (skipYuanMarkers(cursor)) {
            afterLetter = false;
            previous = scan::kEnd;
            continue;  // part of the amount's notation, not a word
        }
        if (c == '(' && skipBracketedLabel(cursor)) {
            before.anyWord = true;
            before.openBracket = false;
            afterLetter = false;
            previous = scan::kEnd;
            continue;  // （大写）, （单位：元）: a label, not the start of a bracketed amount
        }
        if (isFigureOrNumeral(c) || c == U'万' || c == U'萬') {
            if (const std::optional<AmountCursor> end = wordNumeralEnd(cursor, previous)) {
                cursor = *end;
                before.anyWord = true;
                before.wordNumeral = true;
                before.openBracket = false;
                afterLetter = false;
                previous = scan::kEnd;
                continue;
            }
        }
        if (isOtherCurrency(cursor, afterLetter)) {
            before.refusal = AmountRefusal::NotRenminbi;
            return before;
        }
        // + and - are signs wherever they stand; 负 only before an amount, as in 负债 it is a word.
        if (isFigureOrNumeral(c) || isUnitOutsideNumerals(c) || c == '+' || c == '-' ||
            beginsFigureNotation(cursor)) {
            if (afterLetter && !cursor.afterGap()) {
                before.refusal = AmountRefusal::LetterInFigures;  // l00000, C.58万
            }
            return before;
        }
        if (numerals::isMinus(c)) {
            AmountCursor after = cursor;
            after.advance();
            if (beginsAmount(after)) {
                return before;
            }
        }
        // A bracket opening the text may hold the number of a list's item: （二）鉴定费.
        previous = c == '(' && !before.anyWord ? scan::kEnd : c;
        before.anyWord = true;
        before.openBracket = c == '(';
        afterLetter = isLatinLetter(c);
        cursor.advance();
    }
}

After checkWordsAfter(AmountCursor cursor, bool openBracket) {
    After after;
    if (openBracket && cursor.code() == ')') {
        after.refusal = AmountRefusal::BracketedAmount;
        return after;
    }
    bool lettersOnly = true;  // every word since the amount a Latin letter
    bool afterLetter = false;
    char32_t previous = scan::kEnd;
    for (char32_t c = cursor.code(); c != scan::kEnd; c = cursor.code()) {
        if (isPlainIdeograph(c)) {
            after.anyWord = true;
            lettersOnly = false;
            afterLetter = false;
            previous = c;
            cursor.advance();
            continue;
        }
        if (c == '(' && skipBracketedLabel(cursor)) {
            after.anyWord = true;
            lettersOnly = false;
            afterLetter = false;
            previous = scan::kEnd;
            continue;  // 5000（元）, 伍万元整（大写）
        }
        if (isFigureOrNumeral(c) || c == U'万' || c == U'萬') {
            if (const std::optional<AmountCursor> end = wordNumeralEnd(cursor, previous)) {
                cursor = *end;
                after.anyWord = true;
                lettersOnly = false;
                afterLetter = false;
                previous = scan::kEnd;
                continue;
            }
        }
        if (isFigureOrNumeral(c)) {
            // 一拾万O九拾 or 3O00: a letter where a digit belongs, never read as one.
            after.refusal = lettersOnly && afterLetter ? AmountRefusal::LetterInFigures
                                                       : AmountRefusal::SeveralNumbers;
            return after;
        }
        if (isOtherCurrency(cursor, afterLetter)) {
            after.refusal = AmountRefusal::NotRenminbi;
            return after;
        }
        if (isUnitOutsideNumerals(c)) {
            after.refusal = AmountRefusal::UnitApart;
            return after;
        }
        if (skipYuanMarkers(cursor)) {
            lettersOnly = false;
            afterLetter = false;
            continue;
        }
        after.anyWord = true;
        afterLetter = isLatinLetter(c);
        lettersOnly = lettersOnly && afterLetter;
        previous = c;
        cursor.advance();
    }
    return after;
}

bool anyFigureFrom(AmountCursor cursor) {
    for (char32_t c = cursor.code(); c != scan::kEnd; c = cursor.code()) {
        if (!isPlainIdeograph(c) && isFigureOrNumeral(c)) {
            return true;
        }
        cursor.advance();
    }
    return false;
}

}  // namespace calc::words
