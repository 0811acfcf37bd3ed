;; The host's hatch pattern catalogue.
;;
;; Each pattern: a header "*NAME, description", then one line per family of parallel lines:
;;   angle, x-origin, y-origin, delta-x, delta-y [, dash, gap, ...]
;; in degrees and drawing units (at pattern scale 1); a positive dash is drawn, a negative one is a
;; gap, zero is a dot.
;;
*SOLID, Solid fill
45, 0,0, 0,.125
*LINE, Parallel horizontal lines
0, 0,0, 0,.125
*ANSI31, Diagonal lines: iron, brick, stone masonry
45, 0,0, 0,.125
*ANSI32, Paired diagonal lines: steel
45, 0,0, 0,.375
45, .1875,0, 0,.375
*ANSI33, Diagonal lines and dashes: bronze, brass, copper
45, 0,0, 0,.25
45, .1767767,0, 0,.25, .125,-.0625
*ANSI34, Grouped diagonal lines: plastic, rubber
45, 0,0, 0,.75
45, .1767767,0, 0,.75
45, .3535534,0, 0,.75
45, .5303301,0, 0,.75
*ANSI35, Diagonal lines and dots: fire brick, refractory
45, 0,0, 0,.25
45, .1767767,0, 0,.25, .3125,-.0625,0,-.0625
*ANSI36, Diagonal dash-dot lines: marble, slate, glass
45, 0,0, .2083333,.125, .3125,-.0625,0,-.0625
*ANSI37, Diagonal cross-hatch: lead, zinc, magnesium
45, 0,0, 0,.125
135, 0,0, 0,.125
*ANSI38, Diagonal cross-hatch with dashes: aluminium
45, 0,0, 0,.125
135, 0,0, .25,.125, .3125,-.1875
*NET, Square grid
0, 0,0, 0,.125
90, 0,0, 0,.125
*NET3, Three-way grid
0, 0,0, 0,.125
60, 0,0, 0,.125
120, 0,0, 0,.125
*SQUARE, Small dashed squares
0, 0,0, 0,.125, .125,-.125
90, 0,0, 0,.125, .125,-.125
*CROSS, Small crosses
0, 0,0, .25,.25, .125,-.375
90, .0625,-.0625, .25,.25, .125,-.375
*DASH, Staggered dashes
0, 0,0, .125,.125, .125,-.125
*DOTS, Rows of dots
0, 0,0, .03125,.0625, 0,-.0625
*ZIGZAG, Zig-zag steps
0, 0,0, .125,.125, .125,-.125
90, .125,0, .125,.125, .125,-.125
*BRICK, Running-bond brick
0, 0,0, 0,.25
90, 0,0, .25,.25, .25,-.25
90, .25,0, .25,.25, -.25,.25
*HEX, Hexagons
0, 0,0, 0,.2165064, .125,-.25
120, 0,0, 0,.2165064, .125,-.25
60, .125,0, 0,.2165064, .125,-.25
*GRAVEL, Gravel and pebbles
228.0128, .18,.8, 2.2361,-.2236, .0922,-1.4839
184.9697, .1,.71, -3.1623,.0995, .1204,-3.0919
132.5104, .08,.61, -2.2361,.1491, .1196,-1.7687
267.2737, .16,.53, 3.1623,.0999, .1204,-3.0919
292.8337, .16,.4, 3.1623,.0999, .1204,-3.0919
*GRASS, Grass tufts
90, 0,0, .7071068,.7071068, .1875,-1.2267
45, 0,0, 0,1, .1875,-.8125
135, 0,0, 0,1, .1875,-.8125
*EARTH, Earth and soil
0, 0,0, .25,.25, .25,-.25
0, 0,.09375, .25,.25, .25,-.25
0, 0,.1875, .25,.25, .25,-.25
90, .03125,.21875, .25,.25, .25,-.25
90, .125,.21875, .25,.25, .25,-.25
90, .21875,.21875, .25,.25, .25,-.25
*HONEY, Honeycomb
0, 0,0, .1875,.1082532, .125,-.25
120, 0,0, .1875,.1082532, .125,-.25
60, 0,0, .1875,.1082532, -.25,.125
*AR-CONC, Concrete
50, 0,0, .1040,.2217, .075,-.525
355, 0,0, -.0499,.2582, .06,-.6
100.4514, .0591,-.0105, .2164,.2396, .0610,-.5495
*ESCHER, Interlocking triangles
60, 0,0, -.6,1.0392305, 1.1,-.1
180, 0,0, -.6,1.0392305, 1.1,-.1
300, 0,0, .6,1.0392305, 1.1,-.1
