#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Quillo's contact readers and writers against peer programs, on the same generated data.

Generates US contacts deterministically (100,000 as CSV and as a workbook saved by headless
LibreOffice, 50,000 as vCards, 2,000 for a label sheet), then runs each `quillo-cli` job and
its peer several times, interleaved, and prints the medians of CPU seconds (user + system)
and peak memory with the peer/Quillo ratio; then the same for the in-process steps
(quillo-bench-readers against the peer library doing that step alone).

Peers: Debian's python3-openpyxl (write-only writer, read-only reader), python3-vobject and
gLabels' batch mode (glabels-3-batch). A missing peer is skipped with a note. Run with
Debian's own interpreter, which sees those packages:

    apt-get install python3-openpyxl python3-vobject glabels libreoffice-calc-nogui
    /usr/bin/python3 bench/peers.py [--build build-bench] [--runs 3]

See bench/README.md.
"""

import argparse
import csv
import io
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import measure  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent

# Bump when the generated data changes, so that old data folders are written again.
DATA_VERSION = "1"

CSV_100K = "contacts-100000.csv"
CSV_2K = "contacts-2000.csv"
VCF_50K = "contacts-50000.vcf"
XLSX_100K = "contacts-100000-libreoffice.xlsx"
GLABELS_2K = "labels-2000.glabels"
GLABELS_MERGE_2K = "labels-2000-merge.csv"

CSV_HEADINGS = ["First Name", "Last Name", "Company", "Street", "Street 2", "City", "State",
                "ZIP", "Country", "Email", "Phone"]

# The contact spreadsheet's headings, for the peer that writes the same rows.
SPREADSHEET_HEADINGS = ["Name on Label", "Prefix", "First Name", "Middle Name", "Last Name",
                        "Suffix", "Organization", "Street Address", "Street Address 2",
                        "Neighborhood", "City", "County / Region", "State / Province",
                        "ZIP / Postal Code", "Country", "Country Code", "Full Address",
                        "Address Type"]

# ---------------------------------------------------------------------------------------
# Generated US contacts

FIRST = """James Mary Robert Patricia John Jennifer Michael Linda David Elizabeth William Barbara
Richard Susan Joseph Jessica Thomas Sarah Christopher Karen Charles Lisa Daniel Nancy Matthew
Betty Anthony Sandra Mark Margaret Donald Ashley Steven Kimberly Andrew Emily Paul Donna Joshua
Michelle Kenneth Carol Kevin Amanda Brian Melissa George Deborah Timothy Stephanie Ronald
Rebecca Jason Laura Edward Helen Jeffrey Sharon Ryan Cynthia Jacob Kathleen Gary Amy Nicholas
Angela Eric Shirley Jonathan Anna Stephen Brenda Larry Pamela Justin Emma Scott Nicole Brandon
Samantha Benjamin Katherine Frank Christine Gregory Debra Raymond Rachel Samuel Carolyn Patrick
Janet Alexander Maria Jack Heather Dennis Diane José Zoë Renée Chloé Andrés Siobhán Björn
Nguyễn Wei Priya Olúwaseun Mei""".split()

LAST = """Smith Johnson Williams Brown Jones Garcia Miller Davis Rodriguez Martinez Hernandez Lopez
Gonzalez Wilson Anderson Thomas Taylor Moore Jackson Martin Lee Perez Thompson White Harris
Sanchez Clark Ramirez Lewis Robinson Walker Young Allen King Wright Scott Torres Nguyen Hill
Flores Green Adams Nelson Baker Hall Rivera Campbell Mitchell Carter Roberts Gomez Phillips
Evans Turner Diaz Parker Cruz Edwards Collins Reyes Stewart Morris Morales Murphy Cook Rogers
Gutierrez Ortiz Morgan Cooper Peterson Bailey Reed Kelly Howard Ramos Kim Cox Ward Richardson
Watson Brooks Chavez Wood James Bennett Gray Mendoza Ruiz Hughes Price Alvarez Castillo Sanders
Patel Myers Long Ross Foster O'Brien McAllister Van der Berg-Smith Müller Søren Łukasiewicz
Ibáñez""".split()

COMPANY = ["Acme Corporation", "Globex Inc.", "Initech", "Umbrella Health", "Stark Industries",
           "Wayne Enterprises", "Hooli", "Vandelay Industries", "Smith, Jones & Co",
           "Blue Sky Dental", "Riverside Elementary School", "First National Bank",
           "Springfield Public Library", "Main Street Bakery", "Pinecrest Realty LLC",
           "O'Malley & Sons Plumbing", "Lakeside Veterinary Clinic", "Summit Law Group, P.C."]

STREET = ["Main", "Oak", "Pine", "Maple", "Cedar", "Elm", "Washington", "Lake", "Hill",
          "Park", "Sunset", "Lincoln", "Jackson", "Church", "Highland", "Willow", "Meadow",
          "North Ridge", "Old Settlers", "Martin Luther King Jr", "Spring Valley", "Forest",
          "River", "Chestnut", "Walnut", "Franklin", "Jefferson", "Madison", "Adams"]
SUFFIX = ["St", "Ave", "Blvd", "Rd", "Dr", "Ln", "Ct", "Way", "Pl", "Ter", "Pkwy", "Circle",
          "Street", "Avenue", "Road", "Drive"]
UNIT = ["Apt 4B", "Suite 200", "Unit 12", "Apt 1", "Floor 3", "# 305", "PO Box 1187"]

# City, state, the first three digits of its ZIP codes.
CITY = [("New York", "NY", "100"), ("Los Angeles", "CA", "900"), ("Chicago", "IL", "606"),
        ("Houston", "TX", "770"), ("Phoenix", "AZ", "850"), ("Philadelphia", "PA", "191"),
        ("San Antonio", "TX", "782"), ("San Diego", "CA", "921"), ("Dallas", "TX", "752"),
        ("Austin", "TX", "787"), ("Jacksonville", "FL", "322"), ("Columbus", "OH", "432"),
        ("Charlotte", "NC", "282"), ("Indianapolis", "IN", "462"), ("Seattle", "WA", "981"),
        ("Denver", "CO", "802"), ("Boston", "MA", "021"), ("Nashville", "TN", "372"),
        ("Portland", "OR", "972"), ("Las Vegas", "NV", "891"), ("Detroit", "MI", "482"),
        ("Memphis", "TN", "381"), ("Louisville", "KY", "402"), ("Baltimore", "MD", "212"),
        ("Milwaukee", "WI", "532"), ("Albuquerque", "NM", "871"), ("Springfield", "IL", "627"),
        ("Newark", "NJ", "071"), ("Hartford", "CT", "061"), ("Providence", "RI", "029"),
        ("Burlington", "VT", "054"), ("Portland", "ME", "041"), ("Manchester", "NH", "031"),
        ("Anchorage", "AK", "995"), ("Honolulu", "HI", "968"), ("San Juan", "PR", "009"),
        ("St. Louis", "MO", "631"), ("Salt Lake City", "UT", "841"), ("Boise", "ID", "837"),
        ("Coeur d'Alene", "ID", "838")]

COUNTRY = ["", "", "", "", "", "", "United States", "United States", "USA", "US"]


def contacts(count, seed=20240101):
    """`count` contacts, always the same for the same seed; the first n of a longer list are
    the list of n."""
    rng = random.Random(seed)

    def pick(items):
        return items[int(rng.random() * len(items))]

    for i in range(count):
        first = pick(FIRST)
        last = pick(LAST)
        company = pick(COMPANY) if rng.random() < 0.25 else ""
        street = f"{int(rng.random() * 9899) + 1} {pick(STREET)} {pick(SUFFIX)}"
        street2 = pick(UNIT) if rng.random() < 0.15 else ""
        city, state, prefix = pick(CITY)
        postal = f"{prefix}{int(rng.random() * 100):02d}"
        if rng.random() < 0.2:
            postal += f"-{int(rng.random() * 10000):04d}"
        country = pick(COUNTRY)
        email = f"{first.lower()}.{last.lower()}{i}@example.com"
        phone = f"({200 + int(rng.random() * 799)}) 555-{int(rng.random() * 10000):04d}"
        yield {"First Name": first, "Last Name": last, "Company": company, "Street": street,
               "Street 2": street2, "City": city, "State": state, "ZIP": postal,
               "Country": country, "Email": email, "Phone": phone}


def label_lines(contact):
    """The lines a label of the contact shows, empty ones left out."""
    name = f"{contact['First Name']} {contact['Last Name']}"
    place = f"{contact['City']}, {contact['State']} {contact['ZIP']}"
    lines = [name, contact["Company"], contact["Street"], contact["Street 2"], place]
    return [line for line in lines if line]


def spreadsheet_row(contact):
    """The contact spreadsheet's 18 cells for a generated contact."""
    lines = label_lines(contact)[1:]
    if contact["Company"]:
        lines = lines[1:]
    return ["", "", contact["First Name"], "", contact["Last Name"], "", contact["Company"],
            contact["Street"], contact["Street 2"], "", contact["City"], "", contact["State"],
            contact["ZIP"], "", "US", "\n".join(lines), ""]


