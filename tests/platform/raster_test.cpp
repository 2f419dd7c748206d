// The integer rasterizer: Bresenham lines with both ends drawn and the same pixels from either
// end, cut to the grid without changing a pixel of what shows, and midpoint circle outlines.
#include "platform/graphics/raster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/nearest_whole.h"

namespace {

using platform::PixelGrid;
using Point = std::pair<std::int64_t, std::int64_t>;
using Points = std::set<Point>;

// A grid of indices that owns its pixels.
struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
  Canvas(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), 0) {}
  PixelGrid Grid() { return PixelGrid{pixels.data(), width, height}; }
  // The set pixels, shifted by (dx, dy).
  Points Set(std::int64_t dx = 0, std::int64_t dy = 0) const {
    Points points;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (pixels[static_cast<std::size_t>(y * width + x)] != 0) points.insert({x + dx, y + dy});
      }
    }
    return points;
  }
};

Points LinePixels(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
  Canvas canvas(64, 64);
  platform::RasterLine(canvas.Grid(), x1, y1, x2, y2, 1);
  return canvas.Set();
}

// Textbook Bresenham with a running error term, over the whole line: step along the longer
// axis from the end with the smaller coordinate there, and move on the other axis when the
// ideal line has passed the midpoint (a tie stays). Only the pixels within the window
// [left, left + width) x [top, top + height) are kept.
Points ReferenceLine(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                     std::int64_t left, std::int64_t top, int width, int height) {
  const std::int64_t dx = std::llabs(x2 - x1);
  const std::int64_t dy = std::llabs(y2 - y1);
  const bool shallow = dx >= dy;
  if (shallow ? x1 > x2 : y1 > y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const std::int64_t du = shallow ? dx : dy;
  const std::int64_t dv = shallow ? dy : dx;
  const std::int64_t vStep = (shallow ? y2 >= y1 : x2 >= x1) ? 1 : -1;
  std::int64_t u = shallow ? x1 : y1;
  std::int64_t v = shallow ? y1 : x1;
  std::int64_t error = 2 * dv - du;
  Points points;
  for (std::int64_t i = 0; i <= du; ++i, ++u) {
    const std::int64_t x = shallow ? u : v;
    const std::int64_t y = shallow ? v : u;
    if (x >= left && x < left + width && y >= top && y < top + height) points.insert({x, y});
    if (error > 0) {
      v += vStep;
      error -= 2 * du;
    }
    error += 2 * dv;
  }
  return points;
}

struct LineCase {
  const char* what = "";
  std::int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Points pixels;
};

TEST(RasterLine, PixelsOfTypicalLines) {
  const LineCase cases[] = {
      {"single point", 7, 9, 7, 9, {{7, 9}}},
      {"horizontal", 3, 4, 7, 4, {{3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}},
      {"vertical", 2, 6, 2, 3, {{2, 3}, {2, 4}, {2, 5}, {2, 6}}},
      {"45 degrees", 1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
      {"45 degrees rising", 1, 4, 4, 1, {{1, 4}, {2, 3}, {3, 2}, {4, 1}}},
      {"shallow", 0, 0, 5, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}},
      {"steep", 0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
      // The middle pixel lies half way: it goes to the left end's row.
      {"tie, falling", 0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      {"tie, rising", 0, 1, 4, 0, {{0, 1}, {1, 1}, {2, 1}, {3, 0}, {4, 0}}},
      {"tie, steep", 1, 4, 0, 0, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(LinePixels(c.x1, c.y1, c.x2, c.y2), c.pixels) << c.what;
    EXPECT_EQ(LinePixels(c.x2, c.y2, c.x1, c.y1), c.pixels) << c.what << ", drawn backwards";
  }
}

TEST(RasterLine, AllEightOctantsMirrorOneAnother) {
  // (0, 0)-(5, 2) has no half-way pixel, so each mirror image must be the mirrored pixels.
  const Points base = LinePixels(0, 0, 5, 2);
  for (int mirror = 0; mirror < 8; ++mirror) {
    const auto map = [mirror](Point p) {
      if (mirror & 4) std::swap(p.first, p.second);
      if (mirror & 1) p.first = -p.first;
      if (mirror & 2) p.second = -p.second;
      return Point{p.first + 30, p.second + 30};
    };
    Points expected;
    for (const Point& p : base) expected.insert(map(p));
    const Point end = map({5, 2});
    EXPECT_EQ(LinePixels(30, 30, end.first, end.second), expected) << "mirror " << mirror;
    EXPECT_EQ(LinePixels(end.first, end.second, 30, 30), expected) << "mirror " << mirror;
  }
}

// A fixed sequence of pseudo-random numbers in [low, high].
class Numbers {
 public:
  std::int64_t Next(std::int64_t low, std::int64_t high) {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return low +
           static_cast<std::int64_t>((state_ >> 33) % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::uint64_t state_ = 471;
};

TEST(RasterLine, MatchesTheTextbookLoopAndCutsNothingThatShows) {
  // Screen-sized window in a canvas of 4000 x 4000: ends anywhere in the canvas, many far off
  // the window, so that every way of crossing an edge occurs.
  constexpr int W = 640;
  constexpr int H = 480;
  constexpr std::int64_t LEFT = 1700;
  constexpr std::int64_t TOP = 1750;
  Numbers numbers;
  for (int i = 0; i < 3000; ++i) {
    const std::int64_t x1 = numbers.Next(0, 3999), y1 = numbers.Next(0, 3999);
    // Every fourth line short, so that ties and ends inside the window are common too.
    const bool small = i % 4 == 0;
    const std::int64_t x2 = small ? x1 + numbers.Next(-9, 9) : numbers.Next(0, 3999);
    const std::int64_t y2 = small ? y1 + numbers.Next(-9, 9) : numbers.Next(0, 3999);
    Canvas screen(W, H);
    platform::RasterLine(screen.Grid(), x1 - LEFT, y1 - TOP, x2 - LEFT, y2 - TOP, 1);
    ASSERT_EQ(screen.Set(LEFT, TOP), ReferenceLine(x1, y1, x2, y2, LEFT, TOP, W, H))
        << x1 << "," << y1 << " - " << x2 << "," << y2;
  }
}

TEST(RasterLine, EndsMillionsOfPixelsAwayDrawTheirVisiblePartExactly) {
  struct FarCase {
    std::int64_t x1, y1, x2, y2;
  };
  const FarCase cases[] = {
      {-10000000, 100, 10000000, 101},         // nearly horizontal, the step lands on the screen
      {-3000000, -2000000, 9000000, 6000001},  // through the middle, slope 2/3 and a bit
      {320, -20000000, 321, 20000000},         // nearly vertical
      {10, 10, 15000000, 10000003},            // one end on the screen
      {-7000001, 5000000, 7000000, -4999999},  // rising, through the middle
      {-5000000, 479, 5000000, 480},           // along the bottom edge
  };
  for (const FarCase& c : cases) {
    Canvas screen(640, 480);
    platform::RasterLine(screen.Grid(), c.x1, c.y1, c.x2, c.y2, 1);
    const Points shown = screen.Set();
    EXPECT_FALSE(shown.empty()) << c.x1 << "," << c.y1;
    EXPECT_EQ(shown, ReferenceLine(c.x1, c.y1, c.x2, c.y2, 0, 0, 640, 480))
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
  // Near the exact range's end the arithmetic still holds: a line through (320, 240) with both
  // ends 2^59 away.
  constexpr std::int64_t FAR = std::int64_t{1} << 59;
  Canvas screen(640, 480);
  platform::RasterLine(screen.Grid(), 320 - FAR, 240 - FAR / 2, 320 + FAR, 240 + FAR / 2, 1);
  const Points shown = screen.Set();
  EXPECT_EQ(shown.size(), 640u);
  EXPECT_TRUE(shown.count({320, 240}));
  EXPECT_TRUE(shown.count({0, 80}));
}

// The outline by its definition: in each row of the octant from the rightmost point up to 45
// degrees, the pixel nearest to the circle; the other seven octants mirror it.
Points ReferenceCircle(std::int64_t cx, std::int64_t cy, std::int64_t r) {
  Points points;
  for (std::int64_t y = 0; y * y <= r * r; ++y) {
    const auto x = static_cast<std::int64_t>(std::llround(std::sqrt(double(r * r - y * y))));
    if (x < y) break;
    for (const Point& p : {Point{x, y}, Point{y, x}}) {
      for (const int sx : {1, -1}) {
        for (const int sy : {1, -1}) points.insert({cx + sx * p.first, cy + sy * p.second});
      }
    }
  }
  return points;
}

TEST(RasterCircle, EachOctantTakesTheNearestPixels) {
  for (std::int64_t r = 0; r <= 200; ++r) {
    Canvas canvas(420, 420);
    platform::RasterCircle(canvas.Grid(), 210, 210, r, 1);
    ASSERT_EQ(canvas.Set(), ReferenceCircle(210, 210, r)) << "radius " << r;
  }
  Canvas dot(9, 9);
  platform::RasterCircle(dot.Grid(), 4, 4, 0, 1);
  EXPECT_EQ(dot.Set(), (Points{{4, 4}}));
  Canvas one(9, 9);
  platform::RasterCircle(one.Grid(), 4, 4, 1, 1);
  EXPECT_EQ(one.Set(), (Points{{3, 4}, {5, 4}, {4, 3}, {4, 5}}));
}

TEST(RasterCircle, PartlyOffTheGridKeepsWhatShows) {
  struct CircleCase {
    std::int64_t cx, cy, r;
  };
  const CircleCase cases[] = {
      {-5, 240, 20}, {320, 470, 50}, {639, 0, 100}, {320, 240, 350}, {-200, -200, 290},
  };
  for (const CircleCase& c : cases) {
    Canvas screen(640, 480);
    platform::RasterCircle(screen.Grid(), c.cx, c.cy, c.r, 1);
    Points expected;
    for (const Point& p : ReferenceCircle(c.cx, c.cy, c.r)) {
      if (p.first >= 0 && p.first < 640 && p.second >= 0 && p.second < 480) expected.insert(p);
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(screen.Set(), expected) << c.cx << "," << c.cy << " r " << c.r;
  }
  Canvas screen(640, 480);
  platform::RasterCircle(screen.Grid(), -1000, 240, 20, 1);
  EXPECT_TRUE(screen.Set().empty());
}

// The rounding of every line end is std::nearbyint's to the bit: halves to the even
// neighbour, the sign of a zero, the ends of the double range and what is no number.
TEST(NearestWhole, IsNearbyintToTheBit) {
  const auto bits = [](double value) {
    std::uint64_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    return word;
  };
  const double limit = platform::FIRST_WHOLE_DOUBLES;
  std::vector<double> values = {0.0,
                                -0.0,
                                0.5,
                                -0.5,
                                1.5,
                                2.5,
                                -2.5,
                                0.49999999999999994,
                                -0.3,
                                239.5,
                                8388607.5,
                                limit / 2 + 0.5,
                                limit - 0.5,
                                limit - 1.5,
                                limit,
                                limit + 2,
                                -limit + 0.5,
                                1e300,
                                std::numeric_limits<double>::denorm_min(),
                                -std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::max(),
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  std::mt19937_64 random(52);
  std::uniform_real_distribution<double> pixels(-2000, 2000);
  for (int i = 0; i < 100000; ++i) {
    values.push_back(pixels(random));
    values.push_back(std::nearbyint(pixels(random) * 2) / 2);  // halves
    values.push_back(static_cast<float>(pixels(random)));      // the pixels of floats
  }
  for (const double value : values) {
    EXPECT_EQ(bits(platform::NearestWhole(value)), bits(std::nearbyint(value))) << value;
  }
  EXPECT_TRUE(std::isnan(platform::NearestWhole(std::nan(""))));
}

}  // namespace
