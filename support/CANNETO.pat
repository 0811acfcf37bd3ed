;; Reed bed: tufts of three stems on a base line, row after row.
*CANNETO, Canneto - vegetazione palustre
0, 0,0, 0,3, 1.6,-2.4
90, 0.4,0, 0,-4, 0.8,-2.2
90, 0.8,0, 0,-4, 1.1,-1.9
90, 1.2,0, 0,-4, 0.8,-2.2
