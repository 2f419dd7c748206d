# Writes an XY program of `blocks` moves as pravix writes them: 60 % straight moves, 40 % arcs
# (quarter and half circles, both senses), each 10 to 40 mm long so that telban cuts it into
# several 5 mm chords, with an A word now and then. The moves turn back towards the origin,
# so the drawing stays the same size however long the program is.
#   awk -v blocks=100000 -f generate_xy_program.awk > 100000.CNC
# Another seed (-v seed=N, 471 by default) gives another program of the same kind.
function coordinate(value) { return sprintf("%.2f", value) }
BEGIN {
  srand(seed == "" ? 471 : seed)
  printf "%%471\r\nN5 (Postprozessor Version 3.4)\r\nN7 R42<>0 M17\r\n"
  x = 0
  y = 0
  for (i = 0; i < blocks; ++i) {
    n = 10 + 5 * i
    len = 10 + 30 * rand()
    heading = 6.2831853 * rand()
    # Away from the origin the moves head back to it.
    if (x * x + y * y > 150 * 150) heading = atan2(-y, -x) + rand() - 0.5
    if (i % 5 < 3) {
      dx = len * cos(heading)
      dy = len * sin(heading)
      line = "N" n " G1 X" coordinate(dx) " Y" coordinate(dy)
      if (i % 7 == 0) line = line " A" coordinate(90 * rand())
    } else {
      # The centre at radius r from the start; a half circle ends opposite it, a quarter
      # circle a quarter turn on.
      r = len / 3
      ci = r * cos(heading)
      cj = r * sin(heading)
      clockwise = rand() < 0.5
      if (i % 2 == 0) {
        dx = 2 * ci
        dy = 2 * cj
      } else if (clockwise) {
        dx = ci - cj
        dy = cj + ci
      } else {
        dx = ci + cj
        dy = cj - ci
      }
      line = "N" n " G" (clockwise ? 2 : 3) " X" coordinate(dx) " Y" coordinate(dy) \
             " I" coordinate(ci) " J" coordinate(cj) " A" coordinate(clockwise ? -90 : 90)
    }
    x += dx
    y += dy
    printf "%s\r\n", line
  }
  printf "N%d M30\r\n", 15 + 5 * blocks
}
