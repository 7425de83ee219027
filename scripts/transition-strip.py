#!/usr/bin/python3
"""Draws the transitions' strip: one row per transition, its frames at
progress 0, 1/4, 1/2, 3/4 and 1, from raw RGBA files of five frames each.

Usage: transition-strip.py OUT.png WIDTH HEIGHT "TITLE=FRAMES.raw" ...
"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

PROGRESSES = ["0", "¼", "½", "¾", "1"]


def frames_of(path, width, height):
    data = np.fromfile(path, dtype=np.uint8)
    size = width * height * 4
    if data.size != size * len(PROGRESSES):
        sys.exit("transition-strip.py: %s holds %d bytes, not %d frames of %dx%d RGBA"
                 % (path, data.size, len(PROGRESSES), width, height))
    return data.reshape(len(PROGRESSES), height, width, 4)


def main(argv):
    if len(argv) < 5:
        sys.exit(__doc__.strip().split("\n\n")[1])
    out, width, height = argv[1], int(argv[2]), int(argv[3])
    rows = [entry.split("=", 1) for entry in argv[4:]]
    cell = 1.8  # inches of a frame's width
    figure, axes = plt.subplots(len(rows), len(PROGRESSES), squeeze=False,
                                figsize=(cell * len(PROGRESSES) + 1.6,
                                         cell * height / width * len(rows) + 0.5))
    for r, (title, path) in enumerate(rows):
        frames = frames_of(path, width, height)
        for c, progress in enumerate(PROGRESSES):
            axis = axes[r][c]
            axis.imshow(frames[c][:, :, :3], interpolation="lanczos")
            axis.set_xticks([])
            axis.set_yticks([])
            for spine in axis.spines.values():
                spine.set_visible(False)
            if r == 0:
                axis.set_title(progress, fontsize=12)
            if c == 0:
                axis.set_ylabel(title, rotation=0, ha="right", va="center", fontsize=10)
    figure.subplots_adjust(left=0.2, right=0.99, top=0.95, bottom=0.01, wspace=0.04, hspace=0.06)
    # No date or version in the file, so the same frames give the same bytes.
    figure.savefig(out, dpi=100, metadata={"Software": None})


if __name__ == "__main__":
    main(sys.argv)
