%251
(BRESKAL-Beispiel ohne Befunde: derselbe Ring vom Radius 100 um die Tischmitte)
(Start bei Radius 150 und Winkel 0, Leerfahrt nach innen, 12 Drehungen zu 30 Grad)
RADIUS=150
WINKEL=0
BEGINN
N10 LEER X-50.00 (leerfahrt nach innen)
N20 TRENN M750 C30.00 A75.00 (saege an)
N30 PKT=0 C30.00 (marke)
N40 C30.00 PL=103.53 (laenge stimmt)
N50 C30.00
N60 C30.00 PR=100 (radius stimmt)
N70 C30.00 PW=150 (winkel stimmt)
N80 C30.00 PW=-180 (-180 ist 180)
N90 C30.00
N100 C30.00
N110 C30.00
N120 C30.00
N130 C30.00 PL=569.40 (ring geschlossen)
N140 X20.00 A105.00 (achse a stimmt)
N150 LEER M17 X40.00 (leerfahrt nach aussen)
