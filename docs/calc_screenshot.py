"""Writes docs/calc-screenshot.png: a sheet using the add-in's functions,
exported by headless Calc. Usage: calc_screenshot.py EXTENSION_DIR OUTPUT.png"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "calc"))
import calc_test  # noqa: E402  the office as the tests start it

ROWS = [  # amount, the text someone typed, date
    (123.45, "壹佰贰拾叁圆肆角伍分", "2026-01-15"),
    (2.675, "贰圆陆角柒分", "2026-10-20"),
    (107000.53, "壹拾万柒仟圆伍角叁分", "2026-03-10"),
    (100001000, "壹亿零壹仟圆整", "2026-12-31"),
    (-5.25, "负伍圆贰角伍分", "2027-02-01"),
    (0.5, "伍角", "2027-11-11"),
]


def main(extension, output):
    work = tempfile.mkdtemp()
    office = calc_test.Office(extension, work)
    try:
        doc = office.new()
        sheet = doc.Sheets.getByIndex(0)
        heads = ["金额", "=RMBCAPITALS(A)", "=RMBCAPITALS(A;\"元 正 人民币\")", "手写的大写",
                 "=RMBCHECK(D;A)", "日期", "=RMBDATE(F)"]
        for c, head in enumerate(heads):
            sheet.getCellByPosition(c, 0).setString(head)
        for r, (amount, typed, date) in enumerate(ROWS, start=2):
            sheet.getCellByPosition(0, r - 1).setValue(amount)
            sheet.getCellByPosition(1, r - 1).setFormula("=RMBCAPITALS(A%d)" % r)
            sheet.getCellByPosition(2, r - 1).setFormula("=RMBCAPITALS(A%d;\"元 正 人民币\")" % r)
            sheet.getCellByPosition(3, r - 1).setString(typed)
            sheet.getCellByPosition(4, r - 1).setFormula("=RMBCHECK(D%d;A%d)" % (r, r))
            sheet.getCellByPosition(5, r - 1).setFormula("=DATEVALUE(\"%s\")" % date)
            sheet.getCellByPosition(6, r - 1).setFormula("=RMBDATE(F%d)" % r)
        formats = doc.NumberFormats
        locale = uno_locale()
        date_format = formats.queryKey("YYYY-MM-DD", locale, False)
        if date_format == -1:
            date_format = formats.addNew("YYYY-MM-DD", locale)
        sheet.getCellRangeByName("F2:F%d" % (len(ROWS) + 1)).NumberFormat = date_format
        sheet.getCellRangeByName("A1:G1").CharWeight = 150.0  # bold
        for c in range(len(heads)):
            sheet.Columns.getByIndex(c).OptimalWidth = True
        doc.storeToURL(calc_test.uno.systemPathToFileUrl(os.path.abspath(output)),
                       (calc_test.prop("FilterName", "calc_png_Export"),))
        doc.close(True)
    finally:
        office.close()
        shutil.rmtree(work, ignore_errors=True)


def uno_locale():
    from com.sun.star.lang import Locale
    return Locale("en", "US", "")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
