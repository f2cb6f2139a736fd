#include "web/page_views.h"

#include "form/statement_layout.h"

namespace web {
namespace {

form::ScreenRect rect(const val& value) {
    return {value["left"].as<int>(), value["top"].as<int>(), value["width"].as<int>(),
            value["height"].as<int>()};
}

val historyRow(const form::HistoryRow& row) {
    val out = val::object();
    out.set("cells", array(row.cells, [](const std::string& cell) { return text(cell); }));
    out.set("spoken", text(row.spoken));
    return out;
}

form::Result outcome(const val& result) {
    return {static_cast<form::Outcome>(result["outcome"].as<int>()), string(result["reason"])};
}

/// The page's faces as form's typesetter measures them: the page measures each text in the
/// face it will draw it in.
class PageFontMetrics final : public form::FontMetrics {
public:
    explicit PageFontMetrics(const val& page) : m_page(page) {}

    double width(form::FontRole role, std::string_view value) const override {
        return m_page.call<double>("textWidth", number(role), text(value));
    }
    double lineHeight(form::FontRole role) const override {
        return m_page.call<double>("lineHeight", number(role));
    }

private:
    const val& m_page;
};

/// The statement's pages as form lays them out: {runs: [{role, left, top, width, height, text,
/// centred}], rules: [{x1, y1, x2, y2}]}, every figure in points.
val pages(const std::vector<form::LaidOutPage>& laidOut) {
    return array(laidOut, [](const form::LaidOutPage& page) {
        val each = val::object();
        each.set("runs", array(page.runs, [](const form::TextRun& run) {
                     val out = val::object();
                     out.set("role", number(run.role));
                     out.set("left", run.left);
                     out.set("top", run.top);
                     out.set("width", run.width);
                     out.set("height", run.height);
                     out.set("text", text(run.text));
                     out.set("centred", run.align == form::RunAlign::Centre);
                     return out;
                 }));
        each.set("rules", array(page.rules, [](const form::PageRule& rule) {
                     val out = val::object();
                     out.set("x1", rule.x1);
                     out.set("y1", rule.y1);
                     out.set("x2", rule.x2);
                     out.set("y2", rule.y2);
                     return out;
                 }));
        return each;
    });
}

}  // namespace

void PageHistoryView::insertRow(std::size_t row, const form::HistoryRow& texts) {
    m_page.call<void>("insertRow", number(row), historyRow(texts));
}

form::Surroundings PageHistoryView::surroundings() const {
    const val around = m_page.call<val>("surroundings");
    return {rect(around["calculator"]),   rect(around["resultBoxes"]), rect(around["screen"]),
            around["width"].as<int>(),    around["height"].as<int>(),  around["minWidth"].as<int>(),
            around["minHeight"].as<int>()};
}

void PageStatementView::showStatement(const form::Statement& statement, std::string_view value) {
    m_page.call<void>("showStatement",
                      pages(form::layOutStatement(statement, PageFontMetrics(m_page))),
                      text(value));
}

form::StatementPlace PageStatementView::place() const {
    const val around = m_page.call<val>("place");
    return {rect(around["calculator"]), rect(around["dialog"]), rect(around["screen"])};
}

form::Result PageStatementView::print() {
    return outcome(m_page.call<val>("print"));
}

form::Result PageStatementView::writePdf(const std::string& fileName) {
    return outcome(m_page.call<val>("printToPdf", text(fileName)));
}

}  // namespace web
