"""The Calc add-in in a real headless Calc, as a user's sheet uses it.

Usage: calc_test.py EXTENSION_DIR QUENLITH_CLI FUNCTIONS_FODS
       calc_test.py --write-fods EXTENSION_DIR FUNCTIONS_FODS
       calc_test.py --installed   (the office's own bundled extensions only)

The unpacked extension is put where the office looks for bundled
extensions (-env:BUNDLED_EXTENSIONS) with a throw-away profile, so the
office registers it as the package's bundled copy is registered. Every
expected text comes from quenlith-cli; the rounding from Calc's own ROUND.
"""
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET
import zipfile

import uno
from com.sun.star.beans import PropertyValue

FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAIL:", what)


def prop(name, value):
    p = PropertyValue()
    p.Name = name
    p.Value = value
    return p


class Office:
    """A headless office with the extension bundled and a profile of its own."""

    def __init__(self, extension_dir, work):
        command = ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault",
                   "-env:UserInstallation=" + uno.systemPathToFileUrl(os.path.join(work, "profile"))]
        if extension_dir:
            bundled = os.path.join(work, "extensions")
            shutil.copytree(extension_dir, os.path.join(bundled, "quenlith"))
            command.append("-env:BUNDLED_EXTENSIONS=" + uno.systemPathToFileUrl(bundled))
        self.pipe = "quenlith_calc_%d" % os.getpid()
        self.process = subprocess.Popen(command + ["--accept=pipe,name=%s;urp;" % self.pipe],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext(
            "com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + 120
        while True:
            try:
                self.context = resolver.resolve(
                    "uno:pipe,name=%s;urp;StarOffice.ComponentContext" % self.pipe)
                break
            except Exception:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise RuntimeError("the office did not start")
                time.sleep(0.2)
        self.desktop = self.context.ServiceManager.createInstanceWithContext(
            "com.sun.star.frame.Desktop", self.context)

    def load(self, path):
        return self.desktop.loadComponentFromURL(
            uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0, (prop("Hidden", True),))

    def new(self):
        return self.desktop.loadComponentFromURL(
            "private:factory/scalc", "_blank", 0, (prop("Hidden", True),))

    def service(self, name):
        return self.context.ServiceManager.createInstanceWithContext(name, self.context)

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass  # the bridge goes down with the office
        try:
            self.process.wait(timeout=60)
        except subprocess.TimeoutExpired:
            self.process.kill()


def cli(tool, args, lines):
    """quenlith-cli over lines: its output lines and its messages, in order."""
    run = subprocess.run([tool] + args, input="\n".join(lines) + "\n", capture_output=True,
                         text=True, encoding="utf-8")
    return run.stdout.split("\n")[:len(lines)], [m for m in run.stderr.split("\n") if m]


def shown(cell):
    """What the cell shows: its text, or None for an error value."""
    return None if cell.getError() != 0 else cell.getString()


# ---- The document kept in the repository ----

EDGE_AMOUNTS = [0, 0.004, 0.005, -0.005, 0.01, 0.1, 1, 2.675, -2.675, 1.005, 0.285, 1.015,
                10, 100.5, 1001, 10010.01, 100000.1, 107000.53, 100001000, 123456789.125,
                1e8, 1e12, 9999999999999.99, -9999999999999.99]
TEXTS = ["壹佰贰拾叁圆肆角伍分", "人民币壹仟陆佰捌拾元零叁角贰分", "负伍圆贰角伍分", "零",
         "壹佰元", "壹拾一圆整", "壹佰圆整整", "贰仟零伍圆整", "拾圆整", "壹万圆整"]
DATES = [(2026, 1, 15), (2026, 10, 20), (2026, 3, 10), (2026, 12, 31), (2000, 2, 29),
         (1900, 3, 1), (1, 1, 1), (9999, 12, 31)]


def write_fods(office, path):
    doc = office.new()
    sheets = doc.Sheets
    sheets.insertNewByName("Texts", 1)
    sheets.insertNewByName("Dates", 2)
    amounts = sheets.getByIndex(0)
    amounts.Name = "Amounts"
    heads = ["amount", "RMBCAPITALS", "ROUND", "RMBAMOUNT", "RMBCHECK", "style 元 正 人民币"]
    for c, h in enumerate(heads):
        amounts.getCellByPosition(c, 0).setString(h)
    for r, a in enumerate(EDGE_AMOUNTS, start=2):
        amounts.getCellByPosition(0, r - 1).setValue(a)
        for c, f in enumerate(["=RMBCAPITALS(A%d)", "=ROUND(A%d;2)", "=RMBAMOUNT(B%d)",
                               "=RMBCHECK(B%d;A%d)", "=RMBCAPITALS(A%d;\"元 正 人民币\")"], start=1):
            amounts.getCellByPosition(c, r - 1).setFormula(f.replace("%d", str(r)))
    texts = sheets.getByName("Texts")
    for c, h in enumerate(["text", "RMBCHECK", "RMBAMOUNT"]):
        texts.getCellByPosition(c, 0).setString(h)
    for r, t in enumerate(TEXTS, start=2):
        texts.getCellByPosition(0, r - 1).setString(t)
        texts.getCellByPosition(1, r - 1).setFormula("=RMBCHECK(A%d)" % r)
        texts.getCellByPosition(2, r - 1).setFormula("=RMBAMOUNT(A%d)" % r)
    dates = sheets.getByName("Dates")
    for c, h in enumerate(["date", "RMBDATE", "RMBREADDATE", "ISO"]):
        dates.getCellByPosition(c, 0).setString(h)
    for r, (y, m, d) in enumerate(DATES, start=2):
        dates.getCellByPosition(0, r - 1).setFormula("=DATE(%d;%d;%d)" % (y, m, d))
        dates.getCellByPosition(1, r - 1).setFormula("=RMBDATE(A%d)" % r)
        dates.getCellByPosition(2, r - 1).setFormula("=RMBREADDATE(B%d)" % r)
        dates.getCellByPosition(3, r - 1).setFormula("=TEXT(A%d;\"YYYY-MM-DD\")" % r)
    doc.storeToURL(uno.systemPathToFileUrl(os.path.abspath(path)),
                   (prop("FilterName", "OpenDocument Spreadsheet Flat XML"),))
    doc.close(True)


def check_fods(office, tool, path, work):
    # A copy, so that the office's lock file never lands in the source tree.
    copy = os.path.join(work, os.path.basename(path))
    shutil.copy(path, copy)
    doc = office.load(copy)
    doc.calculateAll()
    amounts = doc.Sheets.getByName("Amounts")
    rows = range(1, len(EDGE_AMOUNTS) + 1)
    rounded = [amounts.getCellByPosition(2, r) for r in rows]
    # ROUND's value as Calc shows it with two decimals is what the tool writes.
    typed = ["%.2f" % c.getValue() for c in rounded]
    want, _ = cli(tool, [], typed)
    want_styled, _ = cli(tool, ["--style", "元 正 人民币"], typed)
    for i, r in enumerate(rows):
        amount = amounts.getCellByPosition(0, r).getValue()
        capitals = shown(amounts.getCellByPosition(1, r))
        check(capitals == want[i], "RMBCAPITALS(%r) = %r, the tool: %r" % (amount, capitals, want[i]))
        check(shown(amounts.getCellByPosition(5, r)) == want_styled[i], "styled %r" % amount)
        back = amounts.getCellByPosition(3, r)
        check(back.getError() == 0 and back.getValue() == rounded[i].getValue(),
              "RMBAMOUNT(RMBCAPITALS(%r)) = %r, ROUND: %r" % (amount, back.getValue(),
                                                             rounded[i].getValue()))
        check(shown(amounts.getCellByPosition(4, r)) == "", "RMBCHECK beside %r" % amount)
    check(shown(amounts.getCellRangeByName("B9")) == "贰圆陆角捌分", "2.675 as ROUND rounds it")

    texts = doc.Sheets.getByName("Texts")
    lines = [texts.getCellByPosition(0, r).getString() for r in range(1, len(TEXTS) + 1)]
    for i, text in enumerate(lines):
        out, messages = cli(tool, ["--read"], [text])
        check_cell, amount_cell = texts.getCellByPosition(1, i + 1), texts.getCellByPosition(2, i + 1)
        if out[0]:
            check(shown(check_cell) == "", "RMBCHECK(%s) = %r" % (text, shown(check_cell)))
            check(amount_cell.getError() == 0 and "%.2f" % amount_cell.getValue() == out[0],
                  "RMBAMOUNT(%s) = %r, the tool: %s" % (text, amount_cell.getString(), out[0]))
        else:
            # The tool's message, after where it came from, is the cell's reason.
            reason = messages[0].split(": ", 2)[-1]
            check(shown(check_cell) == reason, "RMBCHECK(%s) = %r, the tool: %r"
                  % (text, shown(check_cell), reason))
            check(amount_cell.getError() != 0, "RMBAMOUNT(%s) is an error value" % text)

    dates = doc.Sheets.getByName("Dates")
    iso = [dates.getCellByPosition(3, r).getString() for r in range(1, len(DATES) + 1)]
    want, _ = cli(tool, ["--date"], iso)
    for i in range(len(DATES)):
        written = shown(dates.getCellByPosition(1, i + 1))
        check(written == want[i], "RMBDATE(%s) = %r, the tool: %r" % (iso[i], written, want[i]))
        check(dates.getCellByPosition(2, i + 1).getValue() == dates.getCellByPosition(0, i + 1).getValue()
              and dates.getCellByPosition(2, i + 1).getError() == 0, "RMBREADDATE back to %s" % iso[i])
    doc.close(True)


# ---- Formulas typed as a user types them, saved, reopened ----

CASES = [  # formula, what the cell shows (None: an error value)
    ('=RMBCAPITALS(2.675)', "贰圆陆角捌分"),
    ('=RMBCAPITALS(-0.005)', "负壹分"),
    ('=RMBCAPITALS(0.004)', "零"),
    ('=RMBCAPITALS(9999999999999.99)', "玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分"),
    ('=RMBCAPITALS(9999999999999.996)', None),  # ROUND makes it 10000000000000
    ('=RMBCAPITALS(1E13)', None),
    ('=RMBCAPITALS(-1E300)', None),
    ('=RMBCAPITALS("¥1,234.56")', "壹仟贰佰叁拾肆圆伍角陆分"),
    ('=RMBCAPITALS("12,34")', None),
    ('=RMBCAPITALS("")', ""),
    ('=RMBCAPITALS(107000.53;"零")', "壹拾万零柒仟圆零伍角叁分"),
    ('=RMBCAPITALS(-160000000.6;"繁体 人民币")', "人民幣負壹億陸仟萬圓陸角整"),
    ('=RMBCHECK("壹佰貳拾參圓肆角伍分";123.45)', ""),
    ('=RMBCAPITALS(1;"圆 元")', None),
    ('=RMBCAPITALS(1;2)', None),
    ('=RMBCAPITALS(Z1)', "零"),  # Calc hands an empty cell to add-ins as 0
    ('=RMBCAPITALS(Z1:Z1)', ""),  # but as an empty text in a one-cell range
    ('=RMBCAPITALS(D1)', "零"),  # D1 holds 0
    ('=RMBCAPITALS(D1:D1)', "零"),
    ('=RMBCAPITALS(0)', "零"),
    ('=RMBCAPITALS(A1:A1;"元")', "伍元整"),
    ('=RMBCAPITALS(D1:E1)', None),
    ('=RMBCHECK("壹佰圆整";Z1:Z1)', ""),
    ('=RMBCAPITALS(1/0)', None),
    ('=RMBAMOUNT("人民币壹仟陆佰捌拾元零叁角贰分")', "1680.32"),
    ('=RMBAMOUNT("壹佰元")', None),
    ('=RMBAMOUNT(Z1)', ""),
    ('=RMBAMOUNT(5)', None),
    ('=RMBCHECK("壹佰元")', "系统提示：第4个字：“元”后缺少“整”"),
    ('=RMBCHECK("壹佰圆整";100)', ""),
    ('=RMBCHECK("壹佰圆整";100.004)', ""),
    ('=RMBCHECK("壹佰圆整";100.005)', "大写金额与小写金额不符"),
    ('=RMBCHECK("负壹佰圆整";100)', "大写金额与小写金额不符"),
    # A negative amount that rounds to zero is zero, which has no sign.
    ('=RMBCHECK("零";-0.001)', ""),
    ('=RMBCHECK("零圆整";-0.004)', ""),
    ('=RMBCHECK("负壹分";-0.005)', ""),
    ('=RMBCHECK("壹分";-0.005)', "大写金额与小写金额不符"),
    ('=RMBCHECK("壹佰圆整";"abc")', None),
    ('=RMBCHECK(Z1)', ""),
    ('=RMBDATE(46037)', "贰零贰陆年零壹月壹拾伍日"),
    ('=RMBDATE(46037.75)', "贰零贰陆年零壹月壹拾伍日"),
    ('=RMBDATE("2026-10-20")', "贰零贰陆年零壹拾月零贰拾日"),
    ('=RMBDATE("2026-02-29")', None),
    ('=RMBDATE(-700000)', None),
    ('=RMBDATE(Z1)', ""),
    ('=RMBREADDATE("贰零贰陆年零壹月壹拾伍日")', "46037"),
    ('=RMBREADDATE("贰零贰陆年零贰月叁拾日")', None),
    ('=RMBREADDATE(Z1)', ""),
    ('=RMBCAPITALS(A1:A3)', None),
]


def check_typed(office, work):
    doc = office.new()
    sheet = doc.Sheets.getByIndex(0)
    for r, (formula, _) in enumerate(CASES):
        sheet.getCellByPosition(1, r).setFormula(formula)
    sheet.getCellByPosition(0, 0).setValue(5)
    sheet.getCellByPosition(3, 0).setValue(0)
    for r, (formula, want) in enumerate(CASES):
        check(shown(sheet.getCellByPosition(1, r)) == want,
              "%s shows %r, not %r" % (formula, sheet.getCellByPosition(1, r).getString(), want))
    path = os.path.join(work, "typed.ods")
    doc.storeToURL(uno.systemPathToFileUrl(path), (prop("FilterName", "calc8"),))
    doc.close(True)
    with zipfile.ZipFile(path) as ods:
        content = ods.read("content.xml").decode("utf-8")
    check("RMBCAPITALS" in content.upper(), "the saved document names the function")

    doc = office.load(path)
    doc.calculateAll()
    sheet = doc.Sheets.getByIndex(0)
    for r, (formula, want) in enumerate(CASES):
        cell = sheet.getCellByPosition(1, r)
        check(shown(cell) == want, "reopened %s shows %r" % (formula, cell.getString()))
        check(cell.getFormula().upper().endswith(formula[1:].split("(")[0] + "(" +
                                                 formula.split("(", 1)[1].upper()) or
              formula[1:].split("(")[0] in cell.getFormula(), "reopened formula %s" % cell.getFormula())
    # Live again after reopening: a changed amount gives its new text.
    sheet.getCellByPosition(0, 1).setValue(0.5)
    sheet.getCellByPosition(2, 0).setFormula("=RMBCAPITALS(A2)")
    check(sheet.getCellByPosition(2, 0).getString() == "伍角整", "recalculated after reopening")
    doc.close(True)


# ---- A document that counts its dates from another null date ----

def check_null_date(office):
    doc = office.new()
    null_date = uno.createUnoStruct("com.sun.star.util.Date")
    null_date.Day, null_date.Month, null_date.Year = 1, 1, 1904
    doc.NullDate = null_date
    sheet = doc.Sheets.getByIndex(0)
    sheet.getCellByPosition(0, 0).setFormula("=RMBDATE(1)")
    sheet.getCellByPosition(0, 1).setFormula('=RMBREADDATE("壹玖零肆年零壹月零贰日")')
    sheet.getCellByPosition(0, 2).setFormula("=RMBDATE(DATE(2026;1;15))")
    check(sheet.getCellByPosition(0, 0).getString() == "壹玖零肆年零壹月零贰日",
          "day 1 from 1904-01-01: %r" % sheet.getCellByPosition(0, 0).getString())
    check(sheet.getCellByPosition(0, 1).getValue() == 1, "1904-01-02 read as day 1")
    check(sheet.getCellByPosition(0, 2).getString() == "贰零贰陆年零壹月壹拾伍日",
          "DATE() and RMBDATE agree on the null date")
    doc.close(True)


# ---- Calc's ROUND against the add-in on random amounts ----

def check_random(office, tool):
    rng = random.Random(15)
    amounts = []
    for i in range(3000):
        digits = rng.randint(1, 13)
        value = rng.randrange(10 ** (digits - 1), 10 ** digits) / 1000  # three decimals: ties too
        amounts.append(-value if i % 9 == 0 else value)
    doc = office.new()
    sheet = doc.Sheets.getByIndex(0)
    n = len(amounts)
    sheet.getCellRangeByName("A1:A%d" % n).setDataArray([(a,) for a in amounts])
    sheet.getCellRangeByName("B1:C%d" % n).setFormulaArray(
        [("=RMBCAPITALS(A%d)" % r, "=ROUND(A%d;2)" % r) for r in range(1, n + 1)])
    doc.calculateAll()
    data = sheet.getCellRangeByName("B1:C%d" % n).getDataArray()
    rounded = ["%.2f" % c for _, c in data]
    want, _ = cli(tool, [], rounded)
    wrong = [(amounts[i], data[i][0], want[i]) for i in range(n)
             if data[i][0] != want[i] and amounts[i] < 1e13]
    check(not wrong, "%d of %d random amounts differ from ROUND's text, e.g. %r"
          % (len(wrong), n, wrong[:3]))
    doc.close(True)


# ---- What the Function Wizard shows ----

def check_descriptions(office, extension_dir):
    descriptions = office.service("com.sun.star.sheet.FunctionDescriptions")
    text_category = uno.getConstantByName("com.sun.star.sheet.FunctionCategory.TEXT")
    found = {}
    for i in range(descriptions.getCount()):
        entry = {p.Name: p.Value for p in descriptions.getByIndex(i)}
        if entry["Name"].startswith("RMB"):
            found[entry["Name"]] = entry
    for name, arguments in [("RMBCAPITALS", 2), ("RMBAMOUNT", 1), ("RMBCHECK", 2),
                            ("RMBDATE", 1), ("RMBREADDATE", 1)]:
        entry = found.get(name)
        check(entry is not None, "%s in the Function Wizard" % name)
        if entry:
            check(entry["Category"] == text_category, "%s in the category Text: %r" % (name, entry["Category"]))
            check(entry["Description"] != "", "%s described" % name)
            check(len(entry["Arguments"]) == arguments and
                  all(a.Name and a.Description for a in entry["Arguments"]),
                  "%s's arguments named and described" % name)
    optional = [a.IsOptional for a in found.get("RMBCAPITALS", {}).get("Arguments", [])]
    check(optional[-1:] == [True], "the style may be left out")
    # Chinese names and descriptions for a Chinese interface.
    ns = {"oor": "http://openoffice.org/2001/registry"}
    xml = "{http://www.w3.org/XML/1998/namespace}lang"
    tree = ET.parse(os.path.join(extension_dir, "CalcAddIns.xcu"))
    props = [p for p in tree.iter("prop") if p.get("{%s}name" % ns["oor"]) in ("DisplayName", "Description")]
    check(len(props) == 2 * (5 + 7), "names and descriptions of 5 functions and 7 arguments")
    for p in props:
        langs = {v.get(xml): (v.text or "") for v in p.findall("value")}
        check(langs.get("en") and langs.get("zh-CN") and
              any("\u4e00" <= ch <= "\u9fff" for ch in langs["zh-CN"]),
              "English and Chinese for %s" % ET.tostring(p, encoding="unicode")[:80])


def check_installed(office):
    doc = office.new()
    cell = doc.Sheets.getByIndex(0).getCellByPosition(0, 0)
    cell.setFormula("=RMBCAPITALS(2.675)")
    check(cell.getString() == "贰圆陆角捌分", "the installed RMBCAPITALS(2.675): %r" % cell.getString())
    doc.close(True)


def main(argv):
    if argv[1] == "--installed":
        work = tempfile.mkdtemp()
        office = Office(None, work)
        try:
            check_installed(office)
        finally:
            office.close()
            shutil.rmtree(work, ignore_errors=True)
        print("ok: installed" if not FAILURES else "FAILED")
        return 1 if FAILURES else 0
    if argv[1] == "--write-fods":
        work = tempfile.mkdtemp()
        office = Office(argv[2], work)
        try:
            write_fods(office, argv[3])
        finally:
            office.close()
            shutil.rmtree(work, ignore_errors=True)
        return 0
    extension_dir, tool, fods = argv[1:4]
    work = tempfile.mkdtemp()
    office = Office(extension_dir, work)
    try:
        check_fods(office, tool, fods, work)
        check_typed(office, work)
        check_null_date(office)
        check_random(office, tool)
        check_descriptions(office, extension_dir)
    finally:
        office.close()
        shutil.rmtree(work, ignore_errors=True)
    if FAILURES:
        print("%d failures" % len(FAILURES))
        return 1
    print("ok: calc")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
