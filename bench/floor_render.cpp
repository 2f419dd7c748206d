// The floor for telban --render: its whole job for an XY program done the cheapest plain way,
// to measure telban against. Two passes over the program (fgets, strstr, strtod): the first
// finds the extents, the second cuts lines and arcs into the same chords (the length / 5 mm
// + 1 rule) and draws each with a Bresenham loop into a 640 x 480 byte picture; then the
// picture goes out as a palette PNG through libpng. No text rows, no checks.
//   floor_render OUT.png PROGRAM
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 480;
constexpr double STEP = 5;

// State carried from the measuring pass to the drawing pass. The extents start at 0, so they
// always include the origin, where the pen starts. The scale, left and bottom count only while
// drawing is set; the picture belongs to main.
struct Pass {
  double penX = 0, penY = 0;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  double scale = 1, left = 0, bottom = 0;
  bool drawing = false;
  unsigned char* picture = nullptr;
};

// The number behind the first occurrence of the word, or the old value when the word is absent.
// Only one character is skipped, so the word must be a single letter: "X" in "G1 X12.5 Y3" gives
// 12.5.
double NumberAfter(const char* line, const char* word, double old) {
  const char* at = std::strstr(line, word);
  return at == nullptr ? old : std::strtod(at + 1, nullptr);
}

void Plot(Pass& pass, int x, int y) {
  // Points outside the picture are dropped here, so the callers need no clipping. The 2 is the
  // palette entry that WritePng makes green.
  if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT) pass.picture[y * WIDTH + x] = 2;
}

// dy is kept negative, so one error term serves both axes and all directions. From (0,0) to (2,1)
// the error starts at 1, both tests hold and the step goes diagonally to (1,1), then only x moves
// on to (2,1). Equal ends plot one point.
void Bresenham(Pass& pass, int x0, int y0, int x1, int y1) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    Plot(pass, x0, y0);
    if (x0 == x1 && y0 == y1) return;
    // Taken once before both tests, since the first one changes the error.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y0 += sy;
    }
  }
}

void Chord(Pass& pass, double x, double y) {
  if (pass.drawing) {
    // y is turned over because picture rows count downwards.
    Bresenham(pass, static_cast<int>(std::lround((pass.penX - pass.left) * pass.scale)),
              HEIGHT - static_cast<int>(std::lround((pass.penY - pass.bottom) * pass.scale)),
              static_cast<int>(std::lround((x - pass.left) * pass.scale)),
              HEIGHT - static_cast<int>(std::lround((y - pass.bottom) * pass.scale)));
  } else {
    // Measures the chord ends, not the true arc, so the extents fit exactly what the second pass
    // draws.
    pass.minX = std::fmin(pass.minX, x);
    pass.maxX = std::fmax(pass.maxX, x);
    pass.minY = std::fmin(pass.minY, y);
    pass.maxY = std::fmax(pass.maxY, y);
  }
  // The pen moves in both passes, as the next block starts from it.
  pass.penX = x;
  pass.penY = y;
}

void RunPass(Pass& pass, const char* name) {
  FILE* file = std::fopen(name, "r");
  if (file == nullptr) {
    std::perror(name);
    std::exit(2);
  }
  pass.penX = pass.penY = 0;
  double x = 0, y = 0, i = 0, j = 0;
  char line[4096];
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const bool arc = std::strstr(line, "G2") != nullptr || std::strstr(line, "G3") != nullptr;
    if (!arc && std::strstr(line, "G1") == nullptr) continue;
    x = NumberAfter(line, "X", x);
    y = NumberAfter(line, "Y", y);
    // Copied because Chord moves the pen while the block is still being cut.
    const double startX = pass.penX, startY = pass.penY;
    if (!arc) {
      // The + 1 gives at least one chord, even for a move of length 0, and keeps each below 5 mm:
      // 37.25 mm gives floor(8.45) = 8 chords of about 4.66 mm.
      const double n = std::floor(std::hypot(x, y) / STEP + 1);
      for (double k = 1; k <= n; ++k) Chord(pass, startX + x * k / n, startY + y * k / n);
      continue;
    }
    i = NumberAfter(line, "I", i);
    j = NumberAfter(line, "J", j);
    const double radius = std::hypot(i, j);
    const double start = std::atan2(-j, -i);
    double sweep = std::atan2(y - j, x - i) - start;
    const bool clockwise = std::strstr(line, "G2") != nullptr;
    // The difference of two atan2 angles may run the wrong way round; a full turn puts it right.
    // X0 Y50 I0 J25 gives +pi, which G3 keeps and G2 turns into -pi.
    if (clockwise && sweep > 0) sweep -= 2 * M_PI;
    if (!clockwise && sweep < 0) sweep += 2 * M_PI;
    // The sweep is negative for G2, so its absolute value gives the arc length: half a circle of
    // radius 25 is 78.5 mm, cut into 16 chords.
    const double n = std::floor(std::fabs(sweep) * radius / STEP + 1);
    const double centreX = startX + i, centreY = startY + j;
    for (double k = 1; k <= n; ++k) {
      const double angle = start + sweep * k / n;
      Chord(pass, centreX + radius * std::cos(angle), centreY + radius * std::sin(angle));
    }
  }
  std::fclose(file);
}

void WritePng(const unsigned char* picture, const char* name) {
  FILE* file = std::fopen(name, "wb");
  if (file == nullptr) {
    std::perror(name);
    std::exit(2);
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, WIDTH, HEIGHT, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16] = {};
  // The other entries stay black, including 0, the background.
  palette[2].green = 0xAA;
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  for (int row = 0; row < HEIGHT; ++row) {
    png_write_row(png, const_cast<unsigned char*>(picture + row * WIDTH));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: floor_render OUT.png PROGRAM\n");
    return 2;
  }
  // Static storage starts zeroed, which is the background colour, and keeps the 307 200 bytes off
  // the stack.
  static unsigned char picture[WIDTH * HEIGHT];
  Pass pass;
  pass.picture = picture;
  RunPass(pass, argv[2]);
  // The larger extent sets one scale for both axes, so circles stay round; the tiny addend
  // prevents a division by zero when nothing moves.
  const double width = std::fmax(pass.maxX - pass.minX, pass.maxY - pass.minY) + 1e-9;
  pass.scale = (HEIGHT - 1) / width;
  pass.left = pass.minX;
  pass.bottom = pass.minY;
  // Set only after the scale and the corner, which Chord needs from here on.
  pass.drawing = true;
  RunPass(pass, argv[2]);
  WritePng(picture, argv[1]);
  return 0;
}
