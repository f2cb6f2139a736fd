/*
 * Converts the window's texts to UTF-8, runs the solver for the known amount and turns the answer
 * back into QStrings. recalculateFrom picks the solver by mode, and toWindow arranges its result
 * in the order in which the window writes the two boxes. The remaining functions fetch the
 * locale's separators and wrap the core's number formatting.
 */
#include "window/recalculation.h"

#include "calc/amount_text.h"
#include "calc/capital_numerals.h"

#include <QByteArray>
#include <QLocale>

#include <string>
#include <string_view>

namespace velqor {
namespace {

// A view of the bytes, valid while the byte array lives.
std::string_view utf8(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Texts>
Recalculation toWindow(const calc::Solved<Texts>& solved, auto first, auto second) {
    // The reason for having no result goes through unchanged. Past this test solved holds the
    // texts, so the std::get below cannot throw.
    if (const auto* noResult = std::get_if<calc::NoResult>(&solved)) {
        return *noResult;
    }
    const Texts& texts = std::get<Texts>(solved);
    return OutputTexts{fromUtf8(texts.*first), fromUtf8(texts.*second)};
}

}  // namespace

Recalculation recalculateFrom(InputMode mode, calc::CalculatorState& state, const QString& known,
                              const QString& markup, const QString& share,
                              const calc::NumberNotation& notation) {
    // These arrays live until the solver returns, because the views passed to it point into their
    // buffers.
    const QByteArray knownBytes = known.toUtf8();
    const QByteArray markupBytes = markup.toUtf8();
    const QByteArray shareBytes = share.toUtf8();
    switch (mode) {
        case InputMode::FromBase:
            return toWindow(calc::solveFromBase(state, utf8(knownBytes), utf8(markupBytes),
                                                utf8(shareBytes), notation),
                            &calc::FeeAndGainTexts::feeText, &calc::FeeAndGainTexts::gainText);
        case InputMode::FromFee:
            return toWindow(calc::solveFromFee(state, utf8(knownBytes), utf8(markupBytes),
                                               utf8(shareBytes), notation),
                            &calc::BaseAndGainTexts::baseText, &calc::BaseAndGainTexts::gainText);
        // The fee comes before the base here: OutputTexts::first goes to Text2 and second to
        // Text1. Swapping the member pointers would still compile and would exchange the two
        // figures.
        case InputMode::FromGain:
            return toWindow(calc::solveFromGain(state, utf8(knownBytes), utf8(markupBytes),
                                                utf8(shareBytes), notation),
                            &calc::FeeAndBaseTexts::feeText, &calc::FeeAndBaseTexts::baseText);
    }
    // Reaching this point is undefined behaviour, so a new direction needs its own case above.
    Q_UNREACHABLE();
}

calc::NumberNotation systemNotation() {
    // The separators are strings because one can take several bytes in UTF-8, as a no-break space
    // does.
    const QLocale locale = QLocale::system();
    return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

QString displayAmount(double yuan, const calc::NumberNotation& notation) {
    return fromUtf8(calc::formatAmount(yuan, notation));
}

QString figureText(double value, int decimals, const calc::NumberNotation& notation) {
    return fromUtf8(calc::formatFigure(value, decimals, notation));
}

std::optional<QString> capitalAmount(double yuan) {
    // No numerals stays distinct from an empty text, so a caller can tell that the amount has
    // none.
    if (const std::optional<std::string> numerals = calc::capitalNumerals(yuan)) {
        return fromUtf8(*numerals);
    }
    return std::nullopt;
}

}  // namespace velqor
