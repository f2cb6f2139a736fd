#pragma once

// What the statement dialog (计算单) decides, with no toolkit: what its fields hold and show,
// when the preview is made again, where the dialog opens and over what, what its keys and
// buttons do, the PDF file's name and every message. Both windows implement StatementView,
// forward their events here and decide nothing.

#include "form/file_errors.h"
#include "form/history.h"
#include "form/history_form.h"  // Question
#include "form/keys.h"
#include "form/statement.h"
#include "form/view.h"

#include "calc/amount_text.h"
#include "calc/working.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace form {

/// The dialog's buttons, in the order Tab reaches them after the fields.
enum class StatementButton { Print, ExportPdf, Copy, Close };

inline constexpr std::array<StatementButton, 4> statementButtons{
    StatementButton::Print, StatementButton::ExportPdf, StatementButton::Copy,
    StatementButton::Close};

/// What has the keyboard focus when a key comes: a field, a button, or the preview.
struct StatementFocus {
    std::optional<StatementField> field;
    std::optional<StatementButton> button;
};

/// The dialog's sizes in twips (1/1440 inch, 15 to a pixel at 96 dpi), for a window that places
/// its controls itself and scales them for its screen's resolution; a window whose toolkit lays
/// out by its fonts takes the preview's only.
struct StatementSizes {
    int margin = 150;       ///< around and between the controls
    int labelWidth = 2250;  ///< the longest label with its mnemonic, on one line
    int fieldWidth = 3900;
    int rowHeight = 360;  ///< a one-line field's; 备注 has remarksLines lines of it
    int remarksLines = 3;
    int buttonWidth = 1380;
    int buttonHeight = 420;
    /// Room for a page at the legible zoom on a screen of 96 dpi, its gaps and a scroll bar;
    /// most of its height.
    int previewWidth = 10050;
    int previewHeight = 8400;
};

/// Where the dialog is to open: the calculator's frame, the dialog's own size and the work
/// area of the calculator's screen (ScreenRect, as the history window is placed).
struct StatementPlace {
    ScreenRect calculator;
    ScreenRect dialog;  ///< only its size counts
    ScreenRect screen;
};

/// What happened to a file the dialog wrote, or to a print.
enum class Outcome {
    Done,
    Cancelled,    ///< the user closed the printer's or the file's dialog
    Failed,       ///< `error` and `reason` say why
    Unavailable,  ///< printing cannot start at all: `reason` names what is missing
    ToPdfFile,    ///< the user chose to print into a PDF file, `reason` holding its name
    Pending,      ///< the write goes on: the window calls StatementForm::written when it ends
};

struct Result {
    Outcome outcome = Outcome::Done;
    std::string reason;                  ///< UTF-8: the system's text for a failure
    FileError error = FileError::Other;  ///< a failed write's, from the system's code
};

/// What the file dialog answered.
struct FileChoice {
    /// Done: `name` was chosen; Cancelled: none; Failed: the dialog itself failed, `name`
    /// holding its error code in hexadecimal.
    Outcome outcome = Outcome::Cancelled;
    std::string name;  ///< UTF-8
};

/// A date on the window's clock.
struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

/// The statement dialog as StatementForm drives it. Every text is UTF-8 and lives only for the
/// call.
class StatementView {
public:
    virtual ~StatementView() = default;

    /// Writes a field's text; the window's own write is no edit of the user's.
    virtual void setFieldText(StatementField field, std::string_view text) = 0;
    /// Shows a field's mark (its background in faultyFieldBackground and its tip), or none.
    virtual void setFieldMark(StatementField field, Mark mark) = 0;
    /// Enables or disables a button; a disabled one takes no click, key or mnemonic.
    virtual void setButtonEnabled(StatementButton button, bool enabled) = 0;
    /// Lays out the statement's pages anew and repaints the preview, whose text for a screen
    /// reader is `text`.
    virtual void showStatement(const Statement& statement, std::string_view text) = 0;
    /// The frames the dialog's place is worked out from.
    virtual StatementPlace place() const = 0;
    /// Gives the dialog that frame (its preview taking what the size leaves) and shows it with
    /// the keyboard, above
    /// the calculator and modal over every window of the program (the calculator and the
    /// history): nothing behind it changes its figures.
    virtual void showAt(ScreenRect frame) = 0;
    /// Hides the dialog, ends its modality and gives the keyboard back to the window that had it
    /// before the dialog opened, to the control that had it there (keyboardFallback).
    virtual void hide() = 0;
    /// Puts the keyboard focus into a field.
    virtual void focusField(StatementField field) = 0;
    /// Today on the window's clock.
    virtual Date today() const = 0;

