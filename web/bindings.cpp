// The bindings through which the page implements form's views: the control table and the texts
// as plain JavaScript values, and the calculator's logic as one class whose view is a JavaScript
// object of the page. Numbers stand for form's enums by their order (AmountBox, PercentField,
// InputMode, ControlId, Copy, Command), as the page reads them from the table.

#include "web/js_values.h"
#include "web/page_views.h"

#include "form/calculator_form.h"
#include "form/control_table.h"
#include "form/history_form.h"
#include "form/keys.h"
#include "form/statement.h"
#include "form/statement_form.h"
#include "form/statement_layout.h"
#include "form/texts.h"
#include "form/view.h"

#include <emscripten/bind.h>

#ifndef VELQOR_VERSION
#error \
    "VELQOR_VERSION (the program's version, for the statement's footnote) is set by web/CMakeLists.txt"
#endif

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace web {
namespace {

/// The texts on screen as the page hands them with an event: {boxes: [3 strings], markup,
/// share, readOnly: [3 booleans], afterCaret}, kept as UTF-8 for the call.
struct OnScreen {
    explicit OnScreen(const val& screen)
        : boxes{string(screen["boxes"][0]), string(screen["boxes"][1]), string(screen["boxes"][2])},
          markup(string(screen["markup"])),
          share(string(screen["share"])),
          readOnly{screen["readOnly"][0].as<bool>(), screen["readOnly"][1].as<bool>(),
                   screen["readOnly"][2].as<bool>()},
          afterCaret(string(screen["afterCaret"])) {}

    form::ScreenTexts texts() const {
        return {{boxes[0], boxes[1], boxes[2]}, markup, share, readOnly, afterCaret};
    }

    std::array<std::string, 3> boxes;
    std::string markup;
    std::string share;
    std::array<bool, 3> readOnly;
    std::string afterCaret;
};

val optionalText(const std::optional<std::string>& value) {
    return value ? text(*value) : val::null();
}

/// A key as the page reads the browser's KeyboardEvent: {key (KeyName), letter ("A" to "Z",
/// else ""), ctrl, shift, alt, types}.
form::Chord chordOf(const val& pressed) {
    form::Chord chord;
    chord.key = static_cast<form::KeyName>(pressed["key"].as<int>());
    const std::string letter = string(pressed["letter"]);
    chord.letter = letter.size() == 1 ? letter.front() : '\0';
    chord.ctrl = pressed["ctrl"].as<bool>();
    chord.shift = pressed["shift"].as<bool>();
    chord.alt = pressed["alt"].as<bool>();
    chord.types = pressed["types"].as<bool>();
    return chord;
}

/// What a chord does in a window (KeyContext) where a place (KeyPlace) has the keyboard:
/// {action (KeyAction), target, command (Command, or -1)}; null when it is no key of the
/// window's, which the focused control then has as usual.
val keyRow(int context, const val& pressed, int place) {
    const std::optional<form::KeyRow> row =
        form::keyRow(static_cast<form::KeyContext>(context), chordOf(pressed),
                     static_cast<form::KeyPlace>(place));
    if (!row) {
        return val::null();
    }
    val out = val::object();
    out.set("action", number(row->action));
    out.set("target", row->target);
    const std::optional<form::Command> command = form::menuCommand(row->action);
    out.set("command", command ? number(*command) : -1);
    return out;
}

/// What the boxes show, by AmountBox: {text, takesTyping, sunken, highlight, faulty, tip}.
val boxStates(const form::CalculatorForm& calculator) {
    return array(form::allBoxes, [&calculator](form::AmountBox box) {
        const form::AmountBoxState& state = calculator.box(box);
        val each = val::object();
        each.set("text", text(state.text));
        each.set("takesTyping", state.enabled);
        each.set("sunken", state.sunken);
        each.set("highlight", state.background == form::Background::Highlight);
        each.set("faulty", state.faulty);
        each.set("tip", text(state.tip));
        return each;
    });
}

/// The calculator's logic driving the page's view object, writing the amounts with the digit
/// group separator and the decimal point of the browser's language.
class Calculator {
public:
    Calculator(val page, const std::string& groupSeparator, const std::string& decimalPoint)
        : m_view(std::move(page),
                 [this](std::optional<form::Settled> settled) { historyChanged(settled); }),
          m_form(m_view, {groupSeparator, decimalPoint}) {}

    void selectMode(int mode) { m_form.selectMode(static_cast<calc::InputMode>(mode)); }
    void amountChanged(int box, const val& screen) {
        m_form.amountChanged(static_cast<form::AmountBox>(box), OnScreen(screen).texts());
    }
    void percentChanged(const val& screen) { m_form.percentChanged(OnScreen(screen).texts()); }
    void fieldLeft(int field) { m_form.fieldLeft(static_cast<form::PercentField>(field)); }
    bool selectsAllOnMouseFocus(int box, const std::string& value) const {
        return m_form.selectsAllOnMouseFocus(static_cast<form::AmountBox>(box), value);
    }
    std::string tipOver(int box) const { return m_form.tipOver(static_cast<form::AmountBox>(box)); }
    std::string fieldTipOver(int field, const std::string& value, bool cut) const {
        return m_form.fieldTipOver(static_cast<form::PercentField>(field), value, cut);
    }
    val copyMenu(int box) const {
        const form::CopyMenu menu = m_form.copyMenu(static_cast<form::AmountBox>(box));
        val out = val::object();
        out.set("editMenuFirst", menu.editMenuFirst);
        out.set("entries", array(menu.entries, [](const form::CopyEntry& entry) {
                    val each = val::object();
                    each.set("copy", number(entry.copy));
                    each.set("text", text(entry.text));
                    each.set("enabled", entry.enabled);
                    return each;
                }));
        return out;
    }
    void copy(int copy, int box) {
        m_form.copy(static_cast<form::Copy>(copy), static_cast<form::AmountBox>(box));
    }
    /// What a copy entry of box's menu would put on the clipboard; null without result.
    val copied(int copy, int box) const {
        return optionalText(
            m_form.copied(static_cast<form::Copy>(copy), static_cast<form::AmountBox>(box)));
    }
    void settle() { m_form.settle(); }
    void speak() { m_form.speak(); }
    void describe() { m_form.describe(); }
    void showMenuItems() { m_form.showMenuItems(); }
    std::string announcement() const { return m_form.announcement(); }

    /// 历史记录…: the first time, the page's history dialog (historyPage) is driven from then on.
    void openHistory(val historyPage) {
        if (!m_history) {
            m_historyView = std::make_unique<PageHistoryView>(std::move(historyPage));
            m_history = std::make_unique<form::HistoryForm>(m_form, *m_historyView);
        }
        m_history->open();
    }
    // The dialogs' events come only once they have been opened; one that came before would find
    // no logic to take it and is dropped.
    void historyPressed(int button) {
        if (!m_history) {
            return;
        }
        m_history->pressed(static_cast<form::HistoryButton>(button));
    }
    void historyActivated(int row) {
        if (m_history) {
            m_history->activated(static_cast<std::size_t>(row));
        }
    }
    void historySelectionChanged() {
        if (m_history) {
            m_history->selectionChanged();
        }
    }
    /// A key (chordOf) in the history dialog where its part has the focus: the list, else the
    /// button of that number, else something else (-1); true when it was used.
    bool historyKey(const val& pressed, bool isList, int button) {
        if (!m_history) {
            return false;
        }
        const form::HistoryPart part = form::historyPart(
            isList, button < 0 ? form::historyButtonCount : static_cast<std::size_t>(button));
        return m_history->keyPressed(chordOf(pressed), part);
    }
    void historyClose() {
        if (m_history) {
            m_history->close();
        }
    }

    /// 计算单…: with a result, the page's statement dialog (statementPage), driven from the
    /// first opening on, opens on its working; true when it opened.
    bool openStatement(val statementPage) {
        const std::optional<calc::Working> working = m_form.openStatement();
        if (!working) {
            return false;
        }
        if (!m_statement) {
            m_statementView = std::make_unique<PageStatementView>(std::move(statementPage));
            m_statement = std::make_unique<form::StatementForm>(*m_statementView, m_form.notation(),
                                                                VELQOR_VERSION);
        }
        m_statement->open(*working);
        return true;
    }
    void statementEdited(int field, const std::string& value) {
        if (!m_statement) {
            return;
        }
        m_statement->edited(static_cast<form::StatementField>(field), value);
    }
    /// A key (chordOf) where a field (or -1) or a button (or -1) has the focus: the action
    /// (KeyAction) it stands for, done already where it is the form's; -1 when it is the focused
    /// control's own.
    int statementKey(const val& pressed, int field, int button) {
        if (!m_statement) {
            return -1;
        }
        form::StatementFocus focus;
        if (field >= 0) {
            focus.field = static_cast<form::StatementField>(field);
        }
        if (button >= 0) {
            focus.button = static_cast<form::StatementButton>(button);
        }
        const std::optional<form::KeyAction> action = m_statement->key(chordOf(pressed), focus);
        return action ? number(*action) : -1;
    }
    /// The preview's zoom after a key's action (ZoomIn, ZoomOut, FitWidth; -1 for none), given
    /// the preview's width in CSS pixels less its gap each side.
    double previewZoom(int action, double viewWidth, double gap) {
        const double fitting = form::PreviewZoom::fittingFactor(viewWidth, gap, 96.0 / 72.0);
        if (action >= 0) {
            m_zoom.take(static_cast<form::KeyAction>(action), fitting);
        }
        return m_zoom.factor(fitting);
    }
    void statementPress(int button) {
        if (!m_statement) {
            return;
        }
        m_statement->press(static_cast<form::StatementButton>(button));
    }
    void statementClose() {
        if (m_statement) {
            m_statement->close();
        }
    }

private:
    void historyChanged(std::optional<form::Settled> settled) {
        if (!m_history) {
            return;
        }
        if (settled) {
            m_history->settled(*settled);
        } else {
            m_history->cleared();
        }
    }

    PageView m_view;
    form::CalculatorForm m_form;
    std::unique_ptr<PageHistoryView> m_historyView;
    std::unique_ptr<form::HistoryForm> m_history;
    std::unique_ptr<PageStatementView> m_statementView;
    std::unique_ptr<form::StatementForm> m_statement;
    form::PreviewZoom m_zoom;
};

val controlRows() {
    return array(form::controlTable(), [](const form::ControlRow& row) {
        val each = val::object();
        each.set("id", number(row.id));
        each.set("name", text(row.name));
        each.set("kind", number(row.kind));
        each.set("left", row.left);
        each.set("top", row.top);
        each.set("width", row.width);
        each.set("height", row.height);
        each.set("text", text(row.text));
        each.set("items", array(row.items, text));
        each.set("face", number(row.face));
        each.set("accessibleName", text(row.accessibleName));
        each.set("enabled", row.enabled);
        return each;
    });
}

val amountRows() {
    return array(form::amounts(), [](const form::AmountRow& row) {
        val each = val::object();
        each.set("box", number(row.box));
        each.set("mode", number(row.mode));
        each.set("boxControl", number(row.boxControl));
        each.set("button", number(row.button));
        each.set("caption", text(row.caption));
        return each;
    });
}

val menuRows() {
    return array(form::menuBar(form::Platform::Web), [](const form::MenuRow& menu) {
        val each = val::object();
        each.set("name", text(menu.name));
        each.set("text", text(menu.text));
        each.set("items", array(menu.items, [](const form::MenuItemRow& item) {
                     val row = val::object();
                     row.set("name", text(item.name));
                     row.set("text", text(item.text));
                     row.set("command", number(item.command));
                     const std::optional<form::Chord> shortcut = form::menuShortcut(item.command);
                     row.set("shortcut", text(shortcut ? form::chordText(*shortcut) : ""));
                     row.set("separatorBefore", item.separatorBefore);
                     return row;
                 }));
        return each;
    });
}

val colour(form::Colour value) {
    return array(std::array<int, 3>{value.red, value.green, value.blue},
                 [](int part) { return val(part); });
}

/// What the statement dialog is built with: its fields in Tab order with their captions, and
/// its buttons with their captions and names.
val statementLook() {
    val look = val::object();
    look.set("caption", text(form::texts::statementCaption));
    look.set("previewName", text(form::texts::previewName));
    look.set("pdfNote", text(form::texts::pdfThroughPrint));
    look.set("pageWidth", form::pageWidth);
    look.set("previewZoom", form::PreviewZoom().factor(0));
    look.set("pageHeight", form::pageHeight);
    look.set("previewHeight", form::StatementSizes{}.previewHeight);  // twips
    look.set("roles", array(std::array{form::FontRole::Body, form::FontRole::Bold,
                                       form::FontRole::Title, form::FontRole::Small},
                            [](form::FontRole role) {
                                val each = val::object();
                                each.set("points", form::fontPoints(role));
                                each.set("bold", form::isBold(role));
                                return each;
                            }));
    look.set("fields", array(form::statementFieldOrder, [](form::StatementField field) {
                 val each = val::object();
                 each.set("field", number(field));
                 each.set("caption", text(form::fieldCaption(field)));
                 each.set("name", text(form::fieldLabel(field)));
                 each.set("lines", field == form::StatementField::Remarks);
                 return each;
             }));
    look.set("buttons", array(form::statementButtons, [](form::StatementButton button) {
                 val each = val::object();
                 each.set("button", number(button));
                 each.set("caption", text(form::buttonCaption(button)));
                 each.set("name", text(form::buttonName(button)));
                 return each;
             }));
    return look;
}

/// Everything of the window's table the page is built from.
val windowTable() {
    val table = val::object();
    table.set("controls", controlRows());
    table.set("amounts", amountRows());
    table.set("fieldControls", array(form::allFields, [](form::PercentField field) {
                  return val(number(form::fieldControl(field)));
              }));
    table.set("tabOrder",
              array(form::tabOrder(), [](form::ControlId id) { return val(number(id)); }));
    table.set("firstFocus", number(form::firstFocus));
    table.set("note", number(form::ControlId::Note));
    table.set("menus", menuRows());
    // Where the keyboard goes back to in each window (KeyContext) when what had it is gone.
    table.set("keyboardFallback",
              array(std::array{form::KeyContext::Calculator, form::KeyContext::History,
                               form::KeyContext::Statement, form::KeyContext::MessageBox},
                    [](form::KeyContext context) {
                        return val(number(form::keyboardFallback(context)));
                    }));
    table.set("clientWidth", form::clientWidth);
    table.set("clientHeight", form::clientHeight);
    table.set("twipsPerPixel", form::twipsPerPixel);
    table.set("facePoints",
              array(std::array{form::Face::Window, form::Face::Amount, form::Face::Field},
                    [](form::Face face) { return val(form::fontPoints(face)); }));
    table.set("songFace", text(form::songFace));
    val colours = val::object();
    colours.set("highlight", colour(form::highlightColour));
    colours.set("disabledAmountText", colour(form::disabledAmountText));
    colours.set("faultyFieldBackground", colour(form::faultyFieldBackground));
    colours.set("faultyAmountText", colour(form::faultyAmountText));
    table.set("colours", colours);
    val texts = val::object();
    texts.set("windowCaption", text(form::texts::windowCaption));
    texts.set("appTitle", text(form::texts::appTitle));
    texts.set("helpText", text(form::texts::helpText));
    texts.set("percentUnit", text(form::texts::percentUnit));
    texts.set("closeButton", text(form::texts::closeButton));
    texts.set("okButton", text(form::texts::okButton));
    table.set("texts", texts);
    table.set("statement", statementLook());
    // The logic's start-up state, in which the page is built: it shows nothing at start-up.
    const form::CalculatorForm startUp;
    val start = val::object();
    start.set("boxes", boxStates(startUp));
    start.set("note", text(startUp.state().note));
    table.set("startUp", start);
    return table;
}

}  // namespace

EMSCRIPTEN_BINDINGS(velqor) {
    emscripten::function("windowTable", &windowTable);
    emscripten::function("keyRow", &keyRow);
    emscripten::class_<Calculator>("Calculator")
        .constructor<val, const std::string&, const std::string&>()
        .function("selectMode", &Calculator::selectMode)
        .function("amountChanged", &Calculator::amountChanged)
        .function("percentChanged", &Calculator::percentChanged)
        .function("fieldLeft", &Calculator::fieldLeft)
        .function("selectsAllOnMouseFocus", &Calculator::selectsAllOnMouseFocus)
        .function("tipOver", &Calculator::tipOver)
        .function("fieldTipOver", &Calculator::fieldTipOver)
        .function("copyMenu", &Calculator::copyMenu)
        .function("copy", &Calculator::copy)
        .function("copied", &Calculator::copied)
        .function("settle", &Calculator::settle)
        .function("speak", &Calculator::speak)
        .function("describe", &Calculator::describe)
        .function("showMenuItems", &Calculator::showMenuItems)
        .function("announcement", &Calculator::announcement)
        .function("openHistory", &Calculator::openHistory)
        .function("historyPressed", &Calculator::historyPressed)
        .function("historyActivated", &Calculator::historyActivated)
        .function("historySelectionChanged", &Calculator::historySelectionChanged)
        .function("historyKey", &Calculator::historyKey)
        .function("historyClose", &Calculator::historyClose)
        .function("openStatement", &Calculator::openStatement)
        .function("statementEdited", &Calculator::statementEdited)
        .function("statementKey", &Calculator::statementKey)
        .function("previewZoom", &Calculator::previewZoom)
        .function("statementPress", &Calculator::statementPress)
        .function("statementClose", &Calculator::statementClose);
}

}  // namespace web
