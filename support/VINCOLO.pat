;; Constrained area: a light diagonal grid of dashes over the zoning beneath.
*VINCOLO, Area soggetta a vincolo
45, 0,0, 0,4, 3,-1
135, 0,0, 0,4, 3,-1
