#!/usr/bin/env python3
"""Checks the texts of a cheque PDF against its form's boxes.

pdf_check.py PDF TEMPLATE.json OFFSET_X OFFSET_Y EXPECTED.json

EXPECTED.json lists the pages in order, each an object from a box's
content (date_capitals, payee, amount_boxes, ...) to the text it should
show; amount_boxes is the column string, one character a column and '.'
for an empty one ("....¥123456"). Every word poppler finds
(pdftotext -bbox-layout) must be one of the expected texts, inside its box
moved by the offset within 0.3 mm, each figure in its own column.
Prints "ok" or what is wrong.
"""
import json
import subprocess
import sys
import xml.etree.ElementTree as ET

MM_PER_PT = 25.4 / 72
TOLERANCE = 0.3  # mm

pdf, template_path, offset_x, offset_y, expected_path = sys.argv[1:6]
dx, dy = float(offset_x), float(offset_y)
form = json.load(open(template_path, encoding="utf-8"))
pages_expected = json.load(open(expected_path, encoding="utf-8"))

xhtml = subprocess.run(["pdftotext", "-bbox-layout", pdf, "-"], check=True,
                       capture_output=True).stdout.decode("utf-8")
root = ET.fromstring(xhtml)
ns = {"x": "http://www.w3.org/1999/xhtml"}
pages = root.findall(".//x:page", ns)
faults = []
if len(pages) != len(pages_expected):
    faults.append(f"{len(pages)} pages, expected {len(pages_expected)}")


def inside(word, box):
    x, y, w, h = box
    return (word["x0"] >= x + dx - TOLERANCE and word["x1"] <= x + w + dx + TOLERANCE and
            word["y0"] >= y + dy - TOLERANCE and word["y1"] <= y + h + dy + TOLERANCE)


for number, (page, expected) in enumerate(zip(pages, pages_expected), start=1):
    words = [{"text": w.text,
              "x0": float(w.get("xMin")) * MM_PER_PT, "x1": float(w.get("xMax")) * MM_PER_PT,
              "y0": float(w.get("yMin")) * MM_PER_PT, "y1": float(w.get("yMax")) * MM_PER_PT}
             for w in page.findall(".//x:word", ns)]
    used = set()
    for field in form["fields"]:
        content = field["content"]
        if content not in expected:
            continue
        box = field["box"]
        if content == "amount_boxes":
            columns = len(field["columns"])
            width = box[2] / columns
            for c, char in enumerate(expected[content]):
                cell = [box[0] + width * c, box[1], width, box[3]]
                found = [i for i, w in enumerate(words) if i not in used and inside(w, cell)]
                texts = "".join(words[i]["text"] for i in found)
                if texts != ("" if char == "." else char):
                    faults.append(f"page {number}: {field['name']} column {c + 1}: "
                                  f"[{texts}], expected [{char}]")
                used.update(found)
            continue
        want = expected[content]
        found = [i for i, w in enumerate(words) if i not in used and w["text"] == want]
        if not found:
            faults.append(f"page {number}: {field['name']}: no [{want}]")
            continue
        # Where one text is printed twice (the payee on the stub and the
        # cheque), the box takes the copy inside it.
        inside_box = [i for i in found if inside(words[i], box)]
        if not inside_box:
            w = words[found[0]]
            faults.append(f"page {number}: {field['name']}: [{want}] at "
                          f"{w['x0']:.2f},{w['y0']:.2f}-{w['x1']:.2f},{w['y1']:.2f} mm, "
                          f"outside {box} moved by {dx},{dy}")
        used.add((inside_box or found)[0])
    for i, w in enumerate(words):
        if i not in used:
            faults.append(f"page {number}: [{w['text']}] belongs to no box")

print("\n".join(faults) if faults else "ok")
