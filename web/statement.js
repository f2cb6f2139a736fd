// 计算单 in the page: the statement dialog that StatementForm drives, its fields, the preview of
// form's pages and their print.
"use strict";

/// The dialog's view for the logic, and its element. `page` gives the page's table, its
/// amount boxes, the logic (calculator()) and the calculator part's helpers: mnemonic,
/// keyShortcut, chordOf, onTip, tipChanged, giveBack, writeClipboard, KeyAction.
function makeStatementDialog(page) {
  const $ = (id) => document.getElementById(id);
  // 计算单: its fields, the preview of form's statement, its buttons; printed, and saved as
  // PDF, through the browser's print of the statement alone.
  const statementDialog = $("statement");
  const statementLook = page.table.statement;
  const statementInputs = [];
  const statementButtons = [];
  const statementTips = [];
  const { KeyAction } = page;
  // What had the keyboard before the dialog opened, which has it back when it closes.
  let before = null;
  $("statement-caption").textContent = statementLook.caption;
  $("statement-close").setAttribute("aria-label", page.table.texts.closeButton);
  $("statement-close").addEventListener("click", () => page.calculator().statementClose());
  $("statement-note").textContent = statementLook.pdfNote;
  $("statement-preview").setAttribute("aria-label", statementLook.previewName);
  // The preview opens at form's zoom for a page that is not to be fitted: legible.
  $("statement-sheet").style.zoom = statementLook.previewZoom;
  const previewWidth = statementLook.pageWidth * statementLook.previewZoom;
  const previewGap = 12;  // px each side of the pages
  $("statement-preview").style.width = `calc(${previewWidth}pt + ${2 * previewGap}px)`;
  // As high as form's preview, as far as the viewport allows.
  $("statement-preview").style.height =
    `min(${statementLook.previewHeight / page.table.twipsPerPixel}px, 70vh)`;
  /// The preview's pages at form's zoom after a zoom key (or -1 for none).
  function zoom(action) {
    const width = $("statement-preview").clientWidth;
    $("statement-sheet").style.zoom = page.calculator().previewZoom(action, width, previewGap);
  }
  for (const look of statementLook.fields) {
    const label = document.createElement("label");
    label.textContent = page.mnemonic(look.caption).text;
    const input = document.createElement(look.lines ? "textarea" : "input");
    input.id = `statement-field-${look.field}`;
    label.htmlFor = input.id;
    if (look.lines) input.rows = 3;
    else input.type = "text";
    const fieldShortcut = page.keyShortcut(look.caption);
    if (fieldShortcut) input.setAttribute("aria-keyshortcuts", fieldShortcut);
    input.setAttribute("aria-label", look.name);
    input.spellcheck = false;
    input.addEventListener("input", () => {
      page.calculator().statementEdited(look.field, input.value);
    });
    page.onTip(input, () => statementTips[look.field] || "");
    statementInputs[look.field] = input;
    $("statement-fields").append(label, input);
  }
  for (const look of statementLook.buttons) {
    const button = document.createElement("button");
    button.type = "button";
    button.id = `statement-button-${look.button}`;
    button.textContent = page.mnemonic(look.caption).text;
    button.setAttribute("aria-label", look.name);
    const buttonShortcut = page.keyShortcut(look.caption);
    if (buttonShortcut) button.setAttribute("aria-keyshortcuts", buttonShortcut);
    button.addEventListener("click", () => page.calculator().statementPress(look.button));
    statementButtons[look.button] = button;
    $("statement-buttons").append(button);
  }
  // The dialog's keys as form's key table has them for the statement; what is the page's to do
  // (a new line in 备注, Tab out of it) the browser does as its own.
  statementDialog.addEventListener("keydown", (event) => {
    const chord = page.chordOf(event);
    if (!chord) return;
    const field = statementInputs.indexOf(document.activeElement);
    const button = statementButtons.indexOf(document.activeElement);
    const action = page.calculator().statementKey(chord, field, button);
    if (action < 0 || action === KeyAction.OwnKey || action === KeyAction.NextControl ||
        action === KeyAction.PreviousControl) {
      return;
    }
    if (action === KeyAction.ZoomIn || action === KeyAction.ZoomOut ||
        action === KeyAction.FitWidth) {
      zoom(action);
    }
    event.preventDefault();
    event.stopPropagation();
  });
  // The browser's own Escape of a modal dialog is the close box's.
  statementDialog.addEventListener("cancel", (event) => {
    event.preventDefault();
    page.calculator().statementClose();
  });
  // The statement's faces: those the desktop windows set it in first, so that the lines and
  // pages break alike, then the page's Song faces.
  const statementFamilies =
    '"AR PL UMing CN", SimSun, "宋体", "Songti SC", "Noto Serif CJK SC", serif';
  const roleFont = (role, scale) => {
    const look = statementLook.roles[role];
    return `${look.bold ? "bold " : ""}${look.points * scale}pt ${statementFamilies}`;
  };
  const measure = document.createElement("canvas").getContext("2d");
  // Measured a hundred times larger, as the desktop windows do, so that no size is rounded.
  const measuredLarger = 100;
  const pxPerPoint = 96 / 72;
  /// form's statement pages as sheets of A4, each run and rule at its place in points.
  function sheets(pages) {
    return pages.map((laidOut) => {
      const sheet = document.createElement("div");
      sheet.className = "sheet";
      sheet.style.width = `${statementLook.pageWidth}pt`;
      sheet.style.height = `${statementLook.pageHeight}pt`;
      for (const run of laidOut.runs) {
        const span = document.createElement("span");
        span.className = run.centred ? "run centred" : "run";
        span.textContent = run.text;
        span.style.font = roleFont(run.role, 1);
        span.style.left = `${run.left}pt`;
        span.style.top = `${run.top}pt`;
        span.style.width = `${run.width}pt`;
        span.style.height = `${run.height}pt`;
        span.style.lineHeight = `${run.height}pt`;
        sheet.append(span);
      }
      for (const rule of laidOut.rules) {
        const line = document.createElement("div");
        line.className = "rule";
        line.style.left = `${Math.min(rule.x1, rule.x2)}pt`;
        line.style.top = `${Math.min(rule.y1, rule.y2)}pt`;
        line.style.width = `${Math.abs(rule.x2 - rule.x1)}pt`;
        line.style.height = `${Math.abs(rule.y2 - rule.y1)}pt`;
        sheet.append(line);
      }
      return sheet;
    });
  }
  function printStatement(title) {
    const before = document.title;
    if (title) document.title = title;
    window.print();
    document.title = before;
    return { outcome: 0, reason: "" };
  }
  const statementView = {
    setFieldText(field, text) { statementInputs[field].value = text; },
    setFieldMark(field, faulty, text) {
      statementInputs[field].classList.toggle("faulty", faulty);
      statementInputs[field].setAttribute("aria-invalid", faulty ? "true" : "false");
      statementTips[field] = text;
      if (text) statementInputs[field].setAttribute("aria-description", text);
      else statementInputs[field].removeAttribute("aria-description");
      page.tipChanged(statementInputs[field]);
    },
    textWidth(role, text) {
      measure.font = roleFont(role, measuredLarger);
      return measure.measureText(text).width / pxPerPoint / measuredLarger;
    },
    lineHeight(role) {
      measure.font = roleFont(role, measuredLarger);
      const line = measure.measureText("国");
      return (line.fontBoundingBoxAscent + line.fontBoundingBoxDescent) / pxPerPoint /
             measuredLarger;
    },
    showStatement(pages, text) {
      $("statement-sheet").replaceChildren(...sheets(pages));
      $("statement-print").replaceChildren(...sheets(pages));
      $("statement-preview").setAttribute("aria-description", text);
    },
    place() {
      const r = $("window").getBoundingClientRect();
      const shown = statementDialog.open;
      if (!shown) {
        statementDialog.style.visibility = "hidden";
        statementDialog.setAttribute("open", "");  // not show(), which would move the focus
      }
      const dialog = { left: 0, top: 0, width: statementDialog.offsetWidth,
                       height: statementDialog.offsetHeight };
      if (!shown) {
        statementDialog.removeAttribute("open");
        statementDialog.style.visibility = "";
      }
      return {
        calculator: { left: Math.round(r.left), top: Math.round(r.top),
                      width: Math.round(r.width), height: Math.round(r.height) },
        dialog,
        screen: { left: 0, top: 0, width: document.documentElement.clientWidth,
                  height: document.documentElement.clientHeight },
      };
    },
    // form's frame (statementFrame): where the dialog stands, and its size cut to the page's
    // viewport, past which it scrolls.
    showAt(left, top, width, height) {
      before = document.activeElement;
      statementDialog.style.left = `${left}px`;
      statementDialog.style.top = `${top}px`;
      statementDialog.style.maxWidth = `${width}px`;
      statementDialog.style.maxHeight = `${height}px`;
      statementDialog.showModal();
      zoom(-1);
      // While the dialog shows, what the page prints is the statement alone.
      document.body.classList.add("printing-statement");
    },
    hide() {
      statementDialog.close();
      document.body.classList.remove("printing-statement");
      page.giveBack(before);
    },
    focusField(field) { statementInputs[field].focus(); },
    today() {
      const date = new Date();
      return [date.getFullYear(), date.getMonth() + 1, date.getDate()];
    },
    print() { return printStatement(""); },
    // The browser's print dialog saves the PDF and asks for its file, suggesting the title.
    printToPdf(fileName) {
      return printStatement(fileName.replace(/^.*[\\/]/, "").replace(/\.pdf$/i, ""));
    },
    setButtonEnabled(button, enabled) { statementButtons[button].disabled = !enabled; },
    showMessage(caption, text) { window.alert(text); },
    setClipboard(plain, html) {
      const item = new ClipboardItem({
        "text/plain": new Blob([plain], { type: "text/plain" }),
        "text/html": new Blob([html], { type: "text/html" }),
      });
      navigator.clipboard.write([item]).catch(() => page.writeClipboard(plain));
    },
  };
  return { view: statementView, dialog: statementDialog };
}