def write_csv(path, count):
    with open(path, "w", newline="", encoding="utf-8") as out:
        writer = csv.DictWriter(out, CSV_HEADINGS, lineterminator="\r\n")
        writer.writeheader()
        writer.writerows(contacts(count))


def vcard_escape(text):
    return (text.replace("\\", "\\\\").replace(",", "\\,").replace(";", "\\;")
            .replace("\n", "\\n"))


def vcard_line(line):
    """A content line folded at 75 octets, as vCard 3.0 writers do."""
    data = line.encode("utf-8")
    if len(data) <= 75:
        return line + "\r\n"
    pieces, current = [], ""
    for character in line:
        limit = 75 if not pieces else 74
        if len((current + character).encode("utf-8")) > limit:
            pieces.append(current)
            current = ""
        current += character
    pieces.append(current)
    return "\r\n ".join(pieces) + "\r\n"


def write_vcards(path, count):
    rng = random.Random(7)
    with open(path, "w", newline="", encoding="utf-8") as out:
        for contact in contacts(count):
            first, last = contact["First Name"], contact["Last Name"]
            lines = ["BEGIN:VCARD", "VERSION:3.0",
                     f"N:{vcard_escape(last)};{vcard_escape(first)};;;",
                     f"FN:{vcard_escape(first)} {vcard_escape(last)}"]
            if contact["Company"]:
                lines.append(f"ORG:{vcard_escape(contact['Company'])};")
            lines.append(f"EMAIL;TYPE=INTERNET,HOME:{contact['Email']}")
            lines.append(f"TEL;TYPE=CELL:{contact['Phone']}")
            country = contact["Country"] or "USA"
            lines.append("ADR;TYPE=HOME:;" + ";".join(vcard_escape(part) for part in (
                contact["Street 2"], contact["Street"], contact["City"], contact["State"],
                contact["ZIP"], country)))
            if contact["Company"] and rng.random() < 0.5:
                lines.append(f"ADR;TYPE=WORK:;;{int(rng.random() * 900) + 100} Commerce Pkwy;"
                             f"{contact['City']};{contact['State']};{contact['ZIP']};USA")
            lines.append("NOTE:Generated contact for benchmarks\\, not a real person.")
            lines.append("END:VCARD")
            out.write("".join(vcard_line(line) for line in lines))


