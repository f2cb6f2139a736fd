// The calculator page: builds its controls from form's table, hands every event of the browser
// to the calculator's logic and implements its view. It decides nothing: what each control
// shows, when and why, comes through the view's calls.
"use strict";

(() => {
  // form's enums by their order.
  const Kind = { PictureBox: 0, PushButton: 1, TextBox: 2, Label: 3, ComboBox: 4 };
  const Copy = { Shown: 0, Digits: 1, All: 2 };
  const Command = { Quit: 0, Help: 1, Statement: 2, History: 3, StayOnTop: 4 };
  const KeyContext = { Calculator: 0, History: 1, Statement: 2, MessageBox: 3 };
  const KeyName = { Letter: 0, Printable: 1, Return: 2, Escape: 3, Tab: 4, F10: 5, Plus: 6,
                    Equal: 7, Minus: 8, Zero: 9 };
  const KeyPlace = { Anywhere: 0, Button: 1, List: 2, TextBox: 3, Remarks: 4, Other: 5 };
  const KeyAction = {
    OpenStatement: 0, OpenHistory: 1, CopyAllAmounts: 2, OpenMenu: 3, PressFocused: 4,
    Swallow: 5, Close: 6, Recall: 7, Press: 8, Focus: 9, NextControl: 10, PreviousControl: 11,
    OwnKey: 12, Answer: 13, ZoomIn: 14, ZoomOut: 15, FitWidth: 16,
  };
  // How long the pointer rests on a box before its tip shows, as a desktop's tooltips wait.
  const tipDelayMs = 700;

  const $ = (id) => document.getElementById(id);

  /// A text with its mnemonic marked by "&" as form writes it: the text shown and the letter.
  function mnemonic(marked) {
    const at = marked.indexOf("&");
    if (at < 0 || at + 1 >= marked.length) return { text: marked, key: "" };
    return { text: marked.slice(0, at) + marked.slice(at + 1), key: marked[at + 1].toLowerCase() };
  }

  /// A key of the browser's as form's key table has it (a Chord, which the bindings take): a
  /// letter as the layout types it, as the desktop windows have it, or by its place on the
  /// keyboard where the layout types no Latin letter (or Alt on macOS another character); null
  /// for a key the table has no name for, or one with the Command key held.
  function chordOf(event) {
    if (event.metaKey) return null;
    const chord = { key: KeyName.Letter, letter: "", ctrl: event.ctrlKey, shift: event.shiftKey,
                    alt: event.altKey, types: [...event.key].length === 1 };
    const named = {
      Enter: KeyName.Return, Escape: KeyName.Escape, Tab: KeyName.Tab, F10: KeyName.F10,
      "+": KeyName.Plus, "=": KeyName.Equal, "-": KeyName.Minus, 0: KeyName.Zero,
    }[event.key] ?? { NumpadAdd: KeyName.Plus, NumpadSubtract: KeyName.Minus,
                      Numpad0: KeyName.Zero, Digit0: KeyName.Zero }[event.code];
    const letter = /^[a-z]$/i.exec(event.key) ?? /^Key([A-Z])$/.exec(event.code);
    if (named !== undefined) chord.key = named;
    else if (letter) chord.letter = letter[letter.length - 1].toUpperCase();
    else if (chord.types) chord.key = KeyName.Printable;
    else return null;
    return chord;
  }

  /// The key a dialog's caption marks by "&", as a screen reader announces it ("Alt+C").
  function keyShortcut(marked) {
    const { key } = mnemonic(marked);
    return key ? `Alt+${key.toUpperCase()}` : "";
  }

  function rgb(parts) {
    return `rgb(${parts[0]}, ${parts[1]}, ${parts[2]})`;
  }

  /// Builds the page from form's table, which the build has put into it, in the logic's
  /// start-up state; the controls take no input until the program has started (attach).
  function start(table) {
    const client = $("client");
    const root = document.documentElement.style;
    root.setProperty("--highlight", rgb(table.colours.highlight));
    root.setProperty("--disabled-amount", rgb(table.colours.disabledAmountText));
    root.setProperty("--faulty-field", rgb(table.colours.faultyFieldBackground));
    root.setProperty("--faulty-amount", rgb(table.colours.faultyAmountText));
    const px = (twips) => `${twips / table.twipsPerPixel}px`;
    client.style.width = px(table.clientWidth);
    client.style.height = px(table.clientHeight);
    document.title = table.texts.windowCaption;

    // The controls, by ControlId; the amount boxes and fields also by AmountBox and PercentField.
    const controls = [];
    const rows = table.controls;
    for (const row of rows) controls[row.id] = makeControl(row);
    const boxes = table.amounts.map((amount) => controls[amount.boxControl]);
    const buttons = table.amounts.map((amount) => controls[amount.button]);
    const fields = table.fieldControls.map((id) => controls[id]);
    // The document's order is the Tab order, the labels before what they label, so that Tab
    // and a screen reader go as the window's keyboard does.
    const placed = new Set();
    const place = (id) => {
      if (!placed.has(id)) client.append(controls[id]);
      placed.add(id);
    };
    for (const id of table.tabOrder) {
      const label = rows.find((row) => row.kind === Kind.Label && labelOf(row) === id);
      if (label) place(label.id);
      place(id);
      for (const row of rows) if (row.kind === Kind.Label && afterOf(row) === id) place(row.id);
    }
    for (const row of rows) place(row.id);
    narrowOrder();

    function makeControl(row) {
      let element;
      switch (row.kind) {
        case Kind.PictureBox:
          element = document.createElement("div");
          element.append($("logo").content.cloneNode(true));
          element.querySelector("svg").setAttribute("aria-hidden", "true");
          element.setAttribute("role", "img");
          element.tabIndex = 0;
          break;
        case Kind.PushButton:
          element = document.createElement("button");
          element.type = "button";
          element.textContent = row.text;
          break;
        case Kind.TextBox:
          // A text area of one line: a text input drops the line breaks of what is pasted, and
          // "3000000⏎10000" is two numbers to the reader, where "300000010000" would be one.
          element = document.createElement("textarea");
          element.rows = 1;
          element.wrap = "off";
          element.setAttribute("aria-multiline", "false");
          element.value = row.text;
          element.readOnly = !row.enabled;
          element.addEventListener("keydown", (event) => {
            if (event.key === "Enter") event.preventDefault();  // one line: Return types nothing
          });
          break;
        case Kind.Label:
          element = document.createElement("span");
          element.textContent = row.text;
          break;
        case Kind.ComboBox: {
          element = document.createElement("input");
          element.type = "text";
          element.value = row.text;
          const list = document.createElement("datalist");
          list.id = `${row.name}-items`;
          for (const item of row.items) {
            const option = document.createElement("option");
            option.value = item;
            list.append(option);
          }
          document.body.append(list);
          element.setAttribute("list", list.id);
          break;
        }
      }
      if (row.kind === Kind.TextBox || row.kind === Kind.ComboBox) {
        element.autocomplete = "off";
        element.spellcheck = false;
        element.setAttribute("autocapitalize", "off");
      }
      element.id = row.name;
      element.className = `control kind-${row.kind} face-${row.face}`;
      if (row.accessibleName) element.setAttribute("aria-label", row.accessibleName);
      element.style.left = px(row.left);
      element.style.top = px(row.top);
      element.style.width = px(row.width);
      element.style.height = px(row.height);
      return element;
    }

    /// The field a label stands in front of, or after: the nearest field on its line.
    function labelOf(label) {
      return neighbour(label, (row) => row.left >= label.left + label.width - table.twipsPerPixel);
    }
    function afterOf(label) {
      return neighbour(label, (row) => row.left + row.width <= label.left + table.twipsPerPixel);
    }
    function neighbour(label, side) {
      const onLine = rows.filter((row) => row.kind === Kind.ComboBox && row.top === label.top);
      const near = onLine.filter(side).sort(
        (a, b) => Math.abs(a.left - label.left) - Math.abs(b.left - label.left));
      return near.length ? near[0].id : undefined;
    }

    /// On a narrow screen the controls stand in rows in the window's order from the top: each
    /// amount's button with its box, each field with its label and sign, in three columns.
    function narrowOrder() {
      const line = (row) => {
        const amount = table.amounts.find((a) => a.boxControl === row.id || a.button === row.id);
        return amount ? rows[amount.button].top : row.top;
      };
      const sorted = [...rows].sort((a, b) => line(a) - line(b) || a.left - b.left);
      const lines = [...new Set(sorted.map(line))];
      sorted.forEach((row, order) => {
        const style = controls[row.id].style;
        const mates = sorted.filter((each) => line(each) === line(row));
        const at = mates.indexOf(row);
        const last = at === mates.length - 1;
        style.setProperty("--narrow-order", order);
        style.setProperty("--narrow-row", lines.indexOf(line(row)) + 1);
        style.setProperty("--narrow-column", `${at + 1} / ${last ? -1 : at + 2}`);
      });
    }

    // The tip by the boxes: the working and the 大写, a mark's reason, a short message.
    const tip = $("tip");
    let tipTimer = 0;
    let tipOwner = null;
    function showTip(text, owner, below) {
      clearTimeout(tipTimer);
      if (!text) return hideTip();
      tip.textContent = text;
      tip.hidden = false;
      tipOwner = owner;
      const rect = below.getBoundingClientRect();
      const width = tip.offsetWidth;
      const height = tip.offsetHeight;
      const view = document.documentElement;
      const left = Math.max(0, Math.min(rect.left, view.clientWidth - width));
      // Below the control, or above it where the screen has no room below.
      const roomBelow = rect.bottom + 2 + height <= view.clientHeight;
      const top = roomBelow || rect.top - 2 - height < 0 ? rect.bottom + 2 : rect.top - 2 - height;
      tip.style.left = `${left + window.scrollX}px`;
      tip.style.top = `${top + window.scrollY}px`;
    }
    function hideTip() {
      clearTimeout(tipTimer);
      tip.hidden = true;
      tipOwner = null;
    }

    // The controls' tips, and the control the pointer rests on.
    const tipTexts = new Map();
    let hovered = null;
    let pointerDown = false;
    document.addEventListener("mousedown", () => { pointerDown = true; }, true);
    document.addEventListener("mouseup", () => { pointerDown = false; }, true);
    /// A control's mark changed: the tip it shows, or would show now, says the new one.
    function tipChanged(control) {
      const text = tipTexts.get(control);
      if (!text || !calculator) return;
      if (tipOwner === control || hovered === control || document.activeElement === control) {
        const now = text();
        if (now) showTip(now, control, control);
        else if (tipOwner === control) hideTip();
      }
    }

    // What the view needs beyond the controls: the timers the logic asks for.
    let settleTimer = 0;
    let announceTimer = 0;
    let calculator = null;
    let program = null;  // the module, for form's key table (keyRow)
    const spoken = $("spoken");
    const menuItems = new Map();  // by Command

    const view = {
      setTyping(box, takes) { boxes[box].readOnly = !takes; },
      setSunken(box, sunken) { boxes[box].classList.toggle("flat", !sunken); },
      setText(box, text) { boxes[box].value = text; },
      setFocus(box) {
        // As in a window that is not the active one, the focus moves within the calculator
        // while the history dialog keeps the keyboard.
        if (historyPart.dialog.contains(document.activeElement)) lastControl = boxes[box];
        else boxes[box].focus();
      },
      setBackground(box, highlight) { boxes[box].classList.toggle("known", highlight); },
      setBoxMark(box, faulty, text) {
        boxes[box].classList.toggle("faulty", faulty);
        tipChanged(boxes[box]);
      },
      setFieldMark(field, faulty, text) {
        fields[field].classList.toggle("faulty", faulty);
        fields[field].setAttribute("aria-invalid", faulty ? "true" : "false");
        tipChanged(fields[field]);
      },
      setNote(text) { controls[table.note].textContent = text; },
      hideWorkingTip() { if (boxes.includes(tipOwner)) hideTip(); },
      showShortTip(text, ms) {
        showTip(text, null, boxes[boxes.length - 1]);
        tipTimer = setTimeout(hideTip, ms);
      },
      showFieldStart(field) {
        fields[field].setSelectionRange(0, 0);
        fields[field].scrollLeft = 0;
      },
      setFieldText(field, text) { fields[field].value = text; },
      restartSettleTimer(ms) {
        clearTimeout(settleTimer);
        settleTimer = setTimeout(() => calculator.settle(), ms);
      },
      now() {
        const time = new Date();
        return [time.getHours(), time.getMinutes(), time.getSeconds()];
      },
      setItemEnabled(command, enabled, text) {
        const item = menuItems.get(command);
        if (!item) return;
        item.setAttribute("aria-disabled", enabled ? "false" : "true");
        item.dataset.tip = text;
        if (text) item.setAttribute("aria-description", text);
        else item.removeAttribute("aria-description");
      },
      describe(control, text) {
        if (text) controls[control].setAttribute("aria-description", text);
        else controls[control].removeAttribute("aria-description");
      },
      setHoldsKnownAmount(mode, holds) {
        buttons[mode].setAttribute("aria-pressed", holds ? "true" : "false");
      },
      announce(text) {
        // A new node each time, so that the same words twice are said twice.
        const said = document.createElement("p");
        said.textContent = text;
        spoken.replaceChildren(said);
      },
      copyToClipboard(text) { writeClipboard(text); },
      forgetEdits(box) {
        // A script's write of a box's text ends its undo history; the text, the caret and the
        // selection stay.
        const element = boxes[box];
        const { selectionStart, selectionEnd, selectionDirection, value } = element;
        element.value = "";
        element.value = value;
        element.setSelectionRange(selectionStart, selectionEnd, selectionDirection);
      },
      restartAnnounceTimer(ms) {
        clearTimeout(announceTimer);
        announceTimer = setTimeout(() => calculator.speak(), ms);
      },
    };

    /// The texts on screen, for an event; afterCaret only for a change of a box's text.
    function screen(changed) {
      let afterCaret = "";
      if (changed) afterCaret = changed.value.slice(changed.selectionEnd ?? changed.value.length);
      return {
        boxes: boxes.map((box) => box.value),
        markup: fields[0].value,
        share: fields[1].value,
        readOnly: boxes.map((box) => box.readOnly),
        afterCaret,
      };
    }

    buildMenus();
    // The controls in the logic's start-up state, as the window is built.
    table.startUp.boxes.forEach((state, box) => {
      view.setTyping(box, state.takesTyping);
      view.setSunken(box, state.sunken);
      view.setText(box, state.text);
      view.setBackground(box, state.highlight);
      view.setBoxMark(box, state.faulty, state.tip);
    });
    view.setNote(table.startUp.note);

    buttons.forEach((button, mode) => {
      button.addEventListener("click", () => calculator.selectMode(mode));
    });
    // While an input method composes, the box holds letters that are not yet text (sanbai for
    // 三百): as in the desktop windows, only what it commits is an edit.
    const composing = (control) => {
      let now = false;
      control.addEventListener("compositionstart", () => { now = true; });
      control.addEventListener("compositionend", () => {
        now = false;
        control.dispatchEvent(new Event("input"));
      });
      return (event) => now || event.isComposing || event.keyCode === 229;
    };
    boxes.forEach((box, index) => {
      const inComposition = composing(box);
      box.addEventListener("input", (event) => {
        if (!inComposition(event)) calculator.amountChanged(index, screen(box));
      });
      box.addEventListener("keyup", (event) => {
        if (!inComposition(event)) calculator.amountChanged(index, screen());
      });
      let byMouse = false;
      box.addEventListener("mousedown", () => { byMouse = document.activeElement !== box; });
      box.addEventListener("mouseup", () => {
        if (byMouse && box.selectionStart === box.selectionEnd &&
            calculator.selectsAllOnMouseFocus(index, box.value)) {
          box.select();
        }
        byMouse = false;
      });
      box.addEventListener("contextmenu", (event) => {
        event.preventDefault();
        openCopyMenu(index, event.clientX, event.clientY);
      });
      box.addEventListener("keydown", (event) => {
        if (event.key === "ContextMenu" || (event.key === "F10" && event.shiftKey)) {
          event.preventDefault();
          event.stopPropagation();
          const rect = box.getBoundingClientRect();
          openCopyMenu(index, rect.left, rect.bottom);
        }
      });
      onTip(box, () => calculator.tipOver(index));
    });
    fields.forEach((field, index) => {
      const inComposition = composing(field);
      field.addEventListener("input", (event) => {
        if (!inComposition(event)) calculator.percentChanged(screen());
      });
      field.addEventListener("keyup", (event) => {
        if (!inComposition(event)) calculator.percentChanged(screen());
      });
      field.addEventListener("blur", () => calculator.fieldLeft(index));
      onTip(field, () => calculator.fieldTipOver(index, field.value,
                                                 field.scrollWidth > field.clientWidth));
    });

    /// A tip shown while the pointer rests on a control, or while it has the keyboard focus.
    function onTip(control, text) {
      tipTexts.set(control, text);
      control.addEventListener("mouseenter", () => {
        hovered = control;
        clearTimeout(tipTimer);
        tipTimer = setTimeout(() => showTip(text(), control, control), tipDelayMs);
      });
      control.addEventListener("mouseleave", () => {
        if (hovered === control) hovered = null;
        if (tipOwner === control) hideTip();
        clearTimeout(tipTimer);
      });
      control.addEventListener("focus", () => {
        if (!pointerDown) showTip(text(), control, control);
      });
      control.addEventListener("blur", () => { if (tipOwner === control) hideTip(); });
    }

    // The copy menu of an amount box, by the right button, a long press or the menu key.
    const menu = $("menu");
    let menuReturn = null;
    function openCopyMenu(box, x, y) {
      hideTip();
      const entries = calculator.copyMenu(box).entries;
      menu.replaceChildren(...entries.map((entry) => {
        const item = document.createElement("button");
        item.type = "button";
        item.setAttribute("role", "menuitem");
        item.textContent = entry.text;
        item.tabIndex = -1;
        if (!entry.enabled) item.setAttribute("aria-disabled", "true");
        item.addEventListener("click", () => {
          if (item.getAttribute("aria-disabled") === "true") return;
          closeMenu();
          copy(entry.copy, box);
        });
        return item;
      }));
      openMenu(menu, x, y, boxes[box]);
    }

    function openMenu(popup, x, y, returnTo) {
      menuReturn = returnTo;
      popup.hidden = false;
      const width = popup.offsetWidth;
      const left = Math.min(x, document.documentElement.clientWidth - width);
      popup.style.left = `${left + window.scrollX}px`;
      popup.style.top = `${y + window.scrollY}px`;
      const first = popup.querySelector("[role=menuitem]:not([aria-disabled=true])") ||
                    popup.querySelector("[role=menuitem]");
      if (first) first.focus();
    }
    function closeMenu() {
      if (menu.hidden) return;
      menu.hidden = true;
      if (menuReturn) menuReturn.focus();
      menuReturn = null;
    }
    menu.addEventListener("keydown", (event) => {
      const items = [...menu.querySelectorAll("[role=menuitem]")];
      const at = items.indexOf(document.activeElement);
      if (event.key === "Escape" || event.key === "Tab") {
        event.preventDefault();
        closeMenu();
      } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
        event.preventDefault();
        const step = event.key === "ArrowDown" ? 1 : items.length - 1;
        items[(at + step) % items.length].focus();
      }
    });
    document.addEventListener("mousedown", (event) => {
      if (!menu.hidden && !menu.contains(event.target)) closeMenu();
    });
    // A long press on a touch screen opens the menu as the right button does: the browser
    // reports it as a contextmenu event.

    function copy(what, box) {
      calculator.copy(what, box);
    }

    async function writeClipboard(text) {
      try {
        await navigator.clipboard.writeText(text);
      } catch (error) {
        // The Clipboard API needs the page in front; the older command needs a selection.
        const holder = document.createElement("textarea");
        holder.value = text;
        document.body.append(holder);
        holder.select();
        const copied = document.execCommand("copy");
        holder.remove();
        if (!copied) view.showShortTip(String(error), 3000);
      }
    }

    // The control of the window that had the keyboard last, to which a menu or a dialog gives
    // it back.
    let lastControl = controls[table.firstFocus];
    client.addEventListener("focusin", (event) => { lastControl = event.target; });
    /// Whether a control can have the keyboard: still there, shown, enabled, its dialog open.
    function usable(element) {
      if (!element || !element.isConnected || element.disabled) return false;
      const dialog = element.closest("dialog");
      return (!dialog || dialog.open) && element.checkVisibility();
    }
    /// The control form's keyboardFallback names for a window (KeyContext).
    function fallbackControl(context) {
      return { [KeyPlace.List]: $("history-list"),
               [KeyPlace.TextBox]: controls[table.firstFocus] }[table.keyboardFallback[context]];
    }
    function backToWindow() {
      (usable(lastControl) ? lastControl : fallbackControl(KeyContext.Calculator)).focus();
    }
    /// The keyboard back, when a dialog closes, to the control that had it before it opened: in
    /// the history if it was there, else in the calculator.
    function giveBack(element) {
      if (usable(element)) element.focus();
      else if (historyPart.dialog.open && historyPart.dialog.contains(element)) {
        fallbackControl(KeyContext.History).focus();
      } else backToWindow();
    }

    // The menu bar from form's table for a page.
    let openPopup = null;
    function buildMenus() {
      const bar = $("menubar");
      for (const row of table.menus) {
        const title = document.createElement("button");
        title.type = "button";
        title.id = `menu-${row.name}`;
        title.setAttribute("role", "menuitem");
        title.setAttribute("aria-haspopup", "menu");
        title.setAttribute("aria-expanded", "false");
        title.textContent = row.text;
        // As in the window, Tab goes round the controls; F10 and the arrows reach the menus.
        title.tabIndex = -1;
        const popup = document.createElement("div");
        popup.className = "popup";
        popup.setAttribute("role", "menu");
        popup.setAttribute("aria-label", row.text);
        popup.hidden = true;
        for (const entry of row.items) {
          const item = document.createElement("button");
          item.type = "button";
          item.id = `item-${entry.name}`;
          item.tabIndex = -1;
          item.setAttribute("role", "menuitem");
          if (entry.separatorBefore) item.classList.add("separated");
          const text = document.createElement("span");
          text.textContent = entry.text;
          item.append(text);
          if (entry.shortcut) {  // form's key table's, as the desktop's menus show it
            const keys = document.createElement("span");
            keys.className = "shortcut";
            keys.textContent = entry.shortcut;
            item.append(keys);
            item.setAttribute("aria-keyshortcuts", entry.shortcut.replace("Ctrl", "Control"));
          }
          item.addEventListener("click", () => {
            if (item.getAttribute("aria-disabled") === "true") return;
            closePopup(false);
            run(entry.command);
          });
          item.addEventListener("mouseenter", () => {
            if (item.dataset.tip) showTip(item.dataset.tip, item, item);
          });
          item.addEventListener("mouseleave", () => { if (tipOwner === item) hideTip(); });
          menuItems.set(entry.command, item);
          popup.append(item);
        }
        title.addEventListener("click", () => {
          if (openPopup === popup) closePopup(true);
          else openBarMenu(title, popup);
        });
        title.addEventListener("keydown", (event) => {
          if (event.key === "ArrowDown") {
            event.preventDefault();
            openBarMenu(title, popup);
          } else if (event.key === "Escape") {
            event.preventDefault();
            backToWindow();
          } else if (event.key === "ArrowRight" || event.key === "ArrowLeft") {
            event.preventDefault();
            const titles = [...bar.querySelectorAll(":scope > .menu > button")];
            const step = event.key === "ArrowRight" ? 1 : titles.length - 1;
            titles[(titles.indexOf(title) + step) % titles.length].focus();
          }
        });
        popup.addEventListener("keydown", (event) => {
          const items = [...popup.querySelectorAll("[role=menuitem]")];
          const at = items.indexOf(document.activeElement);
          if (event.key === "Escape") {
            // As in the window, the keyboard goes back to the control that had it.
            event.preventDefault();
            closePopup(false);
          } else if (event.key === "ArrowDown" || event.key === "ArrowUp") {
            event.preventDefault();
            const step = event.key === "ArrowDown" ? 1 : items.length - 1;
            items[(at + step) % items.length].focus();
          } else if (event.key === "Tab") {
            closePopup(false);
          }
        });
        const holder = document.createElement("div");
        holder.className = "menu";
        holder.append(title, popup);
        bar.append(holder);
      }
    }
    function openBarMenu(title, popup) {
      if (openPopup) closePopup(false);
      openPopup = popup;
      popup.hidden = false;
      title.setAttribute("aria-expanded", "true");
      const first = popup.querySelector("[role=menuitem]:not([aria-disabled=true])");
      (first || title).focus();
    }
    function closePopup(focusTitle) {
      if (!openPopup) return;
      const title = openPopup.previousElementSibling;
      openPopup.hidden = true;
      title.setAttribute("aria-expanded", "false");
      openPopup = null;
      if (focusTitle) title.focus();
      else backToWindow();
    }
    document.addEventListener("mousedown", (event) => {
      if (openPopup && !openPopup.parentElement.contains(event.target)) closePopup(false);
    });

    function run(command) {
      if (command === Command.Help) openHelp();
      if (command === Command.History) calculator.openHistory(historyPart.view);
      if (command === Command.Statement) calculator.openStatement(statementPart.view);
    }

    // The dialogs, which drive the logic and take the keyboard back through these.
    const dialogPage = {
      table, boxes, mnemonic, keyShortcut, chordOf, onTip, tipChanged, backToWindow, giveBack,
      writeClipboard, run, calculator: () => calculator, program: () => program,
      KeyContext, KeyAction, KeyPlace,
    };
    const statementPart = makeStatementDialog(dialogPage);
    const historyPart = makeHistoryDialog(dialogPage);

    const help = $("help");
    $("help-caption").textContent = table.texts.appTitle;
    $("help-text").textContent = table.texts.helpText;
    $("help-ok").textContent = table.texts.okButton;
    $("help-ok").addEventListener("click", () => help.close());
    function openHelp() {
      help.showModal();
      $("help-ok").focus();
    }
    help.addEventListener("close", backToWindow);

    // The window's keys, as form's key table has them for the calculator: the menu shortcuts,
    // 复制全部, F10 for the menu bar, Return on a button. A dialog's keys are its own.
    document.addEventListener("keydown", (event) => {
      if (event.key === "Escape") {
        if (!menu.hidden) return;
        hideTip();
      }
      const focus = document.activeElement;
      if (!program || help.open || !menu.hidden) return;
      if (focus !== document.body && !$("window").contains(focus)) return;
      const chord = chordOf(event);
      if (!chord) return;
      let place = KeyPlace.Other;
      if (client.contains(focus) && focus.tagName === "BUTTON") place = KeyPlace.Button;
      else if (client.contains(focus) && /^(INPUT|TEXTAREA)$/.test(focus.tagName)) {
        place = KeyPlace.TextBox;
      }
      const row = program.keyRow(KeyContext.Calculator, chord, place);
      if (!row) return;
      event.preventDefault();
      switch (row.action) {
        case KeyAction.OpenStatement:
        case KeyAction.OpenHistory:
          if (menuItems.get(row.command).getAttribute("aria-disabled") !== "true") {
            run(row.command);
          }
          break;
        case KeyAction.CopyAllAmounts:
          copy(Copy.All, 0);
          break;
        case KeyAction.OpenMenu:
          $("menubar").querySelector("button").focus();
          break;
        case KeyAction.PressFocused:
          focus.click();
          break;
        default:
          break;  // Swallow: Alt with a key that would type, a command the window lacks
      }
    });

    // Shown at once; usable once the program runs.
    $("window").inert = true;
    return function attach(velqor) {
      const notation = new Intl.NumberFormat().formatToParts(1000.5);
      const part = (type, otherwise) =>
        (notation.find((each) => each.type === type) || {}).value ?? otherwise;
      program = velqor;
      calculator = new velqor.Calculator(view, part("group", ","), part("decimal", "."));
      calculator.showMenuItems();
      calculator.describe();
      $("window").inert = false;
      controls[table.firstFocus].focus();
      document.body.classList.add("ready");
      performance.mark("velqor-ready");  // for the benchmark: the page is built and usable
      // For the tests and the benchmark: the logic and the view, as the page holds them.
      window.velqorPage = { calculator, view, table };
    };
  }

  function failed(error) {
    const failure = $("failure");
    failure.hidden = false;
    failure.textContent = `无法启动计算器：${error}`;
    throw error;
  }

  /// Starts the program. The one-file page holds its WebAssembly packed (gzip, in base64) in a
  /// data block that the parser only reads past, and unpacks and compiles it here, once the
  /// controls have been painted; the folder's program fetches velqor.wasm beside it.
  function startProgram() {
    const packed = $("velqor-wasm");
    if (!packed) return Velqor();
    return Velqor({
      instantiateWasm(imports, receive) {
        const bytes = Uint8Array.from(atob(packed.textContent), (each) => each.charCodeAt(0));
        const unpacked = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
        new Response(unpacked).arrayBuffer()
          .then((wasm) => WebAssembly.instantiate(wasm, imports))
          .then((result) => receive(result.instance))
          .catch(failed);
        return {};  // the exports come later, through receive
      },
    });
  }

  let attach;
  try {
    attach = start(window.velqorTable);
  } catch (error) {
    failed(error);
  }
  // The program's script comes after this one, and the program starts once the controls have
  // been painted (the frame after the next), so that they show before it is compiled.
  document.addEventListener("DOMContentLoaded", () => {
    requestAnimationFrame(() => setTimeout(() => {
      performance.mark("velqor-program");  // for the benchmark: the program starts loading
      startProgram().then(attach).catch(failed);
    }, 0));
  });
})();
