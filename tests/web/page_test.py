#!/usr/bin/python3
"""The page in a real browser: headless Chromium through WebDriver on the one-file velqor.html
opened from a file, as a user has it. Each class is one ctest test and starts its own browser.

    page_test.py PAGE [SHOTS] [unittest arguments, e.g. Typing]

PAGE is velqor.html; screenshots are written into SHOTS (default: beside PAGE)."""

import base64
import json
import os
import subprocess
import sys
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

PAGE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
SHOTS = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(PAGE)
URL = "file://" + PAGE

# The controls by their names in form's table.
BOXES = ["Text1", "Text2", "Text3"]
BUTTONS = ["Command1", "Command2", "Command3"]
MARKUP, SHARE = "Combo2", "Combo3"
# As long as a tip waits for the pointer to rest, and then some.
TIP_WAIT = 1.2


def start_browser(width, height, scale=1):
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--headless=new", "--disable-gpu", "--no-first-run",
                     "--disable-extensions", f"--window-size={width},{height}",
                     f"--force-device-scale-factor={scale}", "--lang=zh-CN"]:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses to run as root with it
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    # The page reads and writes the clipboard as a user allows it.
    driver.execute_cdp_cmd("Browser.grantPermissions",
                           {"permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    driver.execute_cdp_cmd("Network.enable", {})
    return driver


class PageTest(unittest.TestCase):
    """A browser for the class; the page opened afresh for each test, its console checked."""

    width, height, scale = 900, 600, 1

    @classmethod
    def setUpClass(cls):
        cls.driver = start_browser(cls.width, cls.height, cls.scale)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()

    def setUp(self):
        self.open()

    def tearDown(self):
        errors = [entry for entry in self.driver.get_log("browser")
                  if entry["level"] in ("SEVERE", "WARNING")]
        self.assertEqual([], errors, "the console")

    def open(self):
        self.driver.get(URL)
        WebDriverWait(self.driver, 20).until(
            lambda d: d.execute_script(
                "return document.body.classList.contains('ready') || "
                "!document.getElementById('failure').hidden"))
        self.assertTrue(self.driver.find_element("id", "failure").get_attribute("hidden"),
                        self.driver.find_element("id", "failure").text)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def element(self, name):
        return self.driver.find_element("id", name)

    def value(self, name):
        return self.js("return document.getElementById(arguments[0]).value", name)

    def values(self):
        return [self.value(name) for name in BOXES]

    def focused(self):
        return self.js("return document.activeElement.id")

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifiers, key):
        actions = ActionChains(self.driver)
        for modifier in modifiers:
            actions.key_down(modifier)
        actions.send_keys(key)
        for modifier in reversed(modifiers):
            actions.key_up(modifier)
        actions.perform()

    def click(self, name):
        self.element(name).click()

    def retype(self, name, text):
        """Replaces a control's text by typing, as a user would: select all, then type over it
        key by key, or delete it."""
        self.element(name).click()
        self.chord([Keys.CONTROL], "a")
        if text:
            for key in text:
                self.keys(key)
        else:
            self.keys(Keys.DELETE)

    def tip(self):
        """The tip element's text while it shows, else None."""
        return self.js("const tip = document.getElementById('tip');"
                       "return tip.hidden ? null : tip.textContent")

    def hover_tip(self, name):
        ActionChains(self.driver).move_to_element(self.element(name)).perform()
        time.sleep(TIP_WAIT)
        return self.tip()

    def set_clipboard(self, text):
        self.driver.execute_async_script(
            "navigator.clipboard.writeText(arguments[0]).then(arguments[1], "
            "(error) => arguments[1](String(error)))", text)

    def clipboard(self):
        return self.driver.execute_async_script(
            "navigator.clipboard.readText().then(arguments[0], "
            "(error) => arguments[0]('failed: ' + error))")

    def shot(self, name):
        path = os.path.join(SHOTS, name)
        self.assertTrue(self.driver.save_screenshot(path), path)
        return path


class Typing(PageTest):
    """Every key recalculates, in each mode, with the desktop window's figures."""

    # The known amount's button and box, the keys, then the two other boxes after each key,
    # Text1 to Text3: the rows of the desktop window's key-by-key table.
    rows = [
        ("fee 10000", 1, "10000", ("Text1", "Text3"),
         ["001", "001", "001", "200,000", "3,000,000"], ["000", "001", "010", "100", "1,000"]),
        ("base 3000000", 0, "3000000", ("Text2", "Text3"),
         ["500", "500", "500", "500", "500", "1,500", "10,000"],
         ["050", "050", "050", "050", "050", "150", "1,000"]),
        ("in-hand amount 1000", 2, "1000", ("Text2", "Text1"), ["010", "100", "1,000", "10,000"],
         ["001", "001", "200,000", "3,000,000"]),
        ("a base typed with commas reads whole", 0, "1,000,000", ("Text2", "Text3"),
         ["500", "500", "", "", "500", "500", "", "", "5,000"],
         ["050", "050", "", "", "050", "050", "", "", "500"]),
    ]

    def test_recalculates_after_every_key(self):
        for name, mode, keys, boxes, first, second in self.rows:
            with self.subTest(name):
                self.open()
                self.click(BUTTONS[mode])
                self.assertEqual(BOXES[mode], self.focused())
                for i, key in enumerate(keys):
                    self.keys(key)
                    self.assertEqual([first[i], second[i]],
                                     [self.value(boxes[0]), self.value(boxes[1])],
                                     f"after {keys[:i + 1]!r}")
                self.assertEqual(keys, self.value(BOXES[mode]))

    def test_a_mode_switch_highlights_its_box_and_names_it_in_the_note(self):
        for mode, note in enumerate(["注：已知计费基数，求其他两项。", "注：已知评估费，求其他两项。",
                                     "注：已知到手金额，求其他两项。"]):
            with self.subTest(BOXES[mode]):
                self.element(BUTTONS[mode]).click()
                self.assertEqual(note, self.element("Label2").text)
                known = [self.js("return document.getElementById(arguments[0])"
                                 ".classList.contains('known')", box) for box in BOXES]
                self.assertEqual([i == mode for i in range(3)], known)
                self.assertEqual([i != mode for i in range(3)],
                                 [self.element(box).get_attribute("readonly") is not None
                                  for box in BOXES])
                self.assertEqual("rgb(192, 255, 192)", self.js(
                    "return getComputedStyle(document.getElementById(arguments[0]))"
                    ".backgroundColor", BOXES[mode]))

    def test_choosing_or_typing_a_percentage_recalculates(self):
        # 100100 gives 500.5, rounded to 500 before the markup.
        for field, text, fee, gain in [(MARKUP, "150", "750", "075"),
                                       (MARKUP, "200", "1,000", "100"),
                                       (SHARE, "30", "500", "150")]:
            with self.subTest(f"{field} {text}"):
                self.open()
                self.retype("Text1", "100100")
                self.assertEqual("500", self.value("Text2"))
                self.retype(field, text)
                self.assertEqual([fee, gain], self.values()[1:])

    def test_what_an_input_method_composes_waits_for_its_text(self):
        self.element("Text1").click()
        self.chord([Keys.CONTROL], "a")
        before = self.values()[1:]
        # An input method that shows the figures typed before it turns them into its text.
        for letters in ["3", "30", "300", "300w"]:
            self.driver.execute_cdp_cmd("Input.imeSetComposition", {
                "text": letters, "selectionStart": len(letters), "selectionEnd": len(letters)})
            self.assertEqual(letters, self.value("Text1"))
            self.assertEqual(before, self.values()[1:], letters)
            self.assertNotIn("faulty", self.element("Text1").get_attribute("class"))
        self.driver.execute_cdp_cmd("Input.insertText", {"text": "300万"})
        self.assertEqual(["300万", "10,000", "1,000"], self.values())

    def test_what_settled_into_the_history_leaves_the_undo_history(self):
        self.retype("Text1", "3000000")
        self.chord([Keys.CONTROL], "z")  # before it settles the box undoes as ever
        self.assertNotEqual("3000000", self.value("Text1"))
        self.retype("Text1", "3000000")
        time.sleep(1.3)
        self.chord([Keys.CONTROL], "z")
        self.assertEqual(["3000000", "10,000", "1,000"], self.values())
        self.assertEqual([7, 7], self.js("const box = document.getElementById('Text1');"
                                         "return [box.selectionStart, box.selectionEnd]"))

    def test_the_start_up_zero_gives_way_to_the_first_key(self):
        box = self.element("Text1")
        ActionChains(self.driver).click(box).perform()
        self.keys("3")
        self.assertEqual("3", self.value("Text1"))


class Pastes(PageTest):
    """A pasted text is read whole, with the desktop windows' readings and refusals."""

    rows = [
        ("capitals with their figures, from a fee notice",
         "人民币叁佰万元整（小写：¥3,000,000.00）", ["10,000", "1,000"], ""),
        ("figures with a line separator between the groups", "3\u2028000\u2028000",
         ["10,000", "1,000"], ""),
        ("two spreadsheet cells", "3000000\n10000", ["", ""], "请只输入一个金额"),
        ("a line break before the figures", "\n3000000", ["10,000", "1,000"], ""),
        ("digits turned round by an override", "\u202E0000003", ["", ""],
         "金额中含有改变显示顺序的字符"),
        ("a sentence with its label, read past the words", "鉴定标的：人民币300万元（含税）",
         ["10,000", "1,000"], "读作 3,000,000 元"),
        ("a range", "10万元至50万元", ["", ""], "请只输入一个金额"),
        ("another currency", "USD 3,000,000", ["", ""], "不是人民币金额"),
    ]

    def test_pasted_amounts_are_read_as_shown(self):
        for name, pasted, outputs, tip in self.rows:
            with self.subTest(name):
                self.open()
                self.set_clipboard(pasted)
                self.element("Text1").click()
                self.chord([Keys.CONTROL], "a")
                self.chord([Keys.CONTROL], "v")
                self.assertEqual(pasted, self.value("Text1"), "pasted whole")
                self.assertEqual(outputs, self.values()[1:])
                faulty = self.js("return document.getElementById('Text1')"
                                 ".classList.contains('faulty')")
                # Red only when refused; a text read past its words only says how it was read.
                self.assertEqual(bool(tip) and not tip.startswith("读作"), faulty)
                shown = self.hover_tip("Text1")
                if tip:
                    self.assertEqual(tip, shown)
                else:  # the working, which a result box shows too
                    self.assertEqual(self.js("return velqorPage.calculator.tipOver(1)"), shown)

    def test_a_long_paste_is_read_or_refused(self):
        self.set_clipboard("1" * 100000)
        self.element("Text1").click()
        self.chord([Keys.CONTROL], "a")
        self.chord([Keys.CONTROL], "v")
        self.assertEqual(100000, len(self.value("Text1")))
        self.assertEqual(["", ""], self.values()[1:])
        self.assertIn("faulty", self.element("Text1").get_attribute("class"))


class Tips(PageTest):
    """The refusals' tips, the working and the 大写, on hover and on keyboard focus."""

    # The known amount's button and text, the field typed into (none for the amount), what is
    # typed, the control to blame, its tip, its fix, and the two other boxes after the fix:
    # the rows of the desktop window's no-result table.
    rows = [
        ("markup deleted", 0, "3000000", MARKUP, "", MARKUP, "请输入数字", "100",
         ["10,000", "1,000"]),
        ("share with a percent sign", 0, "3000000", SHARE, "10%", SHARE, "请输入数字", "30",
         ["10,000", "3,000"]),
        ("markup 0 from a fee", 1, "10000", MARKUP, "0", MARKUP, "加成不能为 0", "100",
         ["3,000,000", "1,000"]),
        ("share 0 from an in-hand amount", 2, "1000", SHARE, "0", SHARE, "分成比例不能为 0", "10",
         ["3,000,000", "10,000"]),
        ("base beyond a double", 0, "1e400", None, "", "Text1", "金额超出范围", "1e4",
         ["500", "050"]),
    ]

    def test_no_result_marks_its_culprit_with_a_tip(self):
        for name, mode, amount, field, typed, culprit, tip, fix, outputs in self.rows:
            with self.subTest(name):
                self.open()
                self.click(BUTTONS[mode])
                for key in amount:
                    self.keys(key)
                if field:
                    self.retype(field, typed)
                others = [box for box in BOXES if box != BOXES[mode]]
                self.assertEqual(["", ""], [self.value(box) for box in others])
                self.assertIn("faulty", self.element(culprit).get_attribute("class"))
                self.assertEqual(tip, self.hover_tip(culprit))
                self.assertEqual(tip, self.element(culprit).get_attribute("aria-description"))
                self.retype(culprit, fix)
                self.assertEqual(outputs, [self.value(box) for box in others])
                self.assertNotIn("faulty", self.element(culprit).get_attribute("class"))

    def test_the_working_and_the_capitals_show_on_hover_and_on_focus(self):
        self.retype("Text1", "3000000")
        working = self.js("return velqorPage.calculator.tipOver(1)")
        self.assertIn("第 ", working)
        self.assertIn("（大写）：", working)
        self.assertIn("壹万元整", working)
        self.assertEqual(working, self.hover_tip("Text2"))
        ActionChains(self.driver).move_to_element(self.element("Label2")).perform()
        time.sleep(0.2)
        self.assertIsNone(self.tip())
        self.element("Text1").click()
        self.keys(Keys.TAB)  # to 计费基数's button, then the share field, then the fee box
        self.keys(Keys.TAB)
        self.keys(Keys.TAB)
        self.assertEqual("Text2", self.focused())
        self.assertEqual(working, self.tip())
        self.shot("page-tip.png")
        self.keys(Keys.ESCAPE)
        self.assertIsNone(self.tip())

    def test_a_tip_is_a_tooltip_element_not_a_title(self):
        self.retype("Text1", "3000000")
        self.hover_tip("Text2")
        self.assertEqual([], self.js(
            "return [...document.querySelectorAll('[title]')].map((each) => each.id)"))
        self.assertEqual("tooltip", self.element("tip").get_attribute("role"))


class Copies(PageTest):
    """The copy menu and Ctrl+Shift+C put the logic's texts on the clipboard."""

    def test_the_menu_copies_a_box_as_shown_its_digits_or_all(self):
        self.retype("Text1", "3000000")
        expected = self.js("return [0, 1, 2].map((copy) => velqorPage.calculator.copied(copy, 1))")
        self.assertEqual(["10,000", "10000"], expected[:2])
        for entry, text in enumerate(expected):
            with self.subTest(text):
                self.set_clipboard("")
                ActionChains(self.driver).context_click(self.element("Text2")).perform()
                items = self.driver.find_elements("css selector", "#menu [role=menuitem]")
                self.assertEqual(["复制", "复制数字", "复制全部"], [item.text for item in items])
                items[entry].click()
                self.assertTrue(self.element("menu").get_attribute("hidden"))
                self.assertEqual(text, self.clipboard())

    def test_ctrl_shift_c_copies_all_and_without_a_result_says_so(self):
        self.set_clipboard("before")
        self.chord([Keys.CONTROL, Keys.SHIFT], "c")
        self.assertEqual("before", self.clipboard())
        self.assertEqual("没有可复制的结果", self.tip())
        self.retype("Text1", "3000000")
        self.chord([Keys.CONTROL, Keys.SHIFT], "c")
        self.assertEqual("计费基数：3,000,000 元\n司法评估费：10,000 元\n到手金额：1,000 元",
                         self.clipboard().replace("\r\n", "\n"))

    def test_the_menu_goes_by_the_keyboard(self):
        self.retype("Text1", "3000000")
        self.element("Text2").click()
        self.chord([Keys.SHIFT], Keys.F10)
        self.assertEqual("复制", self.js("return document.activeElement.textContent"))
        self.keys(Keys.ARROW_DOWN)
        self.set_clipboard("")
        self.keys(Keys.ENTER)
        self.assertEqual("10000", self.clipboard())
        self.assertEqual("Text2", self.focused())


class Keyboard(PageTest):
    """Everything without a mouse: the window's Tab order, Return on a button, the menus, a
    dialog's Escape."""

    def test_tab_goes_round_in_the_windows_order(self):
        order = self.js("return velqorPage.table.tabOrder.map("
                        "(id) => velqorPage.table.controls[id].name)")
        self.assertEqual(["Combo2", "Text1", "Command1", "Combo3", "Text2", "Text3", "Command2",
                          "Command3", "Picture1"], order)
        self.assertEqual("Combo2", self.focused())
        seen = [self.focused()]
        for _ in range(len(order) - 1):
            self.keys(Keys.TAB)
            seen.append(self.focused())
        self.assertEqual(order, seen)
        for _ in range(len(order) - 1):
            self.chord([Keys.SHIFT], Keys.TAB)
        self.assertEqual(order[0], self.focused())

    def test_return_presses_a_button_and_the_keys_type_into_its_box(self):
        for _ in range(6):  # Combo2 … Command2
            self.keys(Keys.TAB)
        self.assertEqual("Command2", self.focused())
        self.keys(Keys.ENTER)
        self.assertEqual("Text2", self.focused())
        self.assertEqual("", self.value("Text2"))
        for key in "10000":
            self.keys(key)
        self.assertEqual(["3,000,000", "10000", "1,000"], self.values())

    def test_help_opens_from_the_menu_bar_and_escape_closes_it(self):
        self.keys(Keys.F10)
        self.assertEqual("menu-file", self.focused())
        self.keys(Keys.ARROW_RIGHT)
        self.keys(Keys.ARROW_DOWN)
        self.assertEqual("item-help", self.focused())
        self.keys(Keys.ENTER)
        help_box = self.element("help")
        self.assertTrue(help_box.get_attribute("open") is not None)
        self.assertIn("使用方法详见 https://", help_box.text)
        self.assertEqual("确定", self.element("help-ok").text)
        self.assertEqual("help-ok", self.focused())
        self.keys(Keys.ESCAPE)
        self.assertIsNone(help_box.get_attribute("open"))
        self.assertEqual("Combo2", self.focused())

    def test_the_page_has_no_window_items(self):
        items = self.js("return [...document.querySelectorAll('#menubar [role=menuitem]')]"
                        ".map((each) => each.textContent)")
        self.assertNotIn("退出", " ".join(items))
        self.assertNotIn("总在最前", " ".join(items))
        self.assertIn("历史记录…Ctrl+H", items)


class History(PageTest):
    """历史记录: the rows that settled, copied as tab-separated text, recalled by Return and by a
    double click, emptied after its question; Escape gives the keyboard back."""

    width, height = 1300, 900  # room beside the calculator

    def calculate(self, base):
        self.retype("Text1", base)
        time.sleep(1.3)  # the keys rest and the figures settle

    def rows(self):
        return self.js("return [...document.querySelectorAll('#history-rows tr')].map("
                       "(row) => [...row.cells].map((cell) => cell.textContent))")

    def test_the_rows_copies_recall_and_clear(self):
        self.calculate("3000000")
        self.calculate("1000000")
        self.chord([Keys.CONTROL], "h")
        self.assertIsNotNone(self.element("history").get_attribute("open"))
        self.assertEqual("history-list", self.focused())
        rows = self.rows()
        self.assertEqual([["计费基数", "1,000,000", "5,000", "500", "100%", "10%"],
                          ["计费基数", "3,000,000", "10,000", "1,000", "100%", "10%"]],
                         [row[1:] for row in rows])
        self.assertRegex(rows[0][0], r"^\d\d:\d\d:\d\d$")
        self.assertEqual(["true", "false"], self.js(
            "return [...document.querySelectorAll('#history-rows tr')].map("
            "(row) => row.getAttribute('aria-selected'))"))
        header = "时间\t已知\t计费基数\t司法评估费\t到手金额\t加成\t分成比例\n"
        self.set_clipboard("")
        self.chord([Keys.CONTROL], "c")
        self.assertEqual(header + "\t".join(rows[0]) + "\n", self.clipboard())
        self.set_clipboard("")
        self.element("history-button-1").click()  # 复制全部
        self.assertEqual(header + "".join("\t".join(row) + "\n" for row in rows),
                         self.clipboard())
        # Return on the older row recalls it into the calculator.
        self.element("history-list").click()
        self.keys(Keys.END)
        self.keys(Keys.ENTER)
        self.assertEqual(["3000000", "10,000", "1,000"], self.values())
        self.keys(Keys.ESCAPE)
        self.assertIsNone(self.element("history").get_attribute("open"))
        self.assertTrue(self.focused() in BOXES + [MARKUP, SHARE] + BUTTONS, self.focused())
        # A double click recalls too.
        self.chord([Keys.CONTROL], "h")
        ActionChains(self.driver).double_click(
            self.driver.find_elements("css selector", "#history-rows tr")[0]).perform()
        self.assertEqual(["1000000", "5,000", "500"], self.values())
        self.shot("page-history.png")
        # 清除 asks first, as the desktop asks: 是 or 否, 否 the default, Escape 否.
        question = self.element("question")
        for answer in [Keys.ESCAPE, Keys.ENTER, "click-no"]:
            with self.subTest(answer):
                self.element("history-button-2").click()
                self.assertIsNotNone(question.get_attribute("open"))
                self.assertEqual("清除全部历史记录？", self.element("question-text").text)
                self.assertEqual(["是(Y)", "否(N)"],
                                 [self.element("question-yes").text,
                                  self.element("question-no").text])
                self.assertEqual("question-no", self.focused())
                if answer == "click-no":
                    self.element("question-no").click()
                else:
                    self.keys(answer)
                self.assertIsNone(question.get_attribute("open"))
                self.assertEqual(2, len(self.rows()))
                self.assertEqual("history-button-2", self.focused())
        self.element("history-button-2").click()
        self.chord([Keys.ALT], "y")  # 是(&Y)
        self.assertIsNone(question.get_attribute("open"))
        self.assertEqual([], self.rows())
        # 清除 disabled, the keyboard goes back to the list.
        self.assertEqual("history-list", self.focused())
        self.assertEqual([True, True, True], self.js(
            "return [0, 1, 2].map((i) => document.getElementById('history-button-' + i).disabled)"))

    def test_the_buttons_have_mnemonics(self):
        self.calculate("3000000")
        self.chord([Keys.CONTROL], "h")
        self.assertEqual(["复制(C)", "复制全部(A)", "清除(L)"], self.js(
            "return [0, 1, 2].map((i) => document.getElementById('history-button-' + i)"
            ".textContent)"))
        # The letters are form's key table's, said to a screen reader as shortcuts.
        self.assertEqual(["Alt+C", "Alt+A", "Alt+L"], self.js(
            "return [0, 1, 2].map((i) => document.getElementById('history-button-' + i)"
            ".getAttribute('aria-keyshortcuts'))"))
        # Alt with the letter presses the button, as in the desktop windows.
        self.set_clipboard("")
        self.chord([Keys.ALT], "a")
        self.assertTrue(self.clipboard().startswith("时间\t已知\t"), self.clipboard())


    def test_the_keys_are_the_key_tables(self):
        """Ctrl+C copies only from the list, Return presses the focused button, Ctrl+P opens
        the statement from the history and its Escape gives the keyboard back to the list."""
        self.calculate("3000000")
        self.chord([Keys.CONTROL], "h")
        self.assertEqual("history-list", self.focused())
        self.keys(Keys.TAB)
        self.assertEqual("history-button-0", self.focused())
        self.set_clipboard("")
        self.chord([Keys.CONTROL], "c")
        self.assertEqual("", self.clipboard(), "Ctrl+C on a button")
        self.keys(Keys.TAB)
        self.assertEqual("history-button-1", self.focused())
        self.keys(Keys.ENTER)  # 复制全部
        self.assertTrue(self.clipboard().startswith("时间\t已知\t"), self.clipboard())
        self.element("history-list").click()
        self.chord([Keys.CONTROL], "p")
        self.assertIsNotNone(self.element("statement").get_attribute("open"))
        self.assertEqual("statement-field-0", self.focused())
        self.keys(Keys.ESCAPE)
        self.assertIsNone(self.element("statement").get_attribute("open"))
        self.assertIsNotNone(self.element("history").get_attribute("open"))
        self.assertEqual("history-list", self.focused())

    def test_the_frame_is_forms_beside_the_calculator(self):
        self.calculate("3000000")
        self.chord([Keys.CONTROL], "h")
        calculator, history = self.js(
            "return ['window', 'history'].map((id) => {"
            "  const r = document.getElementById(id).getBoundingClientRect();"
            "  return [r.left, r.top, r.right, r.bottom]; })")
        # Beside the calculator, covering none of it, inside the viewport.
        left, top, right, bottom = history
        self.assertTrue(left >= calculator[2] or right <= calculator[0] or
                        top >= calculator[3] or bottom <= calculator[1], (calculator, history))
        self.assertGreaterEqual(left, 0)
        self.assertGreaterEqual(top, 0)
        self.assertLessEqual(right, self.js("return document.documentElement.clientWidth"))
        self.assertLessEqual(bottom, self.js("return document.documentElement.clientHeight"))


class Statement(PageTest):
    """计算单: the fields, the preview, the copy and the pages printed to PDF, with the window's
    amounts and words."""

    width, height = 1300, 900

    def test_fields_preview_copy_and_pdf(self):
        self.retype("Text1", "3000000")
        self.chord([Keys.CONTROL], "p")
        self.assertIsNotNone(self.element("statement").get_attribute("open"))
        self.assertEqual("statement-field-0", self.focused())  # 编号/案号
        self.keys(Keys.TAB)
        for key in "张三":
            self.keys(key)
        sheet = self.element("statement-sheet").text
        self.assertIn("委托人：张三", sheet)
        self.assertIn("司法评估费计算单", sheet)
        self.assertIn("司法评估费：人民币壹万元整（小写：¥10,000元）", sheet)
        self.shot("page-statement.png")
        self.set_clipboard("")
        self.element("statement-button-2").click()  # 复制
        copied = self.clipboard()
        self.assertIn("委托人：张三", copied)
        self.assertIn("到手金额：人民币壹仟元整（小写：¥1,000元）", copied)
        pdf = os.path.join(SHOTS, "statement.pdf")
        with open(pdf, "wb") as out:
            # As the browser's print has it: the page's own @page size and margins.
            out.write(base64.b64decode(self.driver.execute_cdp_cmd(
                "Page.printToPDF", {"preferCSSPageSize": True})["data"]))
        text = subprocess.run(["pdftotext", "-layout", pdf, "-"], capture_output=True,
                              text=True, check=True).stdout
        for line in ["司法评估费计算单", "委托人：张三", "司法评估费：人民币壹万元整（小写：¥10,000元）",
                     "到手金额：人民币壹仟元整（小写：¥1,000元）"]:
            self.assertIn(line, text)
        self.assertNotIn("加成：100", text.split("司法评估费计算单")[0], "the calculator printed")
        # One A4 page, as the desktop windows print these fields.
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True,
                              check=True).stdout
        self.assertRegex(info, r"Pages:\s+1\n")
        self.assertRegex(info, r"Page size:.*\(A4\)")
        self.keys(Keys.ESCAPE)
        self.assertIsNone(self.element("statement").get_attribute("open"))

    def test_the_keys_are_the_key_tables(self):
        """The mnemonics, Tab out of 备注, the preview's zoom keys, and Escape giving the
        keyboard back to the control that had it."""
        self.retype("Text1", "3000000")
        for _ in range(5):  # Text1 … Command2
            self.keys(Keys.TAB)
        self.assertEqual("Command2", self.focused())
        self.chord([Keys.CONTROL], "p")
        self.assertEqual("statement-field-0", self.focused())
        self.chord([Keys.ALT], "l")  # 委托人(&L)
        self.assertEqual("statement-field-1", self.focused())
        self.chord([Keys.ALT], "r")  # 备注(&R)
        remarks = self.focused()
        self.keys("a", Keys.ENTER, "b")  # Return is a new line there
        self.assertEqual("a\nb", self.value(remarks))
        self.keys(Keys.TAB)
        self.assertNotEqual(remarks, self.focused())
        self.assertEqual("a\nb", self.value(remarks), "Tab typed nothing")
        zoom = "return Number(document.getElementById('statement-sheet').style.zoom)"
        self.assertAlmostEqual(0.8, self.js(zoom))
        self.chord([Keys.CONTROL], "=")
        self.assertAlmostEqual(0.9, self.js(zoom))
        self.chord([Keys.CONTROL], "-")
        self.chord([Keys.CONTROL], "-")
        self.assertAlmostEqual(0.67, self.js(zoom))
        self.chord([Keys.CONTROL], "0")  # the page as wide as the preview
        self.assertGreater(self.js(zoom), 0.67)
        self.assertEqual(1, self.js("return window.visualViewport.scale"), "the browser zoomed")
        self.keys(Keys.ESCAPE)
        self.assertIsNone(self.element("statement").get_attribute("open"))
        self.assertEqual("Command2", self.focused())

    def test_a_long_remark_goes_on_to_further_pages_as_form_sets_them(self):
        self.retype("Text1", "3000000")
        self.chord([Keys.CONTROL], "p")
        remarks = self.driver.find_element("css selector", "#statement-fields textarea")
        self.set_clipboard("\n".join(f"第 {n} 行备注" for n in range(1, 61)))
        remarks.click()
        self.chord([Keys.CONTROL], "v")
        sheets = self.js("return document.querySelectorAll('#statement-sheet .sheet').length")
        self.assertGreater(sheets, 1)
        pdf = os.path.join(SHOTS, "statement-long.pdf")
        with open(pdf, "wb") as out:
            out.write(base64.b64decode(self.driver.execute_cdp_cmd(
                "Page.printToPDF", {"preferCSSPageSize": True})["data"]))
        info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True,
                              check=True).stdout
        self.assertRegex(info, rf"Pages:\s+{sheets}\n")
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                              check=True).stdout
        for page in range(1, sheets + 1):
            self.assertIn(f"第 {page} 页 共 {sheets} 页", text)
        self.assertIn("第 60 行备注", text)

    # The statements whose page counts the desktop's PDF pins (the Qt statement tests): the
    # mode's button, the known amount, 加成, 分成比例 and the fields by StatementField.
    LONG = ("关于某某有限公司名下位于某市某区某路某号房地产的市场价值评估，"
            "包括土地使用权及地上建筑物、构筑物和附属设施。") * 3
    desktop_pages = [
        ("empty fields, base known", 1, "Command1", "3000000", "100", "10", [""] * 7),
        ("filled, fee known", 1, "Command2", "10000", "150", "30",
         ["（2026）京01司鉴字第12号", "北京市第一中级人民法院", "某某司法鉴定所", "房地产评估",
          "某省司法鉴定收费标准", "已预付", "2026年12月25日"]),
        ("long fields wrap, 亿 amounts", 2, "Command3", "1亿", "200", "90", [LONG] * 6 + ["今天"]),
        ("odd characters, 零", 1, "Command1", "0", "100", "10",
         ["<b>&amp;</b>", "%1 %2%", "¥ ￥ ① №", "\"引号\" 'x'", "A/B\\C", "第一行\n第二行",
          "2026-12-25"]),
    ]

    def paste_into(self, name, text):
        self.set_clipboard(text)
        self.element(name).click()
        self.chord([Keys.CONTROL], "a")
        if text:
            self.chord([Keys.CONTROL], "v")
        else:
            self.keys(Keys.DELETE)

    def test_the_pdf_has_the_desktops_page_count(self):
        for name, pages, button, known, markup, share, fields in self.desktop_pages:
            with self.subTest(name):
                self.open()
                self.click(button)
                self.paste_into(BOXES[BUTTONS.index(button)], known)
                self.paste_into(MARKUP, markup)
                self.paste_into(SHARE, share)
                self.chord([Keys.CONTROL], "p")
                self.assertIsNotNone(self.element("statement").get_attribute("open"))
                for field, text in enumerate(fields):
                    self.paste_into(f"statement-field-{field}", text)
                sheet = self.element("statement-sheet").text
                for text in fields[:-1]:  # the date is written as a date
                    self.assertIn(text.split("\n")[0][:6], sheet)
                self.assertEqual(pages, self.js(
                    "return document.querySelectorAll('#statement-sheet .sheet').length"))
                pdf = os.path.join(SHOTS, "statement-pages.pdf")
                with open(pdf, "wb") as out:
                    out.write(base64.b64decode(self.driver.execute_cdp_cmd(
                        "Page.printToPDF", {"preferCSSPageSize": True})["data"]))
                info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True,
                                      check=True).stdout
                self.assertRegex(info, rf"Pages:\s+{pages}\n")
                self.assertRegex(info, r"Page size:.*\(A4\)")
                text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True,
                                      check=True).stdout
                for page in range(1, pages + 1):
                    self.assertIn(f"第 {page} 页 共 {pages} 页", text)

    def test_a_reordering_character_holds_the_output_with_a_tip(self):
        self.retype("Text1", "3000000")
        self.chord([Keys.CONTROL], "p")
        self.set_clipboard("张\u202e三")
        self.keys(Keys.TAB)  # 委托人
        self.chord([Keys.CONTROL], "v")
        field = self.element("statement-field-1")
        self.assertIn("faulty", field.get_attribute("class"))
        tip = field.get_attribute("aria-description")
        self.assertIn("委托人", tip)
        self.assertEqual(tip, self.tip())  # the focused field shows its mark's tip
        self.assertEqual([True, True, True, False], self.js(
            "return [0, 1, 2, 3].map((i) => document.getElementById('statement-button-' + i)"
            ".disabled)"))
        self.assertNotIn("\u202e", self.element("statement-sheet").text)
        self.chord([Keys.CONTROL], "a")
        self.keys(Keys.DELETE)
        self.assertEqual([False, False, False, False], self.js(
            "return [0, 1, 2, 3].map((i) => document.getElementById('statement-button-' + i)"
            ".disabled)"))

    def test_the_item_waits_for_a_result(self):
        self.assertEqual("true", self.element("item-statement").get_attribute("aria-disabled"))
        self.chord([Keys.CONTROL], "p")
        self.assertIsNone(self.element("statement").get_attribute("open"))
        self.retype("Text1", "3000000")
        self.assertEqual("false", self.element("item-statement").get_attribute("aria-disabled"))


