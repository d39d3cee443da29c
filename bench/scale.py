#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A mailing's label sheet at scale: `quillo-cli labels` of N generated US contacts as a PDF
on Avery 5160, for N = 100,000 and 1,000,000 (or the counts given), runs interleaved, medians
of CPU seconds (user + system), wall seconds and peak memory, with the CPU per 100,000
labels (equal for every N when time is linear in the number of labels).

The contacts are bench/peers.py's generator (the first 100,000 of the million are the
100,000); the CSV files are written once into the data folder (1,000,000 contacts: 111 MB).

    /usr/bin/python3 bench/scale.py [--build build-bench] [--data DIR] [--runs 3] [COUNT…]

See bench/README.md.
"""

import argparse
import os
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import measure  # noqa: E402
import peers  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build-bench", help="the build folder (Release)")
    parser.add_argument("--data", default=None,
                        help="where the generated CSV files are kept (default: BUILD/scale-data)")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("counts", nargs="*", type=int, default=[100_000, 1_000_000])
    options = parser.parse_args()

    build = (ROOT / options.build).resolve()
    cli = build / "cli" / "quillo-cli"
    if not cli.exists():
        sys.exit(f"scale.py: no {cli}; build the quillo-cli target first")
    data = Path(options.data) if options.data else build / "scale-data"
    data.mkdir(parents=True, exist_ok=True)
    files = {}
    for count in options.counts:
        path = data / f"contacts-{count}.csv"
        if not path.exists():
            print(f"writing {path} …", flush=True)
            peers.write_csv(path, count)
        files[count] = path

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    runs = {count: [] for count in options.counts}
    with tempfile.TemporaryDirectory() as folder:
        out = Path(folder) / "labels.pdf"
        for _ in range(options.runs):
            for count in options.counts:
                run = measure.run([str(cli), "labels", str(files[count]), "-o", str(out),
                                   "--template", "5160"], env=env)
                if not run.ok:
                    sys.exit(f"scale.py: {count} labels: {run.outcome()}: {run.stderr}")
                runs[count].append(run)

    print(f"quillo-cli labels → PDF (Avery 5160), medians of {options.runs} runs, "
          f"{os.cpu_count()} processors, load {os.getloadavg()[0]:.2f}")
    print(f"{'labels':>10}  {'CPU':>9}  {'wall':>9}  {'peak':>8}  {'CPU per 100,000':>15}")
    for count in options.counts:
        cpu = measure.median([r.cpu for r in runs[count]])
        wall = measure.median([r.wall for r in runs[count]])
        peak = measure.median([r.peak_mb for r in runs[count]])
        per = cpu / count * 100_000
        print(f"{count:>10,}  {cpu:>8.1f}s  {wall:>8.1f}s  {peak:>6.0f}MB  {per:>14.2f}s")


if __name__ == "__main__":
    main()