GLABELS_DOCUMENT = """<?xml version="1.0"?>
<Glabels-document xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Avery" part="5160" size="US-Letter" _description="Address Labels">
    <Meta category="label"/>
    <Meta category="mail"/>
    <Label-rectangle id="0" width="2.625in" height="1in" round="0.0625in">
      <Markup-margin size="0.0625in"/>
      <Layout nx="3" ny="10" x0="0.15625in" y0="0.5in" dx="2.78125in" dy="1in"/>
    </Label-rectangle>
  </Template>
  <Objects id="0" rotate="False">
    <Object-text x="0.125in" y="0.0625in" w="2.375in" h="0.875in" justify="Left" valign="Center"
        auto_shrink="True" a0="1" a1="0" a2="0" a3="1" a4="0" a5="0">
      <Span font_family="DejaVu Sans" font_size="10" font_weight="Regular" font_italic="False"
          color="0x000000ff" line_spacing="1"><Field name="Line1"/><NL/><Field name="Line2"/><NL/><Field name="Line3"/><NL/><Field name="Line4"/><NL/><Field name="Line5"/></Span>
    </Object-text>
  </Objects>
  <Merge type="Text/Comma/Line1Keys" src="{merge}"/>
</Glabels-document>
"""


def write_glabels(document, merge, count):
    """A gLabels document for Avery 5160 whose text object prints the label lines of a merge
    CSV (the same lines Quillo prints; gLabels cannot leave out an empty line)."""
    with open(merge, "w", newline="", encoding="utf-8") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["Line1", "Line2", "Line3", "Line4", "Line5"])
        for contact in contacts(count):
            lines = label_lines(contact)
            writer.writerow(lines + [""] * (5 - len(lines)))
    from xml.sax.saxutils import quoteattr
    text = GLABELS_DOCUMENT.replace('"{merge}"', quoteattr(str(Path(merge).resolve())))
    Path(document).write_text(text, encoding="utf-8")


