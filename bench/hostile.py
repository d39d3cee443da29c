#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Hostile contact files, and what they cost `quillo-cli`.

Generates small workbooks that expand to millions of rows, cells or shared strings, very
long values, huge numbers of tiny records and a workbook with one far-away cell, then runs
`quillo-cli contacts`, `labels` and `table` on each under limits of address space, CPU time
and wall time, and prints peak memory, CPU and wall time and how each run ended.

    /usr/bin/python3 bench/hostile.py list
    /usr/bin/python3 bench/hostile.py generate DIR [NAME…]
    /usr/bin/python3 bench/hostile.py run [--build build-bench] [--runs 1] [NAME…]

Standard library only, so tests can import `write(name, path)` to make one input on the fly.
See bench/README.md.
"""

import argparse
import os
import shutil
import sys
import tempfile
import zipfile
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import measure  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent

# ---------------------------------------------------------------------------------------
# Workbooks

CONTENT_TYPES = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
    '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
    '<Default Extension="xml" ContentType="application/xml"/>'
    '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
    '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
    '{shared}</Types>')
SHARED_TYPE = ('<Override PartName="/xl/sharedStrings.xml" ContentType="application/'
               'vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>')
PACKAGE_RELS = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
    'relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
WORKBOOK = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
    'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">'
    '<sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>')
WORKBOOK_RELS = (
    '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
    '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
    '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
    'relationships/worksheet" Target="worksheets/sheet1.xml"/>{shared}</Relationships>')
SHARED_REL = ('<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/'
              'officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>')
SHEET_START = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
               '<sheetData>')
SHEET_END = '</sheetData></worksheet>'

# The most the ZIP reader inflates of one part (ZipReader::maxInflatedSize); an input meant
# to reach the sheet reader must stay below it.
MAX_PART = 256 * 1024 * 1024


def text_cell(text, reference=None):
    where = f' r="{reference}"' if reference else ""
    return f'<c{where} t="inlineStr"><is><t>{text}</t></is></c>'


def column_name(index):
    """0 → A, 25 → Z, 26 → AA, 16383 → XFD."""
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


def write_workbook(path, sheet_pieces, shared_pieces=None):
    """A workbook whose sheet XML (and shared strings) are the concatenation of the pieces
    the iterables give, deflated as Excel does, so that repetition compresses away."""
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as package:
        shared = shared_pieces is not None
        package.writestr("[Content_Types].xml",
                         CONTENT_TYPES.format(shared=SHARED_TYPE if shared else ""))
        package.writestr("_rels/.rels", PACKAGE_RELS)
        package.writestr("xl/workbook.xml", WORKBOOK)
        package.writestr("xl/_rels/workbook.xml.rels",
                         WORKBOOK_RELS.format(shared=SHARED_REL if shared else ""))
        for name, pieces in (("xl/worksheets/sheet1.xml", sheet_pieces),
                             ("xl/sharedStrings.xml", shared_pieces)):
            if pieces is None:
                continue
            size = 0
            with package.open(name, "w") as part:
                for piece in pieces:
                    data = piece.encode("utf-8")
                    size += len(data)
                    part.write(data)
            if size > MAX_PART:
                print(f"warning: {name} in {path} inflates to {size:,} bytes, more than the "
                      "ZIP reader reads of one part", file=sys.stderr)


def repeated(piece, count, chunk=10_000):
    """`piece` `count` times, in chunks of `chunk` copies."""
    block = piece * chunk
    for _ in range(count // chunk):
        yield block
    yield piece * (count % chunk)


# The heading row of most workbooks here: a name and an address column, so that the
# importer reads every row.
HEADINGS = "<row>" + text_cell("Name") + text_cell("Street") + "</row>"


def one_cell_rows(rows):
    """Headings "Name" and "Street", then `rows` rows of one number each (a name without an
    address), written as compactly as a sheet can be (no row or cell references, 26 bytes
    a row), so that 10 million rows stay within the ZIP reader's 256 MiB limit for one
    inflated part."""
    def sheet():
        yield SHEET_START + HEADINGS
        yield from repeated("<row><c><v>1</v></c></row>", rows)
        yield SHEET_END
    return lambda path: write_workbook(path, sheet())


def shared_strings(count, empty=0):
    """`count` shared strings, the last `empty` of them empty and the others one letter
    (17 bytes each; empty ones take 13, which keeps 16 million within the ZIP reader's
    256 MiB limit for one part). The sheet uses only the first."""
    def sheet():
        yield SHEET_START + HEADINGS + '<row><c t="s"><v>0</v></c></row>'
        yield SHEET_END

    def strings():
        yield ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
               f'count="{count}" uniqueCount="{count}">')
        yield from repeated("<si><t>a</t></si>", count - empty)
        yield from repeated("<si><t/></si>", empty)
        yield "</sst>"
    return lambda path: write_workbook(path, sheet(), strings())


def wide_rows(columns, rows):
    """`rows` rows of `columns` cells each (past Excel's 16,384 columns: cells without
    references simply follow each other); the first row starts with "Name" and "Street"."""
    def sheet():
        yield SHEET_START + "<row>" + text_cell("Name") + text_cell("Street")
        yield from repeated("<c><v>1</v></c>", columns - 2)
        yield "</row>"
        for _ in range(rows - 1):
            yield "<row>"
            yield from repeated("<c><v>1</v></c>", columns)
            yield "</row>"
        yield SHEET_END
    return lambda path: write_workbook(path, sheet())


def far_apart_columns(rows):
    """Headings "Name" in A1 and "Street" in XFD1, then a name in column A and a street in
    column XFD on each further row: the table spans all 16,384 columns."""
    def sheet():
        yield (SHEET_START + '<row r="1">' + text_cell("Name", "A1")
               + text_cell("Street", "XFD1") + "</row>")
        for row in range(2, rows + 1):
            yield (f'<row r="{row}">' + text_cell("Ann", f"A{row}")
                   + text_cell("1 Elm St", f"XFD{row}") + "</row>")
        yield SHEET_END
    return lambda path: write_workbook(path, sheet())


def one_column_far_right(rows, column="AX", street_column="AW"):
    """`rows` rows, each with one cell in `column`: "Name" in the first (with "Street" just
    before it), then a name without an address. Every row of the table is as wide as
    columns A to `column`."""
    def sheet():
        yield (SHEET_START + '<row r="1">' + text_cell("Street", f"{street_column}1")
               + text_cell("Name", f"{column}1") + "</row>")
        for row in range(2, rows + 1):
            yield f'<row r="{row}">' + text_cell("Ann", f"{column}{row}") + "</row>"
        yield SHEET_END
    return lambda path: write_workbook(path, sheet())


def far_cell(row):
    """Headings in row 1 (A1 "Name", B1 "Street") and one name in A`row`."""
    def sheet():
        yield (SHEET_START + '<row r="1">' + text_cell("Name", "A1")
               + text_cell("Street", "B1") + "</row>"
               + f'<row r="{row}">' + text_cell("Ann", f"A{row}") + "</row>" + SHEET_END)
    return lambda path: write_workbook(path, sheet())


# ---------------------------------------------------------------------------------------
# Text files

def long_csv_street(size):
    """One contact whose street is `size` bytes long (words and spaces, no commas)."""
    def write(path):
        words = "Elm Street and Old Settlers Boulevard by the Riverside Park "
        with open(path, "w", encoding="ascii", newline="") as out:
            out.write("Name,Street,City,State,ZIP\r\nAnn Lee,")
            written = 0
            block = words * ((1 << 20) // len(words) + 1)
            while written < size:
                piece = block[:size - written]
                out.write(piece)
                written += len(piece)
            out.write(",Springfield,IL,62701\r\n")
    return write


def long_vcard_street(size):
    """One vCard 3.0 card whose home street is `size` bytes long, folded at 75 octets."""
    def write(path):
        words = "Elm Street and Old Settlers Boulevard by the Riverside Park "
        value = (words * (size // len(words) + 1))[:size]
        line = f"ADR;TYPE=HOME:;;{value};Springfield;IL;62701;USA"
        with open(path, "w", encoding="ascii", newline="") as out:
            out.write("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\n")
            out.write(line[:75])
            for start in range(75, len(line), 74):
                out.write("\r\n ")
                out.write(line[start:start + 74])
            out.write("\r\nEND:VCARD\r\n")
    return write


def tiny_csv_rows(rows):
    """A heading row "Name,Street" and `rows` rows "a,b": 4 bytes a contact."""
    def write(path):
        with open(path, "w", encoding="ascii", newline="") as out:
            out.write("Name,Street\n")
            for chunk in repeated("a,b\n", rows):
                out.write(chunk)
    return write


def tiny_vcards(cards):
    """`cards` cards of 32 bytes each: BEGIN, FN, END."""
    def write(path):
        with open(path, "w", encoding="ascii", newline="") as out:
            for chunk in repeated("BEGIN:VCARD\r\nFN:Ann\r\nEND:VCARD\r\n", cards):
                out.write(chunk)
    return write


# ---------------------------------------------------------------------------------------
# The inputs: name → (file name, what it is, writer, the commands to run on it)

BOTH = ("contacts", "labels")

INPUTS = {
    "rows-10m": ("rows-10m.xlsx", "10 million one-cell rows", one_cell_rows(10_000_000), BOTH),
    "rows-2.6m": ("rows-2.6m.xlsx", "2.6 million one-cell rows", one_cell_rows(2_600_000),
                  BOTH),
    "rows-645k": ("rows-645k.xlsx", "645,000 one-cell rows", one_cell_rows(645_000), BOTH),
    "shared-16m": ("shared-strings-16m.xlsx", "16 million shared strings",
                   shared_strings(16_000_000, empty=1_500_000), BOTH),
    "columns-100k": ("columns-100k.xlsx", "100,000 columns × 150 rows",
                     wide_rows(100_000, 150), BOTH),
    "columns-a-xfd": ("columns-a-xfd.xlsx", "cells in columns A and XFD on 3,000 rows",
                      far_apart_columns(3_000), BOTH),
    "column-ax-1m": ("column-ax-1m.xlsx", "1 million rows, one cell each at column AX",
                     one_column_far_right(1_000_000), BOTH),
    "street-200mb": ("street-200mb.csv", "a 200 MB street on one CSV line",
                     long_csv_street(200_000_000), BOTH),
    "vcard-street-100mb": ("street-100mb.vcf", "a 100 MB folded vCard street",
                           long_vcard_street(100_000_000), BOTH),
    "csv-1m-rows": ("rows-1m.csv", "4 MB CSV of 1 million rows", tiny_csv_rows(1_000_000),
                    ("contacts",)),
    "vcards-1m": ("vcards-1m.vcf", "32 MB file of 1 million vCards", tiny_vcards(1_000_000),
                  ("contacts",)),
    "far-cell-25m": ("far-cell-25m.xlsx", "headings in row 1, one cell in row 25,000,000",
                     far_cell(25_000_000), ("table", "contacts")),
}


def write(name, path):
    """Writes the input called `name` (a key of INPUTS) to `path`."""
    INPUTS[name][2](path)


def generate(folder, names):
    folder.mkdir(parents=True, exist_ok=True)
    for name in names:
        path = folder / INPUTS[name][0]
        if not path.exists():
            print(f"generating {path}", file=sys.stderr)
            partial = path.with_suffix(path.suffix + ".part")
            write(name, partial)
            partial.rename(path)
    return {name: folder / INPUTS[name][0] for name in names}


def command_line(cli, command, path, work):
    if command == "labels":
        return [cli, "labels", path, "-o", work / "labels.pdf"]
    return [cli, command, path]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    sub = parser.add_subparsers(dest="action", required=True)
    sub.add_parser("list")
    generate_parser = sub.add_parser("generate")
    generate_parser.add_argument("folder", type=Path)
    generate_parser.add_argument("names", nargs="*")
    run_parser = sub.add_parser("run")
    run_parser.add_argument("--build", type=Path, default=ROOT / "build-bench")
    run_parser.add_argument("--data", type=Path, help="default BUILD/hostile-data")
    run_parser.add_argument("--runs", type=int, default=1)
    run_parser.add_argument("--memory-limit-gb", type=float, default=12)
    run_parser.add_argument("--cpu-limit", type=float, default=300,
                            help="CPU seconds per run (ulimit -t), default 300")
    run_parser.add_argument("--timeout", type=float, default=1200,
                            help="wall seconds per run, default 1200")
    run_parser.add_argument("--commands", help="comma-separated subset of contacts,labels,table")
    run_parser.add_argument("names", nargs="*")
    options = parser.parse_args()

    if options.action == "list":
        for name, (file_name, title, _, commands) in INPUTS.items():
            print(f"{name:20} {file_name:26} {title} ({', '.join(commands)})")
        return 0
    names = options.names or list(INPUTS)
    unknown = [n for n in names if n not in INPUTS]
    if unknown:
        parser.error(f"unknown input {', '.join(unknown)}; see `hostile.py list`")
    if options.action == "generate":
        generate(options.folder, names)
        return 0

    build = options.build.resolve()
    cli = build / "cli" / "quillo-cli"
    if not cli.exists():
        print(f"no {cli}: build quillo-cli first", file=sys.stderr)
        return 1
    paths = generate((options.data or build / "hostile-data").resolve(), names)
    only = set(options.commands.split(",")) if options.commands else None
    work = Path(tempfile.mkdtemp(prefix="quillo-hostile-"))
    home = work / "home"
    for folder in ("config", "data", "cache", "runtime"):
        (home / folder).mkdir(parents=True)
    (home / "runtime").chmod(0o700)
    env = dict(os.environ, LC_ALL="en_US.UTF-8", LANG="en_US.UTF-8", LANGUAGE="en_US",
               HOME=str(home), XDG_CONFIG_HOME=str(home / "config"),
               XDG_DATA_HOME=str(home / "data"), XDG_CACHE_HOME=str(home / "cache"),
               XDG_RUNTIME_DIR=str(home / "runtime"), QT_QPA_PLATFORM="offscreen")
    limit = int(options.memory_limit_gb * (1 << 30))
    rows = []
    try:
        for name in names:
            file_name, title, _, commands = INPUTS[name]
            size = paths[name].stat().st_size
            for command in commands:
                if only and command not in only:
                    continue
                print(f"{name}: quillo-cli {command}", file=sys.stderr, flush=True)
                runs = []
                for _ in range(options.runs):
                    result = measure.run(command_line(cli, command, paths[name], work),
                                         env=env, memory_limit=limit,
                                         cpu_limit=options.cpu_limit,
                                         timeout=options.timeout)
                    runs.append(result)
                    print(f"  {result.outcome()}, {measure.seconds(result.cpu)} CPU, "
                          f"{measure.megabytes(result.peak_mb)}", file=sys.stderr, flush=True)
                rows.append((title, file_name, size, command, runs))
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print(f"\n### Hostile inputs (limits: {options.memory_limit_gb:g} GB address space, "
          f"{options.cpu_limit:g} s CPU, {options.timeout:g} s wall; medians of "
          f"{options.runs} run(s))\n")
    print("| Input | File | Command | Peak memory | CPU | Wall | Outcome |")
    print("|---|---|---|---|---|---|---|")
    for title, file_name, size, command, runs in rows:
        peak = measure.median([r.peak_mb for r in runs])
        cpu = measure.median([r.cpu for r in runs])
        wall = measure.median([r.wall for r in runs])
        outcomes = sorted({r.outcome() if r.status else "exit 0" for r in runs})
        message = runs[-1].stderr.splitlines()[-1][:100] if runs[-1].stderr else ""
        outcome = "; ".join(outcomes) + (f": {message}" if message else "")
        print(f"| {title} | {file_name}, {human_size(size)} | {command} | "
              f"{measure.megabytes(peak)} | {measure.seconds(cpu)} | {measure.seconds(wall)} "
              f"| {outcome} |")
    return 0


def human_size(size):
    for unit, scale in (("GB", 10**9), ("MB", 10**6), ("KB", 10**3)):
        if size >= scale:
            return f"{size / scale:.1f} {unit}" if size < 10 * scale else f"{size // scale} {unit}"
    return f"{size} bytes"


if __name__ == "__main__":
    sys.exit(main())
