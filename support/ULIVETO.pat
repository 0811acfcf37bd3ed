;; Olive grove: single trees planted in quincunx, drawn as small crosses.
*ULIVETO, Uliveto - piante a quinconce
0, -0.2,0, 2,2, 0.4,-3.6
90, 0,-0.2, 2,2, 0.4,-3.6