def libreoffice_workbook(source_csv, target):
    """Saves the CSV as .xlsx through headless LibreOffice (every column as text, so ZIP
    codes keep their zeros), as a user's "Save As" would."""
    soffice = shutil.which("soffice")
    if not soffice:
        return "no soffice (install libreoffice-calc-nogui)"
    with tempfile.TemporaryDirectory(prefix="quillo-bench-lo-") as work:
        work = Path(work)
        source = work / (Path(target).stem + ".csv")
        shutil.copyfile(source_csv, source)
        columns = "/".join(f"{i}/2" for i in range(1, len(CSV_HEADINGS) + 1))
        command = [soffice, f"-env:UserInstallation=file://{work}/profile", "--headless",
                   "--norestore", f"--infilter=CSV:44,34,76,1,{columns}",
                   "--convert-to", "xlsx:Calc MS Excel 2007 XML", "--outdir", str(work / "out"),
                   str(source)]
        subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=900, check=False)
        produced = work / "out" / (Path(target).stem + ".xlsx")
        if not produced.exists():
            return "LibreOffice did not convert the CSV"
        shutil.move(str(produced), target)
    return None


def generate(data):
    data.mkdir(parents=True, exist_ok=True)
    stamp = data / "VERSION"
    fresh = stamp.exists() and stamp.read_text().strip() == DATA_VERSION
    steps = [
        (CSV_100K, lambda p: write_csv(p, 100_000)),
        (CSV_2K, lambda p: write_csv(p, 2_000)),
        (VCF_50K, lambda p: write_vcards(p, 50_000)),
        (GLABELS_2K, lambda p: write_glabels(p, data / GLABELS_MERGE_2K, 2_000)),
        (XLSX_100K, lambda p: libreoffice_workbook(data / CSV_100K, p)),
    ]
    for name, make in steps:
        path = data / name
        if fresh and path.exists():
            continue
        print(f"generating {path}", file=sys.stderr)
        problem = make(path)
        if problem:
            print(f"  skipped: {problem}", file=sys.stderr)
    stamp.write_text(DATA_VERSION + "\n")


# ---------------------------------------------------------------------------------------
# Peers, run as `peers.py peer NAME ARGS…` in a process of their own. Each prints JSON with
# the CPU seconds of its work alone ("step"), so the same code gives the whole-process
# figure for a job and the in-process figure for a step.

def peer_csv_read(path):
    data = Path(path).read_bytes()
    start = time.process_time()
    rows = list(csv.reader(io.StringIO(data.decode("utf-8"), newline="")))
    step = time.process_time() - start
    return {"step": step, "bytes": len(data), "rows": len(rows)}


