#include "calc/chinese_numerals.h"

namespace calc::numerals {

// The value of a Chinese numeral, ordinary or capital (大写), simplified or traditional, or -1.
int chineseDigit(char32_t c) {
    switch (c) {
        case 0x96F6:  // 零
        case 0x3007:  // 〇
            return 0;
        case 0x4E00:  // 一
        case 0x58F9:  // 壹
            return 1;
        case 0x4E8C:  // 二
        case 0x8D30:  // 贰
        case 0x8CB3:  // 貳
        case 0x4E24:  // 两
        case 0x5169:  // 兩
        case 0x4FE9:  // 俩
        case 0x5006:  // 倆
            return 2;
        case 0x4E09:  // 三
        case 0x53C1:  // 叁
        case 0x53C3:  // 參
        case 0x53C4:  // 叄
            return 3;
        case 0x56DB:  // 四
        case 0x8086:  // 肆
            return 4;
        case 0x4E94:  // 五
        case 0x4F0D:  // 伍
            return 5;
        case 0x516D:  // 六
        case 0x9646:  // 陆
        case 0x9678:  // 陸
            return 6;
        case 0x4E03:  // 七
        case 0x67D2:  // 柒
            return 7;
        case 0x516B:  // 八
        case 0x634C:  // 捌
            return 8;
        case 0x4E5D:  // 九
        case 0x7396:  // 玖
            return 9;
        default:
            return -1;
    }
}

Unit unitOf(char32_t c) {
    switch (c) {
        case 0x5341:  // 十
        case 0x62FE:  // 拾
            return Unit::Ten;
        case 0x767E:  // 百
        case 0x4F70:  // 佰
            return Unit::Hundred;
        case 0x5343:  // 千
        case 0x4EDF:  // 仟
            return Unit::Thousand;
        case 0x4E07:  // 万
        case 0x842C:  // 萬
            return Unit::TenThousand;
        case 0x4EBF:  // 亿
        case 0x5104:  // 億
            return Unit::HundredMillion;
        case 0x5143:  // 元
        case 0x5706:  // 圆
        case 0x5713:  // 圓
            return Unit::Yuan;
        case 0x89D2:  // 角
            return Unit::Jiao;
        case 0x5206:  // 分
            return Unit::Fen;
        case 0x6574:  // 整
        case 0x6B63:  // 正
            return Unit::Whole;
        default:
            return Unit::None;
    }
}

int tensNumeral(char32_t c) {
    switch (c) {
        case 0x5EFF:  // 廿
            return 2;
        case 0x5345:  // 卅
            return 3;
        default:
            return -1;
    }
}

// The power of ten a unit stands for.
int placeOf(Unit unit) {
    switch (unit) {
        case Unit::Ten:
            return 1;
        case Unit::Hundred:
            return 2;
        case Unit::Thousand:
            return 3;
        case Unit::TenThousand:
            return 4;
        case Unit::HundredMillion:
            return 8;
        case Unit::Jiao:
            return -1;
        case Unit::Fen:
            return -2;
        default:
            return 0;
    }
}

bool isChinesePoint(char32_t c) {
    return c == 0x70B9 || c == 0x9EDE;  // 点 點
}

bool isMinus(char32_t c) {
    return c == '-' || c == 0x8D1F || c == 0x8CA0;  // 负 負
}

}  // namespace calc::numerals
