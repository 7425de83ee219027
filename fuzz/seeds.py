#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets: fuzz/corpus/<target>/seed-*.

Each seed is a worked case of the engine's or the plug-in's behaviour,
encoded as the target's FuzzedDataProvider reads it: bytes taken with
ConsumeData and ConsumeRemainingBytes from the front, integers, booleans and
floating-point numbers from the end, each most significant byte first. The
functions below make the same calls in the same order as the targets'
decoders (fuzz/*_fuzz.cpp and kernel_cases.cpp), so they must change with
them. Inputs that once found a fault are kept beside the seeds under other
names and are never written here.

  python3 fuzz/seeds.py
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DBL_MAX = sys.float_info.max
YU10 = 0x30315559


class Input:
    """The bytes a FuzzedDataProvider gives back as the values put in."""

    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # in the order they are consumed

    def range(self, lo, hi, value):
        assert lo <= value <= hi, (lo, hi, value)
        span, x, n = hi - lo, value - lo, 0
        while n < 8 and (span >> (8 * n)) > 0:
            n += 1
        for i in range(n):
            self.back.append((x >> (8 * (n - 1 - i))) & 0xFF)

    def integral(self, bits, signed, value):
        lo = -(1 << (bits - 1)) if signed else 0
        self.range(lo, lo + (1 << bits) - 1, value)

    def u8(self, v): self.integral(8, False, v)
    def u16(self, v): self.integral(16, False, v)
    def u32(self, v): self.integral(32, False, v & 0xFFFFFFFF)
    def i32(self, v): self.integral(32, True, v)
    def u64(self, v): self.integral(64, False, v)
    def bool(self, b): self.u8(1 if b else 0)
    def pick(self, count, index): self.range(0, count - 1, index)

    def probability_float(self, p):
        self.u32(min(int(p * 0xFFFFFFFF), 0xFFFFFFFF))

    def probability_double(self, p):
        self.u64(min(int(p * (2**64 - 1)), 2**64 - 1))

    def double_in(self, lo, hi, x):
        self.probability_double((x - lo) / (hi - lo) if hi > lo else 0.0)

    def any_double(self, x):
        # The whole range: a half chosen by a boolean, then a fraction of it.
        self.bool(x >= 0)
        self.probability_double(x / DBL_MAX if x >= 0 else (x + DBL_MAX) / DBL_MAX)

    def data(self, b): self.front += bytes(b)

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, 'seed-' + name), 'wb') as f:
        f.write(data)


# --- kernel and differential (kernel_cases.cpp) ---------------------------

KERNELS = ['Zerivodur', 'ColorCrossfade', 'DifferenceCrossfade', 'MaximumCrossfade', 'BW',
           'Duotone', 'Duotone2', 'Stop', 'Edge', 'Transform', 'Average', 'Difference', 'Minimum',
           'Maximum', 'Addition', 'Subtraction', 'Multiplication', 'FlipHorizontal',
           'FlipVertical', 'Rotate', 'Stretch']
KERNELS += ['ZerivodurInto', 'ColorCrossfadeInto', 'DifferenceCrossfadeInto', 'MaximumCrossfadeInto']
LANES = {'Zerivodur', 'ColorCrossfade', 'DifferenceCrossfade', 'Difference', 'ZerivodurInto',
         'ColorCrossfadeInto', 'DifferenceCrossfadeInto'}
IN_PLACE = {'Zerivodur', 'ColorCrossfade', 'DifferenceCrossfade', 'MaximumCrossfade', 'Average',
            'Difference', 'Minimum', 'Maximum', 'Addition', 'Subtraction', 'Multiplication'}
INTO = {'ZerivodurInto', 'ColorCrossfadeInto', 'DifferenceCrossfadeInto', 'MaximumCrossfadeInto'}
KEEPS = {'BW', 'Duotone', 'Duotone2', 'Stop', 'Edge', 'Transform', 'FlipHorizontal',
         'FlipVertical', 'Rotate', 'Stretch'}
SPECIAL_DOUBLES = ['nan', float('inf'), float('-inf'), 0.0, '-0', 1e-310, -1.0, 0.5, 1.0, 2.0,
                   1e300, DBL_MAX, 2147483648.0, -2147483649.0]
SPECIAL_WEIGHTS = [-1, -16384, 16385, 32767, 32768, 65535, 65536, -2**31, 2**31 - 1]
SPECIAL_WORDS = [0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 0xFFFFFFFE]


def small_or_any(f, small, v):
    if v <= small:
        f.probability_float(0.0)
        f.range(0, small, v)
    else:
        f.probability_float(1.0)
        f.u32(v)
        f.pick(5, SPECIAL_WORDS.index(v) if v in SPECIAL_WORDS else 4)


def weight(f, unchecked, w):
    if unchecked:
        f.bool(0 <= w <= 16384)
    if not unchecked or 0 <= w <= 16384:
        f.range(0, 16384, w)
        return
    f.i32(w)
    f.pick(10, SPECIAL_WEIGHTS.index(w) if w in SPECIAL_WEIGHTS else 9)


def double_pick(f, x):
    key = 'nan' if x != x else ('-0' if x == 0 and str(x).startswith('-') else x)
    inside = isinstance(x, float) and x == x and -1000 <= x <= 1000
    f.any_double(x if key not in ('nan',) and abs(x) != float('inf') else 0.0)
    f.double_in(-1000, 1000, x if inside else 0.0)
    if key in SPECIAL_DOUBLES:
        f.pick(16, SPECIAL_DOUBLES.index(key))
    else:
        f.pick(16, 15 if inside else 14)


def kernel_case(kernel, pixels=b'', unchecked=False, lanes=False, isa=0, fmt=0, width=4, height=2,
                wide=None, margin=(0, 0), mode=0, weights=((16384, 0, 0), (16384, 0, 0)),
                colours=(0xFF000000, 0xFF000000), offsets=(0.0, 0.0), scales=(1.0, 1.0),
                null_mask=0, guard_mask=0, slice_=None, workers=1, alias=0, seed=12345):
    f = Input()
    f.range(0, len(KERNELS) - 1, KERNELS.index(kernel))
    f.bool(unchecked)
    if kernel in LANES:
        f.bool(lanes)
    f.range(0, 4, isa)
    f.u32(0x2545F491)  # the job's other fields
    f.u32(fmt)
    f.pick(3, 0 if fmt == 0 else 1 if fmt == YU10 else 2)
    f.range(2 if (not unchecked and kernel == 'Stop') else 0, 9, height)
    f.range(0, 96, width)
    if unchecked and height == 0:
        f.bool(wide is not None)
        if wide is not None:
            f.u32(wide)
            width = wide
    words = width // 2 if fmt == YU10 else width
    if unchecked:
        small_or_any(f, width, margin[0])
        small_or_any(f, height, margin[1])
        small_or_any(f, 4, mode)
    else:
        low = 1 if kernel == 'Edge' and width >= 2 else 0
        f.range(low, max(low, width // 2), margin[0])
        f.range(0, height // 2, margin[1])
        f.range(0, 3, mode)
    for p in (0, 1):
        for w in weights[p]:
            weight(f, unchecked, w)
        f.u32(colours[p])
    for p in (0, 1):
        if unchecked:
            double_pick(f, offsets[p])
            double_pick(f, scales[p])
        else:
            highest = (words - 1 - words // 2) * 100 / words if words else 0.0
            f.double_in(-300, highest, offsets[p])
            f.double_in(1, 64, scales[p])
    f.u32(null_mask)
    f.u32(guard_mask)
    if unchecked and kernel in KEEPS:
        f.bool(slice_ is not None)
    if slice_ is not None:
        for v, small in zip(slice_, (96, 96, 9, 9)):
            small_or_any(f, small, v)
    else:
        f.range(1, 32, workers)
    if kernel in IN_PLACE or kernel in INTO:
        f.range(0, 2, alias)
    f.u32(seed)
    f.data(pixels)
    return f.bytes()


def frame(words, lines, byte):
    return bytes([byte]) * (4 * words * lines)


def kernel_seeds():
    half = ((8192, 8192, 0), (8192, 8192, 0))
    seeds = {}
    for lanes in (False, True):
        arith = 'lanes' if lanes else 'plain'
        # 255 and 0 at half weights: 127 on both paths; 3 and 3: 3 plain, 2 MMX.
        seeds['zerivodur-255-0-' + arith] = kernel_case('Zerivodur', frame(4, 2, 255) + frame(4, 2, 0),
                                                        lanes=lanes, weights=half, isa=3)
        seeds['zerivodur-3-3-' + arith] = kernel_case('Zerivodur', frame(2, 2, 3) * 2, lanes=lanes,
                                                      weights=half, width=2, isa=1)
        # 3, 3 and colour 3 at 5461, 5461, 5462: 3 plain, 1 MMX; colour[1] on odd lines.
        seeds['colour-thirds-' + arith] = kernel_case(
            'ColorCrossfade', frame(4, 2, 3) * 2, lanes=lanes, weights=((5461, 5461, 5462),) * 2,
            colours=(0x03030303, 0xFF0000FF), isa=2)
        # 200 and 100: 50 on both; 4 and 1: 1 plain, 2 MMX.
        seeds['difference-200-100-' + arith] = kernel_case(
            'DifferenceCrossfade', frame(4, 2, 200) + frame(4, 2, 100), lanes=lanes, weights=half)
        seeds['difference-4-1-' + arith] = kernel_case(
            'DifferenceCrossfade', frame(4, 2, 4) + frame(4, 2, 1), lanes=lanes, weights=half, isa=3)
        # An odd word count: the MMX path leaves the last word of a line.
        seeds['zerivodur-odd-' + arith] = kernel_case('Zerivodur', lanes=lanes, width=9, height=3,
                                                      weights=((0, 16384, 0),) * 2, isa=3)
        seeds['blend-difference-' + arith] = kernel_case('Difference', frame(7, 3, 10) + frame(7, 3, 250),
                                                         lanes=lanes, width=7, height=3, isa=3)
    seeds['maximum-200-100'] = kernel_case('MaximumCrossfade', frame(4, 2, 200) + frame(4, 2, 100),
                                           weights=half, isa=3)
    seeds['average-255-0'] = kernel_case('Average', frame(9, 2, 255) + frame(9, 2, 0), width=9, isa=3)
    seeds['multiplication-255-255'] = kernel_case('Multiplication', frame(9, 2, 255) * 2, width=9, isa=3)
    seeds['addition-200-100'] = kernel_case('Addition', frame(16, 1, 200) + frame(16, 1, 100), width=16,
                                            height=1, isa=3)
    seeds['subtraction-100-200'] = kernel_case('Subtraction', frame(16, 1, 100) + frame(16, 1, 200),
                                               width=16, height=1, isa=2)
    for k in ('Minimum', 'Maximum'):
        seeds[k.lower()] = kernel_case(k, width=33, height=2, isa=3, workers=3)
    # Pure white, red, green and blue through BW; the duotones on both formats.
    colours = bytes([255, 255, 255, 7, 0, 0, 255, 7, 0, 255, 0, 7, 255, 0, 0, 7])
    seeds['bw-primaries'] = kernel_case('BW', colours * 2, height=2, isa=3)
    seeds['bw-yu10'] = kernel_case('BW', fmt=YU10, width=18, height=3, isa=3)
    seeds['duotone'] = kernel_case('Duotone', width=19, height=3, isa=3, workers=2)
    seeds['duotone-yu10'] = kernel_case('Duotone', fmt=YU10, width=34, height=2, isa=2)
    seeds['duotone2'] = kernel_case('Duotone2', width=17, height=2, isa=3,
                                    weights=((8192, 8192, 0), (0, 16384, 0)))
    # Flips: 4 lines reversed; 6 lines with marginY 1 over three workers.
    seeds['flip-vertical-4'] = kernel_case('FlipVertical', width=9, height=4, isa=3)
    seeds['flip-vertical-margin'] = kernel_case('FlipVertical', width=9, height=6, margin=(0, 1),
                                                workers=3, isa=3)
    seeds['flip-horizontal-yu10'] = kernel_case('FlipHorizontal', fmt=YU10, width=34, height=2, isa=3)
    seeds['rotate'] = kernel_case('Rotate', width=17, height=5, margin=(0, 2), isa=3)
    # Stretch: scale 1 is a mix; scale 2 about the middle and 10 % right of it.
    mix = ((8192, 8192, 0),) * 2
    for m in (0, 1):
        seeds['stretch-scale1-mode%d' % m] = kernel_case('Stretch', width=40, height=2, mode=m,
                                                         weights=mix, isa=3)
        seeds['stretch-scale2-mode%d' % m] = kernel_case('Stretch', width=80, height=2, mode=m,
                                                         weights=mix, scales=(2.0, 2.0), isa=3)
        seeds['stretch-offset10-mode%d' % m] = kernel_case('Stretch', width=80, height=2, mode=m,
                                                           weights=mix, scales=(2.0, 2.0),
                                                           offsets=(10.0, 10.0), isa=3)
    # Edge: a bright word among zeros, marginY 1; YU10 columns counted in pixels.
    bright = bytes(4 * 8) + bytes([255] * 4) + bytes(4 * 7)
    seeds['edge-bright-word'] = kernel_case('Edge', bytes(64) + bright, width=16, height=2,
                                            margin=(1, 1), isa=3)
    seeds['edge-yu10'] = kernel_case('Edge', fmt=YU10, width=40, height=4, margin=(2, 1), isa=3,
                                     workers=2)
    seeds['transform'] = kernel_case('Transform', width=20, height=3, isa=2, null_mask=0xFFF0)
    # Stop: modes 0 to 3 on 4 lines, both fields.
    for m in range(4):
        seeds['stop-mode%d' % m] = kernel_case('Stop', width=9, height=4, mode=m, isa=3, workers=2)
    # The values the kernels take unchecked: one-line frames, margins past
    # the frame, scales below 1 or not numbers, hostile maps, null tables,
    # slices past the frame.
    seeds['unchecked-stop-one-line'] = kernel_case('Stop', unchecked=True, width=9, height=1, mode=2)
    seeds['unchecked-edge-one-line'] = kernel_case('Edge', unchecked=True, width=9, height=1,
                                                   margin=(1, 1))
    seeds['unchecked-margins'] = kernel_case('FlipVertical', unchecked=True, width=9, height=5,
                                             margin=(0xFFFFFFFF, 0x80000000), isa=3)
    seeds['unchecked-edge-margins'] = kernel_case('Edge', unchecked=True, width=9, height=5,
                                                  margin=(7, 6), isa=3, workers=4)
    seeds['unchecked-stretch-nan'] = kernel_case('Stretch', unchecked=True, width=33, height=2,
                                                 mode=1, offsets=(float('nan'), 1e300),
                                                 scales=(float('nan'), 0.0), isa=3)
    seeds['unchecked-stretch-below-1'] = kernel_case('Stretch', unchecked=True, width=33, height=2,
                                                     offsets=(-1.0, 1000.0), scales=(0.5, -1.0),
                                                     isa=3)
    seeds['unchecked-transform'] = kernel_case('Transform', unchecked=True, width=20, height=3,
                                               isa=2)
    seeds['unchecked-duotone-null-table'] = kernel_case('Duotone', unchecked=True, width=9,
                                                        height=4, null_mask=1 << 20, isa=3)
    seeds['unchecked-bw-slice-past-frame'] = kernel_case('BW', unchecked=True, width=9, height=3,
                                                         slice_=(0, 96, 1, 0xFFFFFFFF), isa=3)
    seeds['unchecked-wide-empty'] = kernel_case('Stretch', unchecked=True, width=0, height=0,
                                                wide=0xFFFFFFFF)
    seeds['unchecked-weights'] = kernel_case(
        'ColorCrossfade', unchecked=True, width=12, height=2, isa=3,
        weights=((-1, 32768, 16385), (2**31 - 1, -2**31, 65536)))
    # Into dest, dest being a third frame, source[0] or source[1]; one frame
    # as both sources of a blend.
    for alias, into in enumerate(('dest', 'source0', 'source1')):
        seeds['zerivodur-into-' + into] = kernel_case('ZerivodurInto', lanes=True, width=9, height=3,
                                                      weights=half, alias=alias, isa=3)
    seeds['difference-into-odd'] = kernel_case('DifferenceCrossfadeInto', lanes=True, width=7,
                                               height=2, weights=half, isa=1)
    seeds['average-same-frame'] = kernel_case('Average', width=9, height=2, alias=1, isa=3)
    for name, data in seeds.items():
        write('kernel', name, data)
        write('differential', name, data)


# --- param_block and transition -------------------------------------------

def words(values):
    return b''.join(struct.pack('<i', v) for v in values)


def block(*channels):
    out = [0, len(channels)]
    for c in channels:
        out += c
    return out


def constant(v):
    return [2, 0, v, 1000, v]


def param_block_case(block_words, position=5, duration=10, flags=0, any_time=0.5):
    f = Input()
    f.i32(position)
    f.i32(duration)
    f.u32(flags)
    f.any_double(any_time)
    f.bool(False)
    f.data(words(block_words))
    return f.bytes()


def param_block_seeds():
    seeds = {
        # Four channels of 2, 3, 2 and 2 points: channels at words 2, 7, 14, 19.
        'four-channels': block([2, 0, 50, 1000, 50], [3, 0, 0, 500, 128, 1000, 255],
                               constant(10), constant(300)),
        'smoothing-20-80': block([2, 0, 20, 1000, 80]),
        'colour-ramp': block(constant(50), [2, 0, 0, 1000, 255], constant(10), constant(300),
                             constant(99)),
        'channel-count-past-end': [0, 1000, 2, 0, 30, 1000, 30],
        'points-past-end': [0, 2, 2, 0, 30, 1000, 30, 500, 0, 1],
        'no-later-point': block([1, 0, 70], [1, 0, 200]),
        'channel-without-points': block([0], constant(9)),
        'extreme-values': block([2, -2**31, -2**31, 2**31 - 1, 2**31 - 1],
                                [2, 0, 2**31 - 1, 1000, -2**31]),
    }
    for name, b in seeds.items():
        write('param_block', name, param_block_case(b))
    write('param_block', 'empty', param_block_case([]))
    write('param_block', 'cut-word', param_block_case([0, 1, 2, 0, 30, 1000])[:-1] + b'\x00')


def transition_case(index, position, duration, flags=0, width=8, height=2, tag=0, block_words=(),
                    mmx=False, workers=1):
    f = Input()
    for v, small in ((width, 40), (height, 6)):
        f.bool(v <= small)
        f.range(0, small, v) if v <= small else f.u32(v)
    f.bool(-2 <= duration <= 30)
    f.range(-2, 30, duration) if -2 <= duration <= 30 else f.i32(duration)
    f.bool(-2 <= position <= 32)
    f.range(-2, 32, position) if -2 <= position <= 32 else f.i32(position)
    f.u32(flags)
    f.u32(tag)
    f.pick(3, 0 if tag == 0 else 1 if tag == YU10 else 2)
    f.bool(-1 <= index <= 8)
    f.range(-1, 8, index) if -1 <= index <= 8 else f.i32(index)
    f.bool(mmx)
    f.range(1, 32, workers)
    f.data(words(block_words))
    return f.bytes()


def transition_seeds():
    later = 8
    seeds = {}
    for index in (1, 5, 6):
        seeds['midpoint-%d' % index] = transition_case(index, 5, 10, block_words=block(constant(20)))
    seeds['start-smoothing-50'] = transition_case(1, 0, 10)
    seeds['black-midpoint'] = transition_case(2, 5, 10, mmx=True, workers=2)
    seeds['white-quarter'] = transition_case(3, 1, 4, flags=later)
    seeds['later-field'] = transition_case(1, 0, 10, flags=later)
    seeds['pal-exchange'] = transition_case(1, 0, 10, flags=later, width=720, height=576)
    seeds['pal-inverted'] = transition_case(1, 0, 10, flags=later | 32, width=720, height=576)
    seeds['ntsc'] = transition_case(1, 0, 10, flags=later, width=720, height=486)
    seeds['colour-ramp'] = transition_case(4, 5, 10, block_words=block(
        constant(50), [2, 0, 0, 1000, 255], constant(10), constant(300)), mmx=True)
    seeds['smoothing-channel'] = transition_case(1, 3, 10, block_words=block([2, 0, 20, 1000, 80]))
    seeds['black-yu10'] = transition_case(2, 2, 10, tag=YU10, width=16, height=3, workers=3)
    seeds['colour-yu10'] = transition_case(4, 5, 10, flags=later, tag=YU10, width=16, height=2,
                                           block_words=block(constant(50), constant(255),
                                                             constant(0), constant(0)))
    seeds['difference'] = transition_case(5, 7, 10, width=9, height=3, mmx=True, workers=2)
    seeds['maximum'] = transition_case(6, 2, 10, width=9, height=3)
    seeds['no-length'] = transition_case(1, 3, 0, flags=later)
    seeds['outside-index'] = transition_case(7, 2, 10)
    seeds['hostile-smoothing'] = transition_case(2, 5, 10, block_words=block(constant(-2**31)))
    seeds['position-past-end'] = transition_case(4, 12, 10, flags=later, block_words=block(
        constant(50), [1, 0, 200], constant(1), constant(2)))
    for name, data in seeds.items():
        write('transition', name, data)


# --- tga -----------------------------------------------------------------

def tga_case(resource, shape, width=64, lines=64, first=0, count=64, transparent=True):
    f = Input()
    f.range(0, 2, shape)
    f.bool(False)
    f.range(0, 80, width)
    f.range(0, 80, lines)
    f.bool(True)
    f.range(0, 82, first)
    f.bool(True)
    f.range(0, 82, count)
    f.bool(transparent)
    f.probability_float(0.5)
    f.data(resource)
    return f.bytes()


def tga(width, height, packets, descriptor=0):
    header = bytes([0, 0, 10]) + bytes(9) + struct.pack('<HH', width, height) + bytes([32, descriptor])
    footer = bytes(8) + b'TRUEVISION-XFILE.\x00'
    return header + bytes(packets) + footer


def tga_seeds():
    red, clear = [0, 0, 255, 255], [9, 9, 9, 0]
    seeds = {
        # A run of 128 pixels: (byte & 0x7F) + 1 copies.
        'run-128': tga(128, 1, [0xFF] + red),
        'literal-and-run': tga(4, 2, [0x01] + red + clear + [0x81] + red +
                                     [0x83] + clear),
        'alpha-zero': tga(2, 2, [0x81] + clear + [0x00] + red + [0x00] + clear),
        'packet-past-line': tga(3, 2, [0x87] + red + [0x02] + red * 3),
        'top-down-right-to-left': tga(3, 2, [0x82] + red + [0x02] + red + clear + red, 0x30),
        'cut-short': tga(8, 8, [0x05] + red * 3),
    }
    for name, resource in seeds.items():
        write('tga', name + '-whole', tga_case(resource, 0))
        write('tga', name + '-cell', tga_case(resource, 1))
        write('tga', name + '-target', tga_case(resource, 2, width=5, lines=6, first=1, count=3))
    with open(os.path.join(HERE, '..', 'engine', 'resources', 'logo01.tga'), 'rb') as f:
        write('tga', 'logo01-cell', tga_case(f.read(), 1))


# --- system_description --------------------------------------------------

ARCHITECTURES = [0, 1, 2, 3, 0xFFFF]
LEVELS = [3, 4, 5, 6, 386, 486, 586]


def system_case(architecture=0, level=6, revision=0x0304, processors=1, cmov=0, mmx=0,
                memory=64 * 1048576, signature=0, max_leaf=0, features=0, present=0,
                vendor=b'GenuineIntel', descriptors=bytes(16)):
    f = Input()
    f.u16(architecture)
    f.pick(6, ARCHITECTURES.index(architecture) if architecture in ARCHITECTURES else 5)
    f.u16(level)
    f.pick(8, LEVELS.index(level) if level in LEVELS else 7)
    f.u16(revision)
    f.u32(processors)
    for v in (cmov, mmx):
        f.bool(v == 1)
        if v != 1:
            f.u32(v)
    f.u64(memory)
    f.u32(signature)
    f.u32(max_leaf)
    f.u32(features)
    f.bool(present == 1)
    if present != 1:
        f.u32(present)
    f.bool(vendor == b'GenuineIntel')
    if vendor != b'GenuineIntel':
        f.data(vendor[:12].ljust(12, b'\x00') + b'\x00')
    f.data(descriptors)
    for c in vendor[:12].ljust(12, b'\x00'):
        f.u16(c)
    return f.bytes()


def system_seeds():
    worked = bytes([0x01, 0x01, 0x02, 0x03] + [0] * 8 + [0x43, 0x08, 0x04, 0x0C])
    seeds = {
        # Two processors, GenuineIntel, leaf 1 EAX 0x0634, CMOV and MMX, 64 MiB.
        'worked-example': system_case(processors=2, cmov=1, mmx=1, signature=0x0634, max_leaf=2,
                                      features=(1 << 15) | (1 << 23), present=1,
                                      descriptors=worked),
        'intel-386-no-cpuid': system_case(level=386, revision=0),
        'other-vendor': system_case(signature=0x0F4A, max_leaf=5, present=1, vendor=b'AuthenticAMD',
                                    cmov=1, mmx=1, processors=4),
        'max-leaf-1': system_case(max_leaf=1, present=1, signature=0x0634, descriptors=worked),
        'memory-below-62-and-a-half': system_case(memory=62 * 1048576 + 524288 - 1),
        'memory-huge': system_case(memory=2**64 - 1),
        'alpha': system_case(architecture=2, level=21164, revision=0x0502),
        'mips': system_case(architecture=1, level=4),
        'powerpc': system_case(architecture=3, level=604),
        'unknown': system_case(architecture=0xFFFF),
        'other-level': system_case(level=15, revision=0xABCD, cmov=1),
        'many-descriptors': system_case(present=1, max_leaf=2, signature=0x0F4A, vendor=b'CyrixInstead',
                                        cmov=1, mmx=1, processors=32,
                                        descriptors=bytes([1] + [0x0C] * 15)),
    }
    for name, data in seeds.items():
        write('system_description', name, data)


# --- frame_mix (the MLT module's mix of a frame) --------------------------

def bits_of_double(x):
    return struct.unpack('<Q', struct.pack('<d', x))[0]


def frame_mix_case(index, progress, smoothing=50, colour=0xFF808080, yuv=True, colourspace=601,
                   full=False, width=8, height=2, bands=1, alias=0, planes=0, content=b''):
    f = Input()
    f.bool(-1 <= index <= 8)
    f.range(-1, 8, index) if -1 <= index <= 8 else f.i32(index)
    plain = progress == progress and -0.5 <= progress <= 1.5
    f.bool(plain)
    f.double_in(-0.5, 1.5, progress) if plain else f.u64(bits_of_double(progress))
    f.bool(-5 <= smoothing <= 105)
    f.range(-5, 105, smoothing) if -5 <= smoothing <= 105 else f.i32(smoothing)
    f.u32(colour)
    f.bool(yuv)
    spaces = [601, 709, 240, 2020, 0]
    f.i32(colourspace)
    f.pick(6, spaces.index(colourspace) if colourspace in spaces else 5)
    f.bool(full)
    f.bool(width <= 12)
    f.range(0, 12, width) if width <= 12 else f.range(0, 4200, width)
    f.range(0, 9, height)
    f.bool(-2 <= bands <= 70)
    f.range(-2, 70, bands) if -2 <= bands <= 70 else f.i32(bands)
    f.range(0, 2, alias)
    f.range(0, 3, planes)
    f.data(content)
    return f.bytes()


def frame_mix_seeds():
    seeds = {}
    for index in range(1, 7):
        seeds['midpoint-%d' % index] = frame_mix_case(index, 0.5)
        seeds['quarter-rgba-%d' % index] = frame_mix_case(index, 0.25, yuv=False, width=5, height=3)
    seeds['black-peak-601'] = frame_mix_case(2, 0.5, width=12, height=2)
    seeds['white-peak-709'] = frame_mix_case(3, 0.5, colourspace=709, bands=3)
    seeds['red-peak-full'] = frame_mix_case(4, 0.5, colour=0xFFFF0000, full=True, colourspace=709)
    seeds['blue-peak-2020'] = frame_mix_case(4, 0.5, colour=0xFF0000FF, colourspace=2020)
    seeds['odd-width-yuv-asked'] = frame_mix_case(1, 0.3, width=7, height=3, bands=2)
    seeds['long-line-in-place'] = frame_mix_case(4, 0.4, yuv=False, width=4100, height=1, bands=3,
                                                 alias=1, colour=0xFF2040C0)
    seeds['long-run-yuv-in-place-b'] = frame_mix_case(2, 0.7, width=4100, height=2, bands=5, alias=2)
    seeds['alpha-planes'] = frame_mix_case(3, 0.3, planes=3, bands=4, width=6, height=5)
    seeds['alpha-plane-first'] = frame_mix_case(1, 0.6, planes=1, width=4, height=3)
    seeds['more-bands-than-lines'] = frame_mix_case(5, 0.5, yuv=False, width=3, height=2, bands=9)
    seeds['many-bands'] = frame_mix_case(1, 0.5, bands=2**31 - 1)
    seeds['no-bands'] = frame_mix_case(1, 0.5, bands=-2**31)
    seeds['nan-progress'] = frame_mix_case(2, float('nan'))
    seeds['infinite-progress'] = frame_mix_case(4, float('inf'), colour=0xFF00FF00)
    seeds['hostile-smoothing'] = frame_mix_case(3, 0.5, smoothing=-2**31)
    seeds['outside-index'] = frame_mix_case(9, 0.5)
    seeds['empty-frame'] = frame_mix_case(1, 0.5, width=0, height=0)
    seeds['unknown-colourspace'] = frame_mix_case(4, 0.5, colourspace=12345, colour=0xFF123456)
    seeds['patterned'] = frame_mix_case(1, 0.45, width=10, height=4, content=bytes(range(0, 256, 7)))
    for name, data in seeds.items():
        write('frame_mix', name, data)


# --- frei0r (the frei0r plug-ins, opened with dlopen) ----------------------

FREI0R = ['zerivodur', 'black_zerivodur', 'white_zerivodur', 'color_zerivodur',
          'difference_zerivodur', 'maximum_zerivodur']


def side(f, v, small):
    if v <= small:
        f.range(0, 2, 0)
        f.range(0, small, v)
    elif v <= 4200:
        f.range(0, 2, 1)
        f.range(0, 4200, v)
    else:
        f.range(0, 2, 2)
        f.u32(v)


def float_bits(x):
    return struct.unpack('<I', struct.pack('<f', x))[0]


def frei0r_case(plugin, width=4, height=2, settings=(), time=0.0, alias=0, content=b''):
    """settings: (index, value): a double, or three floats for a colour."""
    f = Input()
    f.range(0, 5, FREI0R.index(plugin))
    side(f, width, 9)
    side(f, height, 4)
    f.range(0, 8, len(settings))
    for index, value in settings:
        f.bool(-1 <= index <= 3)
        f.range(-1, 3, index) if -1 <= index <= 3 else f.i32(index)
        if isinstance(value, tuple):
            for x in value:
                f.u32(float_bits(x))
        else:
            f.u64(bits_of_double(value))
    f.u64(bits_of_double(time))
    f.range(0, 2, alias)
    f.data(content)
    return f.bytes()


def frei0r_seeds():
    nan, inf = float('nan'), float('inf')
    seeds = {}
    for plugin in FREI0R:
        seeds['%s-midpoint' % plugin] = frei0r_case(plugin, settings=[(0, 0.5)])
        seeds['%s-odd-%s' % (plugin, 'in-place')] = frei0r_case(plugin, 9, 3, [(0, 0.3), (1, 0.2)],
                                                                alias=1)
    seeds['one-pixel'] = frei0r_case('zerivodur', 1, 1, [(0, 0.5)])
    seeds['no-width'] = frei0r_case('black_zerivodur', 0, 3)
    seeds['no-height'] = frei0r_case('color_zerivodur', 5, 0)
    seeds['huge'] = frei0r_case('white_zerivodur', 4000000000, 4000000000, [(0, 0.5)])
    seeds['long-line'] = frei0r_case('color_zerivodur', 4100, 1, [(0, 0.4), (2, (0.1, 0.6, 0.9))],
                                     alias=2)
    seeds['nan-progress'] = frei0r_case('black_zerivodur', settings=[(0, nan)])
    seeds['infinite-progress'] = frei0r_case('zerivodur', settings=[(0, inf)])
    seeds['negative-infinite-smoothing'] = frei0r_case('white_zerivodur',
                                                       settings=[(0, 0.5), (1, -inf)])
    seeds['nan-smoothing'] = frei0r_case('difference_zerivodur', settings=[(0, 0.5), (1, nan)])
    seeds['colour-nan-inf'] = frei0r_case('color_zerivodur',
                                          settings=[(0, 0.5), (2, (nan, inf, -inf))])
    seeds['colour-outside'] = frei0r_case('color_zerivodur', settings=[(0, 0.5), (2, (-1.0, 2.0, 0.5))])
    seeds['indices-outside'] = frei0r_case('maximum_zerivodur',
                                           settings=[(-1, 0.5), (2, 0.5), (3, 0.5), (99, 0.5)])
    seeds['colour-index-of-no-colour'] = frei0r_case('zerivodur', settings=[(2, 0.5)])
    seeds['nan-time'] = frei0r_case('zerivodur', settings=[(0, 0.5)], time=nan)
    seeds['patterned'] = frei0r_case('color_zerivodur', 6, 3, [(0, 0.45)], content=bytes(range(0, 256, 5)))
    for name, data in seeds.items():
        write('frei0r', name, data)


if __name__ == '__main__':
    kernel_seeds()
    param_block_seeds()
    transition_seeds()
    tga_seeds()
    system_seeds()
    frame_mix_seeds()
    frei0r_seeds()