    /// Shows the printer dialog and prints the pages on the printer chosen.
    virtual Result print() = 0;
    /// Whether the window can write a PDF file at all.
    virtual bool canWritePdf() const = 0;
    /// Asks for the name of the PDF file, suggesting `suggested`, a name or a path whose folder
    /// the dialog opens in, with no question of its own about a file that is there (the form
    /// asks it, of the name that will be written), and with room for a path of any length the
    /// system takes.
    virtual FileChoice askPdfFileName(std::string_view suggested) = 0;
    /// Whether a file (or anything else) of that name is there.
    virtual bool fileExists(const std::string& fileName) const = 0;
    /// Writes the pages as PDF into a temporary file beside fileName, checking every write and
    /// the close, and renames it over fileName only when it is complete; on failure no file is
    /// left and the reason is given. A write that waits on another program returns Pending at
    /// once, the window staying responsive, and ends in StatementForm::written.
    virtual Result writePdf(const std::string& fileName) = 0;
    /// Shows a message box with an OK button over the dialog.
    virtual void showMessage(std::string_view caption, std::string_view text) = 0;
    /// Asks a question in a message box over the dialog; true for its first answer.
    virtual bool ask(const Question& question) = 0;
    /// Puts the statement on the clipboard as plain text and as HTML.
    virtual void setClipboard(std::string_view text, std::string_view html) = 0;
};

/// A label or a button's text with its mnemonic, e.g. "编号/案号(&N)：", "打印(&P)…": '&' marks
/// the letter that Alt reaches, in both windows.
std::string fieldCaption(StatementField field);
std::string buttonCaption(StatementButton button);
/// A button's name for a screen reader: its text without the mnemonic.
std::string_view buttonName(StatementButton button);

/// Where the dialog opens and how large: its own size cut to the screen's work area (the
/// preview shrinking and scrolling), centred over the calculator and moved inside the area.
ScreenRect statementFrame(const StatementPlace& place);

/// The file name a PDF is written to: the name chosen, with ".pdf" added when it has no
/// extension.
std::string pdfFileName(std::string_view chosen);

/// Whether to ask before `file`, the name pdfFileName makes of `chosen`, is written: when it
/// is there, unless the dialog that chose the name asked already about that very name.
bool asksToReplace(std::string_view chosen, std::string_view file, bool exists, bool dialogAsked);

/// Whether two workings are of the same calculation: the same known amount, figures and
/// percentages, so that the case it was for is the same.
bool sameCalculation(const calc::Working& a, const calc::Working& b);

/// The statement dialog of one calculator window. What is typed stays while the calculator
/// lives; the fields of a case start empty when the statement is for another calculation.
class StatementForm {
public:
    StatementForm(StatementView& view, calc::NumberNotation notation, std::string version);

    /// Opens the dialog on the working of the result the calculator shows: the fields of the
    /// last case when it is the same calculation, else 编号/案号, 委托人, 委托事项 and 备注
    /// empty (评估（鉴定）机构 and 收费依据 are kept); the date today on the first opening.
    /// Then the preview, the place, the focus in the first field.
    void open(const calc::Working& working);
    /// The user changed a field's text. A one-line field given line breaks (a paste) keeps every
    /// line joined by a blank, written back; a character that reorders the display marks the
    /// field with a tip naming it (texts::fieldReordered) and is left out of the preview, and
    /// 打印, 导出 PDF and 复制 are disabled until no field holds one, so that nothing leaves
    /// the dialog that reads otherwise than the screen.
    void edited(StatementField field, std::string_view text);
    /// A key in the dialog, as the key table has it for the statement; the action it stands for,
    /// none when it is the focused control's own. Escape closes, Return on a button presses it,
    /// a mnemonic presses its button or focuses its field: done here. OwnKey (Return in 备注, a
    /// new line), NextControl and PreviousControl (Tab in 备注) are the window's to do.
    std::optional<KeyAction> key(const Chord& chord, const StatementFocus& focus);
    /// A button was pressed, by a click, Space, Return or its mnemonic; a disabled one does
    /// nothing. 导出 PDF… suggests 计算单.pdf in the folder the last PDF of the sitting was
    /// written to, as people expect a save dialog to remember; before one, the dialog's own.
    void press(StatementButton button);
    /// Whether a button is enabled: 关闭 always, the others while no field is marked.
    bool isEnabled(StatementButton button) const;
    /// The close box, or the window system's close.
    void close();
    /// A write that writePdf left Pending has ended: done, or failed with its reason.
    void written(const Result& result);

    /// The statement as the dialog now shows it.
    const Statement& statement() const { return m_statement; }
    /// What the fields hold, by StatementField.
    const StatementFields& fields() const { return m_fields; }
    /// Whether the dialog shows.
    bool isOpen() const { return m_open; }

private:
    void refresh();
    void markField(StatementField field);
    void showButtons();
    /// Writes the PDF under the name chosen (asked for first when empty), ".pdf" added where it
    /// has none, after asking whether to replace a file of that name (`dialogAsked`: the
    /// dialog that chose it asked about it).
    void savePdf(std::string chosen, bool dialogAsked);
    /// Whether the user says to replace the file of that name (否 the default).
    bool askToReplace(const std::string& fileName);
    void sayNotWritten(const std::string& fileName, const Result& result);
    /// The folder of a PDF written, which the next file dialog opens in.
    void rememberFolder(const std::string& fileName);

    StatementView& m_view;
    calc::NumberNotation m_notation;
    std::string m_version;
    StatementFields m_fields{};
    calc::Working m_working{};
    std::optional<calc::Working> m_last;
    Statement m_statement;
    bool m_open = false;
    /// The folder of the last PDF written, with its separator; empty before one.
    std::string m_lastFolder;
    /// What the view was last told of 打印, 导出 PDF and 复制; none before it was told.
    std::optional<bool> m_outputEnabled;
    /// The file a Pending write is making, or empty.
    std::string m_writing;
};

}  // namespace form
