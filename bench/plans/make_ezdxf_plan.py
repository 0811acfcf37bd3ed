#!/usr/bin/python3
"""Writes a zoned plan through ezdxf, an independent DXF writer, as a planner's plan arrives from
another CAD or GIS program, for the plan benchmark (bench/run-plan-bench), or with --bare the lot
plan a zoning session starts from (bench/run-zoning-bench):

    make_ezdxf_plan.py LOTS FILE.dxf [options]

The content follows make_zoned_plan (bench/plans/MakeZonedPlan.cpp): lots in blocks of 4 by 6
with roads between the blocks; each lot a zone of a kind from the family's zone table: its
boundary (a closed light-weight polyline of six vertices), a main hatch carrying the zone's Xdata
and an extension dictionary whose Xrecord lists the zone's other entities, a pattern hatch, and a
centroid block reference with the zone's code, the lot's number and its area as attributes; each
other entity carries an Xrecord naming the main hatch. The writer's own habits stay: its release,
header, tables and objects, its handle order, layers left out of the LAYER table, pattern lines
from its own catalogue for the drawing's units.

Each option changes one trait, so that what a trait costs a reader can be measured alone:
    --release R2000|R2004|R2007|R2010|R2013|R2018   (default R2010, that is AC1024)
    --imperial            $MEASUREMENT 0 (imperial pattern lines) instead of 1 (metric)
    --define-layers       the layers the entities use are in the LAYER table
    --no-attributes       centroid references without attributes
    --no-xrecords         no link Xrecords (and so no extension dictionaries)
    --bare                the lots without zones: each lot's outline alone, a closed light-weight
                          polyline on the layer LOTTI, as a cadastral plan arrives to be zoned
    --points FILE         writes a point inside each lot to FILE, one "x,y" line per lot in the
                          lots' order (the points the zoning benchmark picks)
The plan is the same for the same number of lots and options.
"""
import argparse
import math
import random
import sys

import ezdxf

ZONE_APPLICATION = "Zavotrek"
ENTITIES_LIST = "Zavotrek_Entities"
OWNER_LIST = "Zavotrek_Owner"
CENTROID_BLOCK = "CENTROIDE"
LOT_LAYER = "LOTTI"
LOTS_ACROSS, LOTS_ALONG = 4, 6
LOT_WIDTH, LOT_DEPTH, ROAD_WIDTH = 20.0, 30.0, 12.0

# code, theme, hatches: (pattern, scale, angle, (red, green, blue)); the first hatch is the main one.
ZONE_KINDS = [
    ("A1", "Insediativo", [("ANSI37", 24.0, 0.0, (150, 40, 40))]),
    ("B1", "Insediativo", [("SOLID", 1.0, 0.0, (255, 190, 120)), ("ANSI31", 24.0, 45.0, (200, 80, 0))]),
    ("B2", "Insediativo", [("ANSI31", 32.0, 45.0, (200, 80, 0))]),
    ("B3", "Insediativo", [("ANSI31", 48.0, 45.0, (200, 80, 0)), ("DOTS", 32.0, 0.0, (200, 80, 0))]),
    ("C1", "Insediativo", [("NET", 16.0, 0.0, (230, 120, 60))]),
    ("D1", "Produttivo", [("ANSI37", 32.0, 45.0, (120, 60, 160))]),
    ("E1", "Agricolo", [("GRASS", 12.0, 0.0, (60, 140, 40))]),
    ("E4", "Agricolo", [("SOLID", 1.0, 0.0, (210, 240, 190)), ("DOTS", 24.0, 0.0, (60, 140, 40))]),
    ("F3", "Servizi", [("NET", 24.0, 45.0, (0, 110, 200))]),
]


def lot_outline(x, y, rnd):
    def moved(cx, cy, sx, sy):
        return (cx + sx * rnd.uniform(0.3, 1.5), cy + sy * rnd.uniform(0.3, 1.5))

    return [moved(x, y, 1, 1), moved(x + LOT_WIDTH, y, -1, 1), moved(x + LOT_WIDTH, y + LOT_DEPTH / 2, -1, 0),
            moved(x + LOT_WIDTH, y + LOT_DEPTH, -1, -1), moved(x, y + LOT_DEPTH, 1, -1),
            moved(x, y + LOT_DEPTH / 2, 1, 0)]


def area_of(outline):
    twice = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(outline, outline[1:] + outline[:1]))
    return abs(twice) / 2.0


def centre_of(outline):
    """The mean of the outline's vertices: inside the lot, whose outline is nearly a rectangle."""
    return (sum(p[0] for p in outline) / len(outline), sum(p[1] for p in outline) / len(outline))