def peer_xlsx_read(path):
    import openpyxl
    data = io.BytesIO(Path(path).read_bytes())
    start = time.process_time()
    workbook = openpyxl.load_workbook(data, read_only=True)
    rows = sum(1 for _ in workbook.worksheets[0].iter_rows(values_only=True))
    workbook.close()
    step = time.process_time() - start
    return {"step": step, "bytes": data.getbuffer().nbytes, "rows": rows}


def peer_vcard_parse(path):
    import vobject
    data = Path(path).read_bytes()
    start = time.process_time()
    cards = 0
    for card in vobject.readComponents(data.decode("utf-8")):
        cards += 1
        _ = card.contents.get("adr")
    step = time.process_time() - start
    return {"step": step, "bytes": len(data), "cards": cards}


def write_only_workbook(headings, rows, target):
    import openpyxl
    workbook = openpyxl.Workbook(write_only=True)
    sheet = workbook.create_sheet("Contacts")
    sheet.append(headings)
    for row in rows:
        sheet.append(row)
    workbook.save(target)


def peer_xlsx_write_contacts(path, target=None):
    """The contact spreadsheet's rows (18 columns) of a CSV's contacts, written by openpyxl's
    write-only workbook; `target` "" writes into memory."""
    with open(path, newline="", encoding="utf-8") as source:
        rows_in = list(csv.DictReader(source))
    start = time.process_time()
    rows = [spreadsheet_row(contact) for contact in rows_in]
    out = target or io.BytesIO()
    write_only_workbook(SPREADSHEET_HEADINGS, rows, out)
    step = time.process_time() - start
    return {"step": step, "rows": len(rows)}


def peer_xlsx_write_table(path, target=None):
    """A CSV's rows as they are, the first as headings, written by openpyxl's write-only
    workbook."""
    with open(path, newline="", encoding="utf-8") as source:
        rows = list(csv.reader(source))
    start = time.process_time()
    write_only_workbook(rows[0], rows[1:], target or io.BytesIO())
    step = time.process_time() - start
    return {"step": step, "rows": len(rows) - 1}


def peer_spreadsheet_job(path, target):
    """The whole peer job beside `quillo-cli spreadsheet`: read the CSV, write the rows."""
    with open(path, newline="", encoding="utf-8") as source:
        rows = [spreadsheet_row(contact) for contact in csv.DictReader(source)]
    write_only_workbook(SPREADSHEET_HEADINGS, rows, target)
    return {"rows": len(rows)}


PEERS = {
    "csv-read": peer_csv_read,
    "xlsx-read": peer_xlsx_read,
    "vcard-parse": peer_vcard_parse,
    "xlsx-write-contacts": peer_xlsx_write_contacts,
    "xlsx-write-table": peer_xlsx_write_table,
    "spreadsheet-job": peer_spreadsheet_job,
}


def missing_python_peer(module):
    try:
        __import__(module)
        return None
    except ImportError:
        return f"no {module} for {sys.executable} (apt-get install python3-{module})"


# ---------------------------------------------------------------------------------------
# Runs