class ScreenReader(PageTest):
    """What a screen reader finds: names and roles from form's texts, and each result said once
    through the live region after the keys rest."""

    def tree(self):
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        named = {}
        for node in nodes:
            if node.get("ignored"):
                continue
            name = node.get("name", {}).get("value", "")
            role = node.get("role", {}).get("value", "")
            properties = {each["name"]: each["value"].get("value")
                          for each in node.get("properties", [])}
            named.setdefault(name, []).append((role, properties, node))
        return named

    def test_names_and_roles_come_from_forms_texts(self):
        tree = self.tree()
        for name, role in [("计费基数", "textbox"), ("司法评估费", "textbox"),
                           ("到手金额", "textbox"), ("加成", "combobox"),
                           ("分成比例", "combobox"), ("Velqor", "image")]:
            with self.subTest(name):
                self.assertIn(role, [each[0] for each in tree.get(name, [])], tree.get(name))
        buttons = [each for each in tree.get("计费基数", []) if each[0] in ("button",
                                                                           "toggleButton")]
        self.assertEqual(1, len(buttons))
        self.assertEqual("true", str(buttons[0][1].get("pressed")).lower())
        # What a screen reader hears after the name: form's description of each mode button.
        self.assertEqual("已知", buttons[0][2].get("description", {}).get("value"))
        fee_button = [each for each in tree.get("司法评估费", []) if each[0] == "button"]
        self.assertEqual("未知", fee_button[0][2].get("description", {}).get("value"))
        readonly = [each for each in tree.get("司法评估费", []) if each[0] == "textbox"]
        self.assertTrue(readonly[0][1].get("readonly"))

    def test_a_result_is_said_once_after_the_keys_rest(self):
        self.js("window.said = []; new MutationObserver(() => said.push("
                "document.getElementById('spoken').textContent)).observe("
                "document.getElementById('spoken'), {childList: true, subtree: true})")
        self.element("Text1").click()
        for key in "3000000":
            self.keys(key)
        self.assertEqual([], self.js("return said"))  # not while typing
        time.sleep(0.8)
        self.assertEqual(["司法评估费 10,000 元，到手金额 1,000 元"], self.js("return said"))
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        by_id = {node["nodeId"]: node for node in nodes}
        live = [node for node in nodes
                if {each["name"]: each["value"].get("value")
                    for each in node.get("properties", [])}.get("live") == "polite"]
        self.assertEqual(1, len(live))

        def said(node):
            own = node.get("name", {}).get("value", "") if node.get("role", {}).get(
                "value") == "StaticText" else ""
            return own + "".join(said(by_id[child]) for child in node.get("childIds", [])
                                 if child in by_id)
        self.assertEqual("司法评估费 10,000 元，到手金额 1,000 元", said(live[0]))

    def test_the_boxes_describe_their_amounts_in_capitals(self):
        self.retype("Text1", "3000000")
        self.assertIn("壹万元整", self.element("Text2").get_attribute("aria-description"))


