"""Recalculation time of the Calc add-in against Calc's own text functions.

Usage: calc_bench.py EXTENSION_DIR QUENLITH_CLI [CELLS [ROUNDS [CHECKED]]]

One headless Calc (throw-away profile, the extension bundled, a Chinese
locale as a Chinese user's office has) holds four documents with the same
seeded random amounts of every length, 1 to 13 integer digits, in column A
and one formula per row in column B:

  RMBCAPITALS(A1;"元")  the add-in
  TEXT(A1;"0.00")       Calc's cheapest text of a number, the baseline
  RMBAMOUNT(C1)         C1 empty: what any add-in function costs in Calc
  the [DBNum2] formula   the long formula that circulates for capital
                        amounts, as typed into Calc (RMB is Calc's DOLLAR,
                        Calc's general format is 常规, not G/通用格式)

Each round recalculates each document once (calculateAll), in turn; the
medians of the rounds and their ratios are printed. Then the formula's
texts for the first CHECKED amounts are compared with the core's, which
quenlith-cli writes in the same style (元, 整).
Defaults: 100000 cells, 5 rounds, 10000 checked.
"""
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "calc"))
os.environ["LC_ALL"] = "zh_CN.UTF-8"
os.environ["LANG"] = "zh_CN.UTF-8"
import calc_test  # noqa: E402  the office as the tests start it

# The formulas as the document file holds them (OpenFormula: [.A1] for A1).
DBNUM2 = ('of:=SUBSTITUTE(SUBSTITUTE(IF(-DOLLAR([.A{r}];2);TEXT([.A{r}];";负")'
          '&TEXT(INT(ABS([.A{r}])+0.5%);"[DBNum2]常规元;;")'
          '&TEXT(RIGHT(DOLLAR([.A{r}];2);2);"[DBNum2]0角0分;;整");"零元整");'
          '"零角";IF([.A{r}]^2<1;;"零"));"零分";"整")')
KINDS = [("RMBCAPITALS", 'of:=ORG.QUENLITH.CALC.QUENLITH.RMBCAPITALS([.A{r}];"元")'),
         ("TEXT 0.00", 'of:=TEXT([.A{r}];"0.00")'),
         # Calc's own cost of calling an add-in: RMBAMOUNT of an empty cell
         # returns at once.
         ("add-in call alone", 'of:=ORG.QUENLITH.CALC.QUENLITH.RMBAMOUNT([.C{r}])'),
         ("[DBNum2] formula", DBNUM2)]


def write_document(path, texts, formula):
    """A flat OpenDocument sheet of the amounts and one formula a row, which
    the office reads far faster than it takes 100,000 cells through UNO."""
    with open(path, "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                  '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"'
                  ' xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"'
                  ' xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.3"'
                  ' office:mimetype="application/vnd.oasis.opendocument.spreadsheet">'
                  '<office:body><office:spreadsheet><table:table table:name="Amounts">\n')
        for r, text in enumerate(texts, start=1):
            out.write('<table:table-row><table:table-cell office:value-type="float" office:value="%s"/>'
                      '<table:table-cell table:formula="%s"/></table:table-row>\n'
                      % (text, escape(formula.format(r=r), {'"': "&quot;"})))
        out.write("</table:table></office:spreadsheet></office:body></office:document>\n")


def amounts(count, seed=2026):
    """Amounts with 1 to 13 integer digits, equally many of each length,
    and two decimals, a tenth of them whole and a tenth whole tens of fen."""
    rng = random.Random(seed)
    texts = []
    for i in range(count):
        digits = 1 + i % 13
        yuan = rng.randrange(10 ** (digits - 1), 10 ** digits)
        fen = 0 if i % 10 == 0 else rng.randrange(0, 10) * 10 if i % 10 == 1 else rng.randrange(100)
        texts.append("%d.%02d" % (yuan, fen))
    rng.shuffle(texts)
    return texts


def main(argv):
    extension, tool = argv[1], argv[2]
    cells = int(argv[3]) if len(argv) > 3 else 100000
    rounds = int(argv[4]) if len(argv) > 4 else 5
    checked = int(argv[5]) if len(argv) > 5 else 10000
    texts = amounts(max(cells, checked))
    work = tempfile.mkdtemp()
    office = calc_test.Office(extension, work)
    try:
        docs = []
        for name, formula in KINDS:
            path = os.path.join(work, "%d.fods" % len(docs))
            write_document(path, texts[:cells], formula)
            doc = office.load(path)
            docs.append((name, doc, doc.Sheets.getByIndex(0)))
        times = {name: [] for name, _ in KINDS}
        for _ in range(rounds):
            for name, doc, _ in docs:
                start = time.perf_counter()
                doc.calculateAll()
                times[name].append(time.perf_counter() - start)
        medians = {name: statistics.median(t) for name, t in times.items()}
        base = medians["TEXT 0.00"]
        print("recalculating %d cells, median of %d rounds:" % (cells, rounds))
        for name, _ in KINDS:
            print("  %-18s %8.3f s  %6.2fx TEXT  (%s)" % (
                name, medians[name], medians[name] / base,
                " ".join("%.3f" % t for t in times[name])))

        # The formula's texts against the core's.
        n = min(checked, cells)
        formula_texts = [row[0] for row in docs[3][2].getCellRangeByName("B1:B%d" % n).getDataArray()]
        add_in_texts = [row[0] for row in docs[0][2].getCellRangeByName("B1:B%d" % n).getDataArray()]
        run = subprocess.run([tool, "--style", "元"], input="\n".join(texts[:n]) + "\n",
                             capture_output=True, text=True, encoding="utf-8", check=True)
        core = run.stdout.split("\n")[:n]
        wrong = [(texts[i], formula_texts[i], core[i]) for i in range(n) if formula_texts[i] != core[i]]
        add_in_wrong = sum(1 for i in range(n) if add_in_texts[i] != core[i])
        print("the [DBNum2] formula differs from the core on %d of %d amounts"
              " (RMBCAPITALS on %d)" % (len(wrong), n, add_in_wrong))
        # Thirteen-digit amounts come out with 兆 for 万亿; the others show
        # what else the formula gets wrong.
        trillions = [w for w in wrong if "兆" in w[1]]
        print("  %d of them with 兆 for 万亿 (thirteen integer digits); the others:" % len(trillions))
        others = [w for w in wrong if "兆" not in w[1]]
        if not others:
            print("  none")
        for amount, got, want in others[:10]:
            print("  %s: %s, the core: %s" % (amount, got, want))
        for _, doc, _ in docs:
            doc.close(True)
    finally:
        office.close()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