class Plan:
    def __init__(self, options):
        self.options = options
        self.doc = ezdxf.new(options.release, setup=False)
        self.doc.header["$MEASUREMENT"] = 0 if options.imperial else 1
        self.doc.appids.new(ZONE_APPLICATION)
        self.space = self.doc.modelspace()
        if not options.bare:  # a bare plan takes the family's own block with its first zone
            self.make_centroid_block()
        self.lot_points = []

    def layer(self, name, rgb):
        if self.options.define_layers and name not in self.doc.layers:
            self.doc.layers.add(name, true_color=ezdxf.rgb2int(rgb))
        return name

    def make_centroid_block(self):
        block = self.doc.blocks.new(CENTROID_BLOCK)
        block.add_circle((0, 0), 0.8)
        for tag, prompt, dy in (("ZONA", "Zona", 0.0), ("NUMERO", "Numero del lotto", -1.2),
                                ("AREA", "Superficie", -2.4)):
            block.add_attdef(tag, (1.2, dy), dxfattribs={"height": 1.0, "prompt": prompt})

    def add_lots(self, count):
        per_block = LOTS_ACROSS * LOTS_ALONG
        blocks = (count + per_block - 1) // per_block
        per_row = max(1, math.ceil(math.sqrt(blocks)))
        block_width = LOTS_ACROSS * LOT_WIDTH + ROAD_WIDTH
        block_depth = LOTS_ALONG * LOT_DEPTH + ROAD_WIDTH
        rnd = random.Random(31)
        for lot in range(count):
            block, in_block = divmod(lot, per_block)
            block_x = (block % per_row) * block_width
            block_y = (block // per_row) * block_depth
            if in_block == 0:
                self.add_road_edges(block_x, block_y)
            x = block_x + ROAD_WIDTH / 2 + (in_block % LOTS_ACROSS) * LOT_WIDTH
            y = block_y + ROAD_WIDTH / 2 + (in_block // LOTS_ACROSS) * LOT_DEPTH
            kind = ZONE_KINDS[rnd.randrange(len(ZONE_KINDS))]
            outline = lot_outline(x, y, rnd)
            self.lot_points.append(centre_of(outline))
            if self.options.bare:
                self.space.add_lwpolyline(outline, close=True, dxfattribs={"layer": self.layer(LOT_LAYER, (0, 160, 0))})
            else:
                self.add_zone(kind, outline, lot + 1)
        self.add_road_centre_lines(blocks, per_row, block_width, block_depth)

    def add_zone(self, kind, outline, number):
        code, theme, hatches = kind
        prefix = "ZV_%s_" % code
        line_rgb = hatches[-1][3]
        boundary = self.space.add_lwpolyline(outline, close=True,
                                             dxfattribs={"layer": self.layer(prefix + "B", line_rgb),
                                                         "const_width": 0.25})
        members = [boundary]
        main = None
        for pattern, scale, angle, rgb in hatches:
            solid = pattern == "SOLID"
            hatch = self.space.add_hatch(dxfattribs={"layer": self.layer(prefix + ("S" if solid else "H"), line_rgb)})
            hatch.rgb = rgb
            if solid:
                hatch.set_solid_fill(color=7, rgb=rgb)
            else:
                hatch.set_pattern_fill(pattern, color=7, angle=angle, scale=scale)
            hatch.paths.add_polyline_path(outline, is_closed=True, flags=ezdxf.const.BOUNDARY_PATH_EXTERNAL)
            if main is None:
                main = hatch
            else:
                members.append(hatch)
        members.append(self.add_centroid(code, outline, number, prefix))
        main.set_xdata(ZONE_APPLICATION, [(1000, theme), (1000, code)])
        if not self.options.no_xrecords:
            self.link(main, ENTITIES_LIST, members)
            for member in members:
                self.link(member, OWNER_LIST, [main])

    @staticmethod
    def link(entity, name, targets):
        dictionary = entity.new_extension_dict()
        xrecord = dictionary.add_xrecord(name)
        xrecord.reset([(330, target.dxf.handle) for target in targets])

    def add_centroid(self, code, outline, number, prefix):
        cx, cy = centre_of(outline)
        reference = self.space.add_blockref(CENTROID_BLOCK, (cx, cy),
                                            dxfattribs={"layer": self.layer(prefix + "C", (0, 0, 0))})
        if not self.options.no_attributes:
            for tag, value, dy in (("ZONA", code, 0.0), ("NUMERO", str(number), -1.2),
                                   ("AREA", "%.2f" % area_of(outline), -2.4)):
                reference.add_attrib(tag, value, (cx + 1.2, cy + dy), dxfattribs={"height": 1.0})
        return reference

    def add_road_edges(self, block_x, block_y):
        inset = ROAD_WIDTH / 2
        x0, y0 = block_x + inset, block_y + inset
        x1, y1 = x0 + LOTS_ACROSS * LOT_WIDTH, y0 + LOTS_ALONG * LOT_DEPTH
        self.space.add_lwpolyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], close=True,
                                  dxfattribs={"layer": self.layer("ZV_STRADA_COM_B", (90, 90, 90))})

    def add_road_centre_lines(self, blocks, per_row, block_width, block_depth):
        rows = (blocks + per_row - 1) // per_row
        layer = self.layer("ZV_ASSE_STRADALE", (200, 0, 0))
        for column in range(per_row + 1):
            x = column * block_width
            self.space.add_line((x, 0), (x, rows * block_depth), dxfattribs={"layer": layer})
        for row in range(rows + 1):
            y = row * block_depth
            self.space.add_line((0, y), (per_row * block_width, y), dxfattribs={"layer": layer})


def main():
    parser = argparse.ArgumentParser(description="Writes a zoned plan through ezdxf.")
    parser.add_argument("lots", type=int)
    parser.add_argument("file")
    parser.add_argument("--release", default="R2010", choices=["R2000", "R2004", "R2007", "R2010", "R2013", "R2018"])
    parser.add_argument("--imperial", action="store_true")
    parser.add_argument("--define-layers", action="store_true")
    parser.add_argument("--no-attributes", action="store_true")
    parser.add_argument("--no-xrecords", action="store_true")
    parser.add_argument("--bare", action="store_true")
    parser.add_argument("--points")
    options = parser.parse_args()
    if options.lots <= 0:
        parser.error("LOTS must be a positive number")
    plan = Plan(options)
    plan.add_lots(options.lots)
    plan.doc.saveas(options.file)
    if options.points:
        with open(options.points, "w", encoding="ascii") as points:
            points.writelines("%.6f,%.6f\n" % point for point in plan.lot_points)
    return 0


if __name__ == "__main__":
    sys.exit(main())
