#!/usr/bin/python3
"""Draws the kernels' speed chart from the table zova_bench --table writes:
each case's direct call on one slice as a percentage of the fastest memory
stream of the same traffic, one bar per instruction set, one group per case.

Usage: kernel-chart.py TABLE.tsv OUT.png
"""
import csv
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

ISAS = ["scalar", "mmx", "sse2", "avx2", "avx512"]
COLOURS = {"scalar": "#9e9e9e", "mmx": "#8e6bb8", "sse2": "#4a90c8", "avx2": "#4cae6a",
           "avx512": "#e08a2e"}


def read_table(path):
    with open(path, encoding="utf-8") as f:
        title = f.readline().lstrip("# ").strip()
        rows = list(csv.DictReader(f, delimiter="\t"))
    if not rows:
        sys.exit("kernel-chart.py: %s holds no figures" % path)
    cases = {}  # (kernel, variant, arith) -> {isa: percent}, in the table's order
    for row in rows:
        key = (row["kernel"], row["variant"], row["arith"])
        cases.setdefault(key, {})[row["isa"]] = float(row["percent"])
    return title, cases


def label(kernel, variant, arith):
    words = [kernel]
    if variant and variant != "-":
        words.append(variant)
    words.append("(%s)" % arith)
    return " ".join(words)


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().split("\n\n")[1])
    title, cases = read_table(argv[1])
    isas = [isa for isa in ISAS if any(isa in figures for figures in cases.values())]
    width = 0.84 / len(isas)
    figure, axis = plt.subplots(figsize=(max(8.0, 0.45 * len(cases) + 1.5), 5.6))
    names = []
    for i, (key, figures) in enumerate(cases.items()):
        names.append(label(*key))
        for k, isa in enumerate(isas):
            if isa in figures:
                axis.bar(i + (k - (len(isas) - 1) / 2) * width, figures[isa], width,
                         color=COLOURS[isa])
    axis.set_xticks(range(len(names)))
    axis.set_xticklabels(names, rotation=60, ha="right", rotation_mode="anchor", fontsize=8)
    axis.set_xlim(-0.6, len(names) - 0.4)
    axis.axhline(100, color="black", linewidth=0.8)
    axis.set_ylabel("% of the memory stream of the same traffic")
    # The table's first line names the frame shape and the call.
    shape = title.split(":")[0].replace("zova_bench, ", "")
    axis.set_title("Each kernel's speed beside the fastest memory stream of its traffic, "
                   "per instruction set\n(make bench: %s)" % shape, fontsize=10)
    handles = [plt.Rectangle((0, 0), 1, 1, color=COLOURS[isa]) for isa in isas]
    axis.legend(handles, isas, loc="upper right", fontsize=8, ncol=len(isas))
    axis.set_ylim(0, 115)
    axis.grid(axis="y", linewidth=0.3)
    figure.tight_layout()
    # No date or version in the file, so the same table gives the same bytes.
    figure.savefig(argv[2], dpi=100, metadata={"Software": None})


if __name__ == "__main__":
    main(sys.argv)