class NoNetwork(PageTest):
    """The page asks nothing of the network: nothing but the file itself is requested."""

    def test_nothing_but_the_page_is_requested(self):
        self.retype("Text1", "3000000")
        requests = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                requests.append(message["params"]["request"]["url"])
        self.assertEqual([URL], [url for url in requests if not url.startswith("data:")])
        self.assertEqual([], self.js("return performance.getEntriesByType('resource')"
                                     ".map((each) => each.name)"))


class Folder(PageTest):
    """The folder for a web server: index.html, its scripts and velqor.wasm, served over HTTP,
    work as the one file does, fetching nothing but the folder's own files."""

    @classmethod
    def setUpClass(cls):
        folder = os.path.join(os.path.dirname(PAGE), "folder")
        cls.server = subprocess.Popen(
            ["/usr/bin/python3", "-m", "http.server", "0", "--bind", "127.0.0.1"], cwd=folder,
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        # "Serving HTTP on 127.0.0.1 port N (…)": the port the system gave.
        cls.url = "http://127.0.0.1:{}/".format(cls.server.stdout.readline().split()[5])
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        cls.server.terminate()
        cls.server.wait()

    def open(self):
        global URL
        page, URL = URL, self.url
        try:
            super().open()
        finally:
            URL = page

    def test_the_served_page_calculates_from_its_own_files(self):
        self.retype("Text1", "3000000")
        self.assertEqual(["3000000", "10,000", "1,000"], self.values())
        requested = sorted({name.rsplit("/", 1)[1] for name in self.js(
            "return performance.getEntriesByType('resource').map((each) => each.name)")})
        self.assertEqual(["history.js", "page.css", "page.js", "statement.js", "table.js",
                          "velqor.js", "velqor.wasm"],
                         requested)
        self.assertTrue(all(name.startswith(self.url) for name in self.js(
            "return performance.getEntriesByType('resource').map((each) => each.name)")))


class Phone(PageTest):
    """A phone's 375 × 667: every control in the window's order, none cut, each large enough for
    a finger."""

    width, height = 375, 667

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        # A window cannot be as narrow as a phone; its screen is emulated.
        cls.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": cls.width, "height": cls.height, "deviceScaleFactor": 2, "mobile": True})

    def test_every_control_stands_in_order_and_takes_a_finger(self):
        boxes = self.js(
            "return velqorPage.table.controls.map((row) => {"
            "  const r = document.getElementById(row.name).getBoundingClientRect();"
            "  return [row.name, row.kind, r.left, r.top, r.right, r.bottom,"
            "          Number(getComputedStyle(document.getElementById(row.name)).order)]; })")
        width = self.js("return document.documentElement.clientWidth")
        self.assertEqual(375, width)
        self.assertEqual(width, self.js("return document.documentElement.scrollWidth"),
                         "nothing wider than the screen")
        for name, kind, left, top, right, bottom, _ in boxes:
            with self.subTest(name):
                self.assertGreaterEqual(left, 0)
                self.assertLessEqual(right, width)
                if kind in (1, 2, 4):  # buttons, boxes, fields
                    self.assertGreaterEqual(bottom - top, 44)
                    self.assertGreaterEqual(right - left, 44)
        by_order = sorted(boxes, key=lambda each: each[6])
        # On the same line or below the one before, never above it: the middles go down.
        middles = [(each[3] + each[5]) / 2 for each in by_order]
        for before, after, each in zip(middles, middles[1:], by_order[1:]):
            self.assertGreaterEqual(after, before - 1, each[0])
        self.assertEqual(["Picture1", "Label1_1", "Combo2", "Label1_3", "Command1", "Text1",
                          "Command2", "Text2", "Label1_2", "Combo3", "Label1_4", "Command3",
                          "Text3", "Label2"], [each[0] for each in by_order])
        self.retype("Text1", "3000000")
        self.assertEqual(["10,000", "1,000"], self.values()[1:])
        self.shot("page-375x667.png")

    def test_the_dialogs_take_the_screens_width_and_a_finger(self):
        self.retype("Text1", "3000000")
        time.sleep(1.3)
        for keys, dialog in [("h", "history"), ("p", "statement")]:
            with self.subTest(dialog):
                self.chord([Keys.CONTROL], keys)
                self.assertIsNotNone(self.element(dialog).get_attribute("open"))
                self.assertEqual(375, self.js("return document.documentElement.scrollWidth"))
                sizes = self.js("return [...document.querySelectorAll('#' + arguments[0] + "
                                "' .buttons button')].map((each) => {"
                                "const r = each.getBoundingClientRect();"
                                "return [r.left, r.right, r.height]; })", dialog)
                self.assertTrue(sizes)
                for left, right, height in sizes:
                    self.assertGreaterEqual(height, 44)
                    self.assertGreaterEqual(left, 0)
                    self.assertLessEqual(right, 375)
                self.keys(Keys.ESCAPE)
                self.assertIsNone(self.element(dialog).get_attribute("open"))


class Zoom(PageTest):
    """At 200 % the page keeps the window's layout, drawn at twice the pixels."""

    width, height, scale = 900, 600, 2

    def test_the_layout_holds_at_twice_the_pixels(self):
        self.assertEqual(2, self.js("return devicePixelRatio"))
        client = self.js("const r = document.getElementById('client').getBoundingClientRect();"
                         "return [r.width, r.height]")
        self.assertEqual([693, 397], [round(each) for each in client])
        self.retype("Text1", "3000000")
        path = self.shot("page-200.png")
        with open(path, "rb") as shot:
            header = shot.read(24)
        self.assertEqual(self.width * 2, int.from_bytes(header[16:20], "big"))


class Desktop(PageTest):
    """The page at a desktop's size, for the record: a screenshot after a calculation."""

    def test_a_calculation_as_the_window_shows_it(self):
        self.retype("Text1", "3000000")
        self.assertEqual(["3000000", "10,000", "1,000"], self.values())
        self.shot("page.png")

    def test_a_dark_scheme_keeps_the_windows_green_and_red(self):
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        try:
            self.open()
            style = "return getComputedStyle(document.getElementById(arguments[0]))"
            page = self.js("return getComputedStyle(document.body).backgroundColor")
            self.assertNotEqual("rgb(255, 255, 255)", page, "the page follows the scheme")
            self.retype("Text1", "1e400")
            self.assertEqual("rgb(192, 255, 192)", self.js(style + ".backgroundColor", "Text1"))
            self.assertEqual("rgb(192, 0, 0)", self.js(style + ".color", "Text1"))
            self.retype("Text1", "3000000")
            # The results' dark grey on a light box, as in the window.
            self.assertEqual(["rgb(64, 64, 64)", "rgb(255, 255, 255)"],
                             [self.js(style + ".color", "Text2"),
                              self.js(style + ".backgroundColor", "Text2")])
            self.retype(MARKUP, "")
            self.assertEqual("rgb(255, 192, 192)", self.js(style + ".backgroundColor", MARKUP))
            self.shot("page-dark.png")
        finally:
            self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": []})


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