class Bench:
    def __init__(self, options):
        self.options = options
        self.build = options.build
        self.data = options.data
        self.cli = self.build / "cli" / "quillo-cli"
        self.readers = self.build / "bench" / "quillo-bench-readers"
        self.work = Path(tempfile.mkdtemp(prefix="quillo-bench-"))
        home = self.work / "home"
        for sub in ("", "config", "data", "cache", "runtime"):
            (home / sub).mkdir(parents=True, exist_ok=True)
        (home / "runtime").chmod(0o700)
        self.env = dict(os.environ, LC_ALL="en_US.UTF-8", LANG="en_US.UTF-8",
                        LANGUAGE="en_US", HOME=str(home),
                        XDG_CONFIG_HOME=str(home / "config"),
                        XDG_DATA_HOME=str(home / "data"), XDG_CACHE_HOME=str(home / "cache"),
                        XDG_RUNTIME_DIR=str(home / "runtime"), QT_QPA_PLATFORM="offscreen")
        self.env.pop("PYTHONPATH", None)

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def peer_command(self, name, *args):
        return [sys.executable, str(Path(__file__).resolve()), "peer", name, *map(str, args)]

    def repeat(self, commands):
        """Runs each command options.runs times, interleaved so that all of them see the
        same load, and gives the list of runs for each. A failing run is reported."""
        results = [[] for _ in commands]
        for _ in range(self.options.runs):
            for i, command in enumerate(commands):
                if command is None:
                    continue
                env = self.env
                if isinstance(command, tuple): # (command, variables to set for it)
                    command, variables = command
                    env = dict(self.env, **variables)
                result = measure.run(command, env=env, timeout=self.options.timeout)
                if not result.ok:
                    print(f"  failed ({result.outcome()}): {' '.join(map(str, command))}\n"
                          f"  {result.stderr[-500:]}", file=sys.stderr)
                results[i].append(result)
        return results

    # -- Whole jobs --------------------------------------------------------------------

    def jobs(self):
        d, w = self.data, self.work
        python_peer = missing_python_peer("openpyxl")
        vobject_peer = missing_python_peer("vobject")
        glabels = shutil.which("glabels-3-batch")
        have_workbook = (d / XLSX_100K).exists()
        table = [
            ("100,000-row CSV → contact spreadsheet (`quillo-cli spreadsheet`)",
             [self.cli, "spreadsheet", d / CSV_100K, "-o", w / "spreadsheet.xlsx"],
             "openpyxl write-only writing the same rows",
             None if python_peer else self.peer_command("spreadsheet-job", d / CSV_100K,
                                                        w / "peer.xlsx"),
             python_peer, "≥ 15×, ≤ 300 MB"),
            ("50,000 vCards → contact spreadsheet",
             [self.cli, "spreadsheet", d / VCF_50K, "-o", w / "vcards.xlsx"],
             "vobject only parsing them",
             None if vobject_peer else self.peer_command("vcard-parse", d / VCF_50K),
             vobject_peer, "≥ 15×"),
            ("LibreOffice-saved 100,000-row workbook → `quillo-cli table -o`",
             [self.cli, "table", d / XLSX_100K, "-o", w / "table.xlsx"] if have_workbook
             else None,
             "openpyxl read-only reading it",
             None if python_peer or not have_workbook
             else self.peer_command("xlsx-read", d / XLSX_100K),
             python_peer or (None if have_workbook else "no LibreOffice-saved workbook"),
             "≥ 10×"),
            # Start-up alone: no gLabels sheets to read (an empty data folder)...
            ("`quillo-cli templates` (start-up, the built-in sheets)",
             ([self.cli, "templates"], {"XDG_DATA_DIRS": str(self.work / "no-data")}),
             "—", None, "", "a few ms"),
            # ...and with whatever gLabels has installed on this machine.
            ("`quillo-cli templates` with gLabels' installed sheets",
             [self.cli, "templates"], "—", None, "", "—"),
            ("2,000 contacts → Avery 5160 PDF (`quillo-cli labels`)",
             [self.cli, "labels", d / CSV_2K, "-o", w / "labels.pdf", "--template", "5160"],
             "gLabels batch mode (`glabels-3-batch`)",
             [glabels, "-o", w / "glabels.pdf", d / GLABELS_2K] if glabels else None,
             None if glabels else "no glabels-3-batch (apt-get install glabels)", "≥ 20×"),
        ]
        rows = []
        for title, ours, peer_name, peer, missing, target in table:
            if ours is None:
                print(f"skipping {title}: {missing}", file=sys.stderr)
                continue
            print(f"job: {title}", file=sys.stderr)
            quillo_runs, peer_runs = self.repeat([ours, peer])
            rows.append((title, quillo_runs, peer_name, peer_runs, missing, target))
        return rows

    # -- Steps ---------------------------------------------------------------------------

    def step_case(self, case):
        """Median CPU seconds and counters of one quillo-bench-readers case, run alone."""
        command = [self.readers, "--data", self.data, "--runs", str(self.options.runs),
                   f"--benchmark_filter=^{case}/", "--benchmark_format=json"]
        out = subprocess.run(command, env=self.env, capture_output=True, text=True,
                             check=False, timeout=self.options.timeout * self.options.runs)
        if out.returncode != 0:
            print(f"  {case} failed: {out.stderr[-500:]}", file=sys.stderr)
            return None
        entries = json.loads(out.stdout)["benchmarks"]
        # One repetition gives only its run; several give aggregates only.
        chosen = ([e for e in entries if e.get("aggregate_name") == "median"]
                  or [e for e in entries if e.get("run_type") == "iteration"])
        if not chosen:
            return None
        entry = chosen[0]
        scale = {"ms": 1e-3, "us": 1e-6, "ns": 1e-9, "s": 1.0}[entry["time_unit"]]
        return dict(entry, cpu=entry["cpu_time"] * scale)

    def step_peer(self, name, *args):
        runs = []
        for _ in range(self.options.runs):
            out = subprocess.run(self.peer_command(name, *args), env=self.env,
                                 capture_output=True, text=True, check=False)
            if out.returncode != 0:
                print(f"  peer {name} failed: {out.stderr[-500:]}", file=sys.stderr)
                return None
            runs.append(json.loads(out.stdout))
        return {"cpu": measure.median([r["step"] for r in runs]), **runs[0]}

    def steps(self):
        if not self.readers.exists():
            print(f"no {self.readers}: build it with -DQUILLO_BUILD_BENCH=ON "
                  "(target quillo-bench-readers)", file=sys.stderr)
            return []
        d = self.data
        openpyxl_missing = missing_python_peer("openpyxl")
        vobject_missing = missing_python_peer("vobject")
        table = [
            ("CSV reader, 100,000 rows", "csvReader", "Python's csv module (C)",
             ("csv-read", d / CSV_100K), None),
            ("CSV reader, 100,000 rows as views (what the loader reads)", "csvRows",
             "Python's csv module (C)", ("csv-read", d / CSV_100K), None),
            ("Workbook reader, 100,000 rows (LibreOffice's file)", "workbookReader",
             "openpyxl read-only", ("xlsx-read", d / XLSX_100K), openpyxl_missing),
            ("Heading importer, 100,000 rows", "headingImporter", "—", None, None),
            ("vCard reader, 50,000 cards (parse only)", "vCardReader", "vobject parsing",
             ("vcard-parse", d / VCF_50K), vobject_missing),
            ("vCards into records, 50,000 (no sort)", "vCardRecords", "—", None, None),
            ("Loader with sort, 100,000 CSV contacts", "loaderCSV", "—", None, None),
            ("Loader with sort, 50,000 vCards", "loaderVCards", "vobject parsing",
             ("vcard-parse", d / VCF_50K), vobject_missing),
            ("Contact spreadsheet bytes, 100,000 contacts", "contactSpreadsheet",
             "openpyxl write-only, same rows", ("xlsx-write-contacts", d / CSV_100K),
             openpyxl_missing),
            ("Workbook writer, 100,000 rows × 11 columns", "workbookWriter",
             "openpyxl write-only, same rows", ("xlsx-write-table", d / CSV_100K),
             openpyxl_missing),
        ]
        rows = []
        peer_cache = {}
        for title, case, peer_name, peer, missing in table:
            print(f"step: {title}", file=sys.stderr)
            ours = self.step_case(case)
            theirs = None
            if peer and not missing:
                if peer not in peer_cache:
                    peer_cache[peer] = self.step_peer(*peer)
                theirs = peer_cache[peer]
            rows.append((title, ours, peer_name if not missing else f"{peer_name} ({missing})",
                         theirs))
        return rows


