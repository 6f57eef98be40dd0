"""Writes docs/calc-screenshot.png: a sheet using the add-in's functions,
printed by headless Calc. Needs pdftoppm (poppler-utils).
Usage: calc_screenshot.py EXTENSION_DIR OUTPUT.png"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "calc"))
import calc_test  # noqa: E402  the office as the tests start it

ROWS = [  # amount, the text someone typed, date
    (123.45, "壹佰贰拾叁圆肆角伍分", "2026-01-15"),
    (2.675, "贰圆陆角柒分", "2026-10-20"),
    (107000.53, "壹拾万柒千圆伍角叁分", "2026-03-10"),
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
        # A page just the size of the cells, printed with the grid and the
        # row and column headers, so that it looks as the sheet does on screen.
        width = sum(sheet.Columns.getByIndex(c).Width for c in range(len(heads)))
        height = sum(sheet.Rows.getByIndex(r).Height for r in range(len(ROWS) + 1))
        style = doc.StyleFamilies.getByName("PageStyles").getByName(sheet.PageStyle)
        margin = 300  # hundredths of a millimetre
        style.HeaderIsOn = False
        style.FooterIsOn = False
        for side in ("LeftMargin", "RightMargin", "TopMargin", "BottomMargin"):
            setattr(style, side, margin)
        style.PrintGrid = True
        style.PrintHeaders = True
        style.Width = width + 2 * margin + 1200  # and the row headers
        style.Height = height + 2 * margin + 600  # and the column headers
        style.ScaleToPagesX = 1
        style.ScaleToPagesY = 1
        sheet_file = os.path.join(work, "calc-screenshot.ods")
        doc.storeToURL(calc_test.uno.systemPathToFileUrl(sheet_file),
                       (calc_test.prop("FilterName", "calc8"),))
        doc.close(True)
    finally:
        office.close()
    # The saved document holds the results; the office prints it to PDF
    # (this office has no image export of its own), and poppler draws it.
    try:
        subprocess.run(["soffice", "--headless", "--norestore",
                        "-env:UserInstallation=" + calc_test.uno.systemPathToFileUrl(
                            os.path.join(work, "profile")),
                        "-env:BUNDLED_EXTENSIONS=" + calc_test.uno.systemPathToFileUrl(
                            os.path.join(work, "extensions")),
                        "--convert-to", "pdf", "--outdir", work, sheet_file],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        page = os.path.join(work, "page")
        subprocess.run(["pdftoppm", "-png", "-r", "110", "-singlefile",
                        os.path.join(work, "calc-screenshot.pdf"), page], check=True)
        shutil.copy(page + ".png", output)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def uno_locale():
    from com.sun.star.lang import Locale
    return Locale("en", "US", "")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
