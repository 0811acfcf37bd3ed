;; The host's hatch pattern catalogue for metric drawings: the patterns of acad.pat in millimetres
;; (every length 25.4 times the one there; angles as they are).
;;
;; Each pattern: a header "*NAME, description", then one line per family of parallel lines:
;;   angle, x-origin, y-origin, delta-x, delta-y [, dash, gap, ...]
;; in degrees and drawing units (at pattern scale 1); a positive dash is drawn, a negative one is a
;; gap, zero is a dot.
;;
*SOLID, Solid fill
45, 0,0, 0,3.175
*LINE, Parallel horizontal lines
0, 0,0, 0,3.175
*ANSI31, Diagonal lines: iron, brick, stone masonry
45, 0,0, 0,3.175
*ANSI32, Paired diagonal lines: steel
45, 0,0, 0,9.525
45, 4.7625,0, 0,9.525
*ANSI33, Diagonal lines and dashes: bronze, brass, copper
45, 0,0, 0,6.35
45, 4.49012818,0, 0,6.35, 3.175,-1.5875
*ANSI34, Grouped diagonal lines: plastic, rubber
45, 0,0, 0,19.05
45, 4.49012818,0, 0,19.05
45, 8.98025636,0, 0,19.05
45, 13.47038454,0, 0,19.05
*ANSI35, Diagonal lines and dots: fire brick, refractory
45, 0,0, 0,6.35
45, 4.49012818,0, 0,6.35, 7.9375,-1.5875,0,-1.5875
*ANSI36, Diagonal dash-dot lines: marble, slate, glass
45, 0,0, 5.29166582,3.175, 7.9375,-1.5875,0,-1.5875
*ANSI37, Diagonal cross-hatch: lead, zinc, magnesium
45, 0,0, 0,3.175
135, 0,0, 0,3.175
*ANSI38, Diagonal cross-hatch with dashes: aluminium
45, 0,0, 0,3.175
135, 0,0, 6.35,3.175, 7.9375,-4.7625
*NET, Square grid
0, 0,0, 0,3.175
90, 0,0, 0,3.175
*NET3, Three-way grid
0, 0,0, 0,3.175
60, 0,0, 0,3.175
120, 0,0, 0,3.175
*SQUARE, Small dashed squares
0, 0,0, 0,3.175, 3.175,-3.175
90, 0,0, 0,3.175, 3.175,-3.175
*CROSS, Small crosses
0, 0,0, 6.35,6.35, 3.175,-9.525
90, 1.5875,-1.5875, 6.35,6.35, 3.175,-9.525
*DASH, Staggered dashes
0, 0,0, 3.175,3.175, 3.175,-3.175
*DOTS, Rows of dots
0, 0,0, 0.79375,1.5875, 0,-1.5875
*ZIGZAG, Zig-zag steps
0, 0,0, 3.175,3.175, 3.175,-3.175
90, 3.175,0, 3.175,3.175, 3.175,-3.175
*BRICK, Running-bond brick
0, 0,0, 0,6.35
90, 0,0, 6.35,6.35, 6.35,-6.35
90, 6.35,0, 6.35,6.35, -6.35,6.35
*HEX, Hexagons
0, 0,0, 0,5.49926256, 3.175,-6.35
120, 0,0, 0,5.49926256, 3.175,-6.35
60, 3.175,0, 0,5.49926256, 3.175,-6.35
*GRAVEL, Gravel and pebbles
228.0128, 4.572,20.32, 56.79694,-5.67944, 2.34188,-37.69106
184.9697, 2.54,18.034, -80.32242,2.5273, 3.05816,-78.53426
132.5104, 2.032,15.494, -56.79694,3.78714, 3.03784,-44.92498
267.2737, 4.064,13.462, 80.32242,2.53746, 3.05816,-78.53426
292.8337, 4.064,10.16, 80.32242,2.53746, 3.05816,-78.53426
*GRASS, Grass tufts
90, 0,0, 17.96051272,17.96051272, 4.7625,-31.15818
45, 0,0, 0,25.4, 4.7625,-20.6375
135, 0,0, 0,25.4, 4.7625,-20.6375
*EARTH, Earth and soil
0, 0,0, 6.35,6.35, 6.35,-6.35
0, 0,2.38125, 6.35,6.35, 6.35,-6.35
0, 0,4.7625, 6.35,6.35, 6.35,-6.35
90, 0.79375,5.55625, 6.35,6.35, 6.35,-6.35
90, 3.175,5.55625, 6.35,6.35, 6.35,-6.35
90, 5.55625,5.55625, 6.35,6.35, 6.35,-6.35
*HONEY, Honeycomb
0, 0,0, 4.7625,2.74963128, 3.175,-6.35
120, 0,0, 4.7625,2.74963128, 3.175,-6.35
60, 0,0, 4.7625,2.74963128, -6.35,3.175
*AR-CONC, Concrete
50, 0,0, 2.6416,5.63118, 1.905,-13.335
355, 0,0, -1.26746,6.55828, 1.524,-15.24
100.4514, 1.50114,-0.2667, 5.49656,6.08584, 1.5494,-13.9573
*ESCHER, Interlocking triangles
60, 0,0, -15.24,26.3964547, 27.94,-2.54
180, 0,0, -15.24,26.3964547, 27.94,-2.54
300, 0,0, 15.24,26.3964547, 27.94,-2.54
