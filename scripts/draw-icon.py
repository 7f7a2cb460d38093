#!/usr/bin/env python3
"""Draws the game's icon: the highway at night from the saddle, lane lines
running to a low moon, the handlebar across the bottom. Writes a PNG of the
given size (default 256) with nothing but the standard library.

    scripts/draw-icon.py assets/icons/lanesplit.png 256
"""
import math
import struct
import sys
import zlib

SS = 4  # samples per pixel along each axis


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    return tuple(lerp(x, y, t) for x, y in zip(c0, c1))


def over(dst, src, alpha):
    """src over dst, both RGB in 0..1, dst alpha kept in dst[3]."""
    r, g, b, a = dst
    out_a = alpha + a * (1 - alpha)
    if out_a <= 0:
        return (0, 0, 0, 0)
    k = alpha / out_a
    return (lerp(r, src[0], k), lerp(g, src[1], k), lerp(b, src[2], k), out_a)


def rounded_square(x, y, r):
    # x, y in 0..1; inside a square with corners of radius r
    dx = max(r - x, 0, x - (1 - r))
    dy = max(r - y, 0, y - (1 - r))
    return dx * dx + dy * dy <= r * r


def sample(x, y):
    """Colour (r, g, b, a) of the icon at x, y in 0..1, y down."""
    if not rounded_square(x, y, 0.18):
        return (0, 0, 0, 0)
    horizon = 0.46
    # night sky fading to a warm band at the horizon
    sky_top = (0.05, 0.07, 0.18)
    sky_low = (0.30, 0.20, 0.35)
    c = mix(sky_top, sky_low, min(y / horizon, 1.0))
    px = (c[0], c[1], c[2], 1.0)
    # the moon, low over the road's end
    mx, my, mr = 0.5, horizon - 0.09, 0.085
    d = math.hypot(x - mx, y - my)
    if d < mr * 2.2:
        glow = max(0.0, 1 - d / (mr * 2.2)) ** 2 * 0.5
        px = over(px, (1.0, 0.85, 0.55), glow)
    if d < mr:
        px = over(px, (1.0, 0.93, 0.72), 1.0)
    if y >= horizon:
        # verges
        px = over(px, (0.07, 0.12, 0.10), 1.0)
        t = (y - horizon) / (1 - horizon)  # 0 at the horizon, 1 at the bottom
        half = lerp(0.015, 0.62, t)
        if abs(x - 0.5) < half:
            px = over(px, (0.20, 0.21, 0.25), 1.0)
            u = (x - 0.5) / half  # -1 .. 1 across the road
            # the edge lines and two dashed lane lines
            width = 0.045
            for line in (-0.92, -0.33, 0.33, 0.92):
                if abs(u - line) < width:
                    dashed = abs(line) < 0.5
                    # dashes get longer towards the rider: repeat in 1/depth
                    depth = 1.0 / max(t, 1e-3)
                    if not dashed or (depth * 0.9) % 2.0 < 1.0:
                        px = over(px, (0.95, 0.95, 0.90), 1.0)
            # the headlight's pool on the road
            pool = math.hypot((x - 0.5) / 0.36, (y - 0.78) / 0.16)
            if pool < 1:
                px = over(px, (1.0, 0.90, 0.60), (1 - pool) ** 1.5 * 0.45)
    # the handlebar across the bottom, with grips
    bar_y = 0.86 + 0.10 * (x - 0.5) ** 2
    if abs(y - bar_y) < 0.028 and 0.08 < x < 0.92:
        px = over(px, (0.62, 0.63, 0.68), 1.0)
    for gx in (0.14, 0.86):
        if abs(x - gx) < 0.075 and abs(y - (0.86 + 0.10 * (gx - 0.5) ** 2)) < 0.05:
            px = over(px, (0.95, 0.42, 0.10), 1.0)
    # the speedometer's rim in the middle of the bar
    d = math.hypot(x - 0.5, y - 0.90)
    if d < 0.085:
        px = over(px, (0.08, 0.08, 0.10), 1.0)
        if d > 0.062:
            px = over(px, (0.95, 0.42, 0.10), 1.0)
        ang = math.atan2(y - 0.90, x - 0.5)
        needle = -math.pi * 0.25
        if d < 0.06 and abs(ang - needle) < 0.12:
            px = over(px, (1.0, 1.0, 1.0), 1.0)
    return px


def draw(size):
    rows = []
    for j in range(size):
        row = bytearray([0])  # filter: none
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(SS):
                for si in range(SS):
                    r, g, b, a = sample((i + (si + 0.5) / SS) / size, (j + (sj + 0.5) / SS) / size)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SS * SS
            a = acc[3] / n
            rgb = [acc[k] / acc[3] if acc[3] > 0 else 0.0 for k in range(3)]
            row += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (*rgb, a))
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "lanesplit.png"
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 256
    with open(out, "wb") as f:
        f.write(png(size, draw(size)))


if __name__ == "__main__":
    main()
