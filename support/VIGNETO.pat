;; Vineyard: rows of vines with their poles across the rows.
*VIGNETO, Vigneto - filari con pali
0, 0,0, 0,3, 2.5,-0.5
90, 2.75,-0.25, 0,-3, 0.5,-2.5
