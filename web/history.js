// 历史记录 in the page: the history dialog that HistoryForm drives, its rows, selection and
// buttons.
"use strict";

/// The dialog's view for the logic, and its element. `page` gives the page's table, its
/// amount boxes, the logic (calculator()) and the calculator part's helpers: mnemonic,
/// keyShortcut, chordOf, backToWindow, writeClipboard, run.
function makeHistoryDialog(page) {
  const $ = (id) => document.getElementById(id);
  // 历史记录: a dialog beside the calculator, which stays usable.
  const historyDialog = $("history");
  const historyList = $("history-list");
  const historyRows = $("history-rows");
  const historyButtons = [];
  const history = { rows: [], current: null, anchor: null };
  const HistoryButton = { Copy: 0, CopyAll: 1, Clear: 2 };  // form's, by their order
  // 清除's question: a modal box with form's texts and answers, which the page shows and
  // HistoryForm cannot wait for; ask() says 否 meanwhile, and 是 presses 清除 again, to which
  // ask() then gives the answer (`answer`) at once.
  const question = $("question");
  const answers = [$("question-yes"), $("question-no")];
  let answer = null;
  let askedFrom = null;
  function answered(yes) {
    question.close();
    if (yes) {
      answer = true;
      page.calculator().historyPressed(HistoryButton.Clear);
      answer = null;
    }
    page.giveBack(askedFrom);
  }
  answers.forEach((button, index) => {
    button.addEventListener("click", () => answered(index === 0));
  });
  // Its keys as form's key table has them for a message box: Return on the focused answer,
  // Escape for 否, Alt with an answer's letter.
  question.addEventListener("keydown", (event) => {
    const chord = page.chordOf(event);
    if (!chord) return;
    const focused = answers.indexOf(document.activeElement);
    const row = page.program().keyRow(page.KeyContext.MessageBox, chord,
                                      focused >= 0 ? page.KeyPlace.Button : page.KeyPlace.Other);
    if (!row) return;
    event.preventDefault();
    event.stopPropagation();
    if (row.action === page.KeyAction.PressFocused && focused >= 0) answered(focused === 0);
    if (row.action === page.KeyAction.Answer) answered(row.target === 0);
  });
  question.addEventListener("cancel", (event) => {
    event.preventDefault();
    answered(false);
  });
  function markRows() {
    history.rows.forEach((row, index) => {
      row.element.setAttribute("aria-selected", row.selected ? "true" : "false");
      row.element.classList.toggle("current", index === history.current);
      row.element.id = `history-row-${index}`;
    });
    if (history.current === null) historyList.removeAttribute("aria-activedescendant");
    else historyList.setAttribute("aria-activedescendant", `history-row-${history.current}`);
  }
  function makeCurrent(row, how) {
    if (row < 0 || row >= history.rows.length) return;
    if (how === "toggle") {
      history.rows[row].selected = !history.rows[row].selected;
    } else if (how === "range" && history.anchor !== null) {
      const [from, to] = [Math.min(history.anchor, row), Math.max(history.anchor, row)];
      history.rows.forEach((each, index) => { each.selected = index >= from && index <= to; });
    } else {
      history.rows.forEach((each, index) => { each.selected = index === row; });
    }
    if (how !== "range") history.anchor = row;
    history.current = row;
    markRows();
    history.rows[row].element.scrollIntoView({ block: "nearest" });
    page.calculator().historySelectionChanged();
  }
  const px = (twips) => `${twips / page.table.twipsPerPixel}px`;
  const historyView = {
    build(look) {
      history.sizes = look.sizes;
      $("history-caption").textContent = look.caption;
      historyList.setAttribute("aria-label", look.accessibleName);
      $("history-columns").replaceChildren(...look.columns.map((column, index) => {
        const head = document.createElement("th");
        head.style.minWidth = px(look.sizes.columns[index]);
        head.style.boxSizing = "border-box";
        head.setAttribute("role", "columnheader");
        head.textContent = column.title;
        if (column.right) head.classList.add("right");
        return head;
      }));
      history.right = look.columns.map((column) => column.right);
      historyDialog.style.setProperty("--button-width", px(look.sizes.buttonWidth));
      historyDialog.style.setProperty("--button-height", px(look.sizes.buttonHeight));
      // The list as high as form's client area less the row of buttons and the margins.
      const sizes = look.sizes;
      historyList.style.height =
        px(sizes.clientHeight - 3 * sizes.margin - sizes.buttonHeight);
      $("history-buttons").replaceChildren(...look.buttons.map((marked, index) => {
        const button = document.createElement("button");
        button.type = "button";
        button.id = `history-button-${index}`;
        button.textContent = page.mnemonic(marked).text;
        const shortcut = page.keyShortcut(marked);
        if (shortcut) button.setAttribute("aria-keyshortcuts", shortcut);
        button.addEventListener("click", () => page.calculator().historyPressed(index));
        historyButtons[index] = button;
        return button;
      }));
    },
    insertRow(row, texts) {
      const element = document.createElement("tr");
      element.setAttribute("role", "row");
      element.setAttribute("aria-label", texts.spoken);
      texts.cells.forEach((cell, column) => {
        const data = document.createElement("td");
        data.setAttribute("role", "gridcell");
        data.textContent = cell;
        if (history.right[column]) data.classList.add("right");
        element.append(data);
      });
      element.addEventListener("mousedown", (event) => {
        const index = history.rows.findIndex((each) => each.element === element);
        makeCurrent(index, event.ctrlKey ? "toggle" : event.shiftKey ? "range" : "one");
        historyList.focus();
        event.preventDefault();
      });
      element.addEventListener("dblclick", () => {
        const row = history.rows.findIndex((each) => each.element === element);
        page.calculator().historyActivated(row);
      });
      historyRows.insertBefore(element, historyRows.children[row] || null);
      history.rows.splice(row, 0, { element, selected: false });
      if (history.current !== null && history.current >= row) history.current += 1;
      if (history.anchor !== null && history.anchor >= row) history.anchor += 1;
      markRows();
    },
    removeRow(row) {
      history.rows[row].element.remove();
      history.rows.splice(row, 1);
      if (history.current === row) history.current = null;
      else if (history.current !== null && history.current > row) history.current -= 1;
      history.anchor = history.current;
      markRows();
    },
    removeAllRows() {
      historyRows.replaceChildren();
      history.rows = [];
      history.current = history.anchor = null;
      markRows();
    },
    currentRow() { return history.current; },
    setCurrentRow(row, selected) {
      if (selected) makeCurrent(row, "one");
      else {
        history.current = row;
        markRows();
      }
    },
    selectedRows() {
      return history.rows.flatMap((row, index) => (row.selected ? [index] : []));
    },
    setButtonEnabled(button, enabled) { historyButtons[button].disabled = !enabled; },
    surroundings() {
      const onPage = (element) => {
        const r = element.getBoundingClientRect();
        return { left: Math.round(r.left + window.scrollX), top: Math.round(r.top + window.scrollY),
                 width: Math.round(r.width), height: Math.round(r.height) };
      };
      const around = page.boxes.map(onPage);
      const left = Math.min(...around.map((r) => r.left));
      const top = Math.min(...around.map((r) => r.top));
      const right = Math.max(...around.map((r) => r.left + r.width));
      const bottom = Math.max(...around.map((r) => r.top + r.height));
      // The dialog measured as it will show, unseen for the moment.
      const shown = historyDialog.open;
      if (!shown) {
        historyDialog.style.visibility = "hidden";
        historyDialog.setAttribute("open", "");  // not show(), which would move the focus
      }
      const width = historyDialog.offsetWidth;
      const height = historyDialog.offsetHeight;
      // Its least frame: form's least client area with the dialog's own frame around it.
      const frameWidth = width - historyList.offsetWidth;
      const frameHeight = height - historyList.offsetHeight;
      const sizes = history.sizes;
      const tpp = page.table.twipsPerPixel;
      if (!shown) {
        historyDialog.removeAttribute("open");
        historyDialog.style.visibility = "";
      }
      return {
        calculator: onPage($("window")),
        resultBoxes: { left, top, width: right - left, height: bottom - top },
        screen: { left: window.scrollX, top: window.scrollY,
                  width: document.documentElement.clientWidth,
                  height: document.documentElement.clientHeight },
        width, height,
        minWidth: Math.min(width, Math.round(sizes.minClientWidth / tpp) + frameWidth),
        minHeight: Math.min(height, Math.round(sizes.minClientHeight / tpp) + frameHeight),
      };
    },
    // form's frame (historyFrame): where the dialog stands, and its size when it shrinks to
    // stand beside the calculator; its list takes what is left of the frame.
    placeFrame(left, top, width, height) {
      historyDialog.style.left = `${left}px`;
      historyDialog.style.top = `${top}px`;
      historyDialog.style.width = `${width}px`;
      historyDialog.style.height = `${height}px`;
    },
    showWindow() {
      if (!historyDialog.open) historyDialog.show();
      historyList.focus();
    },
    hideWindow() { historyDialog.close(); },
    focusList() { historyList.focus(); },
    activateCalculator() { page.backToWindow(); },
    ask(asked) {
      if (answer !== null) return answer;
      $("question-caption").textContent = asked.caption;
      $("question-text").textContent = asked.text;
      [asked.yes, asked.no].forEach((marked, index) => {
        answers[index].textContent = page.mnemonic(marked).text;
        const shortcut = page.keyShortcut(marked);
        if (shortcut) answers[index].setAttribute("aria-keyshortcuts", shortcut);
      });
      askedFrom = document.activeElement;
      question.showModal();
      answers[asked.noIsDefault ? 1 : 0].focus();
      return false;
    },
    copyToClipboard(text) { page.writeClipboard(text); },
    calculatorCommand(command) { page.run(command); },
  };
  // The dialog's close box.
  $("history-close").setAttribute("aria-label", page.table.texts.closeButton);
  $("history-close").addEventListener("click", () => page.calculator().historyClose());
  historyList.addEventListener("keydown", (event) => {
    const steps = { ArrowDown: 1, ArrowUp: -1, PageDown: 10, PageUp: -10 };
    const last = history.rows.length - 1;
    const from = history.current ?? -1;
    let to = null;
    if (event.key in steps) to = Math.max(0, Math.min(last, from + steps[event.key]));
    if (event.key === "Home") to = 0;
    if (event.key === "End") to = last;
    if (to !== null && last >= 0) {
      event.preventDefault();
      makeCurrent(to, event.shiftKey ? "range" : "one");
    } else if (event.key === " " && event.ctrlKey && history.current !== null) {
      event.preventDefault();
      makeCurrent(history.current, "toggle");
    } else if (event.ctrlKey && event.key.toLowerCase() === "a") {
      event.preventDefault();
      history.rows.forEach((row) => { row.selected = true; });
      markRows();
      page.calculator().historySelectionChanged();
    }
  });
  // The dialog's keys as form's key table has them for the history: Return, Escape, Ctrl+C in
  // the list, the buttons' mnemonics, the calculator's Ctrl+P and Ctrl+H.
  historyDialog.addEventListener("keydown", (event) => {
    const chord = page.chordOf(event);
    if (!chord) return;
    const button = historyButtons.indexOf(document.activeElement);
    const inList = document.activeElement === historyList;
    if (page.calculator().historyKey(chord, inList, button)) {
      event.preventDefault();
      event.stopPropagation();
    }
  });
  return { view: historyView, dialog: historyDialog };
}
