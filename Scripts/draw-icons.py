#!/usr/bin/env python3
"""Draws the plug-in's icons into Resources/ as 40 x 40 RGBA PNG files.

Each glyph is a set of filled shapes tested per sample; four by four samples per pixel give
smooth edges. Run from anywhere: python3 Scripts/draw-icons.py
"""
import math
import os
import struct
import zlib

SIZE = 40
SAMPLES = 4


def write_png(path, pixels):
	raw = b"".join(b"\x00" + bytes(row) for row in pixels)

	def chunk(kind, data):
		body = kind + data
		return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

	header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
	with open(path, "wb") as out:
		out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render(layers):
	"""layers: list of (colour (r, g, b), inside(x, y) -> bool), later layers on top."""
	pixels = []
	for py in range(SIZE):
		row = []
		for px in range(SIZE):
			acc = [0.0, 0.0, 0.0, 0.0]
			for sy in range(SAMPLES):
				for sx in range(SAMPLES):
					x = px + (sx + 0.5) / SAMPLES
					y = py + (sy + 0.5) / SAMPLES
					colour = None
					for layer_colour, inside in layers:
						if inside(x, y):
							colour = layer_colour
					if colour is not None:
						acc[0] += colour[0]
						acc[1] += colour[1]
						acc[2] += colour[2]
						acc[3] += 1.0
			count = SAMPLES * SAMPLES
			alpha = acc[3] / count
			if acc[3] > 0:
				row += [round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha * 255)]
			else:
				row += [0, 0, 0, 0]
		pixels.append(row)
	return pixels


def rounded_rect(x0, y0, x1, y1, radius):
	def inside(x, y):
		if not (x0 <= x <= x1 and y0 <= y <= y1):
			return False
		cx = min(max(x, x0 + radius), x1 - radius)
		cy = min(max(y, y0 + radius), y1 - radius)
		return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
	return inside


def circle(cx, cy, r):
	return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
	def inside(x, y):
		result = False
		j = len(points) - 1
		for i in range(len(points)):
			xi, yi = points[i]
			xj, yj = points[j]
			if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
				result = not result
			j = i
		return result
	return inside


def thick_line(ax, ay, bx, by, width):
	def inside(x, y):
		dx, dy = bx - ax, by - ay
		t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
		return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) <= width / 2
	return inside


WHITE = (255, 255, 255)
TEAL = (22, 140, 150)
GREY = (200, 204, 210)


def weave_icon():
	"""The window icon: a woven W on a teal tile."""
	layers = [(TEAL, rounded_rect(1, 1, 39, 39, 7))]
	for a, b in (((8, 10), (14, 31)), ((14, 31), (20, 16)), ((20, 16), (26, 31)), ((26, 31), (32, 10))):
		layers.append((WHITE, thick_line(a[0], a[1], b[0], b[1], 4.5)))
	return layers


def garment_icon():
	shirt = [(13, 5), (17, 7), (23, 7), (27, 5), (36, 11), (32, 18), (29, 16), (29, 35), (11, 35), (11, 16), (8, 18), (4, 11)]
	return [(GREY, polygon(shirt)), ((40, 44, 50), thick_line(17, 7, 20, 11, 1.5)), ((40, 44, 50), thick_line(23, 7, 20, 11, 1.5))]


def avatar_icon():
	body = [(12, 36), (13, 22), (16, 18), (24, 18), (27, 22), (28, 36)]
	return [(GREY, circle(20, 10, 6)), (GREY, polygon(body))]


def scene_icon():
	top = [(20, 5), (34, 12), (20, 19), (6, 12)]
	left = [(6, 12), (20, 19), (20, 35), (6, 28)]
	right = [(20, 19), (34, 12), (34, 28), (20, 35)]
	return [((230, 232, 236), polygon(top)), ((170, 175, 182), polygon(left)), ((130, 135, 142), polygon(right))]


def blank_icon():
	return [((0, 0, 0), rounded_rect(4, 4, 36, 36, 3))]


ICONS = {
	"Icon40": weave_icon,
	"WeftaTree_Garment_Icon_None_40": garment_icon,
	"WeftaTree_Avatar_Icon_None_40": avatar_icon,
	"WeftaTree_SceneAndProps_Icon_None_40": scene_icon,
	"Blank_Icon40": blank_icon,
}


def main():
	folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")
	os.makedirs(folder, exist_ok=True)
	for name, draw in ICONS.items():
		write_png(os.path.join(folder, name + ".png"), render(draw()))


if __name__ == "__main__":
	main()