def ratio(peer, ours):
    if not peer or not ours:
        return "—"
    return f"{peer / ours:.1f}×"


def throughput(mb_per_s):
    return f"{mb_per_s:.0f}" if mb_per_s >= 10 else f"{mb_per_s:.1f}"


def print_jobs(rows, runs):
    print(f"\n### Whole jobs (medians of {runs} runs; CPU = user + system seconds)\n")
    print("| Job (generated US contacts) | Quillo CPU | Quillo peak | Quillo wall "
          "| Peer | Peer CPU | Peer peak | Ratio (CPU) | Target |")
    print("|---|---|---|---|---|---|---|---|---|")
    for title, ours, peer_name, theirs, missing, target in rows:
        good = [r for r in ours if r.ok]
        cpu = measure.median([r.cpu for r in good])
        peak = measure.median([r.peak_mb for r in good])
        wall = measure.median([r.wall for r in good])
        peer_good = [r for r in theirs if r.ok]
        peer_cpu = measure.median([r.cpu for r in peer_good])
        peer_peak = measure.median([r.peak_mb for r in peer_good])
        if missing:
            peer_name = f"{peer_name} — skipped: {missing}"
        failed = len(ours) - len(good)
        note = f" ({failed} failed)" if failed else ""
        print(f"| {title} | {measure.seconds(cpu)}{note} | {measure.megabytes(peak)} "
              f"| {measure.seconds(wall)} | {peer_name} | {measure.seconds(peer_cpu)} "
              f"| {measure.megabytes(peer_peak)} | {ratio(peer_cpu, cpu)} | {target} |")


def print_steps(rows, runs):
    print(f"\n### In-process steps (medians of {runs} runs; process CPU seconds)\n")
    print("| Step | Quillo CPU | Quillo MB/s | Memory the step adds | Process peak | Peer "
          "| Peer CPU | Peer MB/s | Ratio (CPU) |")
    print("|---|---|---|---|---|---|---|---|---|")
    for title, ours, peer_name, theirs in rows:
        cpu = ours["cpu"] if ours else None
        rate = throughput(ours["MB/s"]) if ours and "MB/s" in ours else "—"
        step_mb = measure.megabytes(ours.get("step_MB")) if ours else "—"
        peak_mb = measure.megabytes(ours.get("peak_MB")) if ours else "—"
        peer_cpu = theirs["cpu"] if theirs else None
        peer_rate = (throughput(theirs["bytes"] / 1e6 / peer_cpu)
                     if theirs and "bytes" in theirs and peer_cpu else "—")
        print(f"| {title} | {measure.seconds(cpu)} | {rate} | {step_mb} | {peak_mb} | {peer_name} "
              f"| {measure.seconds(peer_cpu)} | {peer_rate} | {ratio(peer_cpu, cpu)} |")


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "peer":
        print(json.dumps(PEERS[sys.argv[2]](*sys.argv[3:])))
        return 0

    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=Path, default=ROOT / "build-bench",
                        help="Release build folder with quillo-cli and quillo-bench-readers")
    parser.add_argument("--data", type=Path, help="data folder (default BUILD/bench-data)")
    parser.add_argument("--runs", type=int, default=3, help="runs per measurement (median)")
    parser.add_argument("--timeout", type=float, default=600, help="seconds per run")
    parser.add_argument("--generate-only", action="store_true")
    parser.add_argument("--skip-jobs", action="store_true")
    parser.add_argument("--skip-steps", action="store_true")
    options = parser.parse_args()
    options.build = options.build.resolve()
    options.data = (options.data or options.build / "bench-data").resolve()

    generate(options.data)
    if options.generate_only:
        return 0
    bench = Bench(options)
    try:
        if not bench.cli.exists():
            print(f"no {bench.cli}: build quillo-cli in {options.build} first", file=sys.stderr)
            return 1
        jobs = [] if options.skip_jobs else bench.jobs()
        steps = [] if options.skip_steps else bench.steps()
    finally:
        bench.close()
    print(f"\nQuillo {subprocess.run(['git', '-C', str(ROOT), 'rev-parse', '--short', 'HEAD'], capture_output=True, text=True).stdout.strip()}"
          f", {os.cpu_count()} processors, load {os.getloadavg()[0]:.2f}")
    if jobs:
        print_jobs(jobs, options.runs)
    if steps:
        print_steps(steps, options.runs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
