// The fast saw point order against the exchange sort it stands for: the whole permutation,
// equal keys included, must be the same.
#include "postproc/route/saw_point_sort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/leading_number.h"
#include "postproc/route/saw_point_location.h"
#include "tests/postproc/nc_test_rig.h"

namespace {

// The literal exchange sort: for each i, for each later j, exchange when key j < key i.
std::vector<int> ExchangeSortedOrder(std::vector<double> keys) {
  // Entry r becomes the 0-based original position of the key that ends at place r. The order is
  // not stable: for keys {2, 2, 1} the 1 trades places with the first 2, which gives {2, 1, 0},
  // where a stable sort would give {2, 0, 1}.
  std::vector<int> order(keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  // Written as i + 1 < size because size() - 1 would wrap around for an empty vector.
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    for (size_t j = i + 1; j < keys.size(); ++j) {
      // Strictly less, so equal keys are never exchanged directly, -0.0 ties with 0.0, and a NaN
      // stays at its index because each comparison with it is false.
      if (keys[j] < keys[i]) {
        std::swap(keys[i], keys[j]);
        std::swap(order[i], order[j]);
      }
    }
  }
  return order;
}

std::string Shown(const std::vector<double>& keys) {
  std::string text;
  for (double key : keys) text += std::to_string(key) + (std::signbit(key) ? "(-) " : " ");
  return text;
}

using KeyMaker = std::function<double(size_t i, size_t n, std::mt19937& random)>;

// Both bounds are inclusive, so a table of four entries is drawn with 0 and 3.
int Drawn(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

TEST(SawPointSort, SameOrderAsTheExchangeSort) {
  constexpr double INF = std::numeric_limits<double>::infinity();
  const double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> signedZeros = {-1, -0.0, 0.0, 1};
  const std::vector<double> extremes = {-INF, -1e300, -1, 0, 2, 1e300, INF};
  const std::pair<const char*, KeyMaker> makers[] = {
      {"keys 0..5", [](size_t, size_t, std::mt19937& r) { return Drawn(r, 0, 5); }},
      {"keys 0..n/3",
       [](size_t, size_t n, std::mt19937& r) { return Drawn(r, 0, static_cast<int>(n / 3)); }},
      {"all equal", [](size_t, size_t, std::mt19937&) { return 7.0; }},
      {"ascending with ties", [](size_t i, size_t, std::mt19937&) { return i / 3; }},
      {"descending with ties", [](size_t i, size_t n, std::mt19937&) { return (n - i) / 3; }},
      {"descending", [](size_t i, size_t n, std::mt19937&) { return n - i; }},
      {"organ pipe", [](size_t i, size_t n, std::mt19937&) { return i < n / 2 ? i : n - i; }},
      {"sawtooth", [](size_t i, size_t, std::mt19937&) { return i % 7; }},
      {"negative, -0 and 0",
       [&](size_t, size_t, std::mt19937& r) { return signedZeros[Drawn(r, 0, 3)]; }},
      {"infinities and extremes",
       [&](size_t, size_t, std::mt19937& r) { return extremes[Drawn(r, 0, 6)]; }},
      {"NaN among ties",
       [&](size_t, size_t, std::mt19937& r) {
         // A NaN is unordered against each number, so these keys have no strict weak ordering; the
         // expected result depends on the exact sequence of exchanges.
         return Drawn(r, 0, 4) == 0 ? NOT_A_NUMBER : Drawn(r, 0, 3);
       }},
      {"distinct",
       [](size_t, size_t, std::mt19937& r) {
         return std::uniform_real_distribution<double>(-1e6, 1e6)(r);
       }},
  };
  std::vector<std::pair<size_t, int>> sizesAndSeeds;  // size, number of seeds
  for (size_t n = 0; n <= 40; ++n) sizesAndSeeds.push_back({n, 30});
  for (size_t n : {63, 64, 65, 127, 200, 201, 511, 1000}) sizesAndSeeds.push_back({n, 6});
  // The reference sort makes n(n - 1) / 2 comparisons, 4,498,500 for 3000 keys, so the large sizes
  // run with few seeds.
  sizesAndSeeds.push_back({3000, 2});
  for (const auto& [name, maker] : makers) {
    for (const auto& [n, seeds] : sizesAndSeeds) {
      for (int seed = 1; seed <= seeds; ++seed) {
        // Seeded afresh from seed and size, so the name, size and seed in a failure message are
        // enough to make the same keys again. Makers that draw nothing repeat the same keys for
        // each seed.
        std::mt19937 random(static_cast<unsigned>(seed * 7919 + n));
        std::vector<double> keys(n);
        for (size_t i = 0; i < n; ++i) keys[i] = maker(i, n, random);
        // The reference sorts its own copy; keys stays unsorted for the call under test.
        const std::vector<int> expected = ExchangeSortedOrder(keys);
        ASSERT_EQ(expected, postproc::SortedOrder(keys))
            << name << ", " << n << " keys, seed " << seed
            << (n <= 40 ? ": " + Shown(keys) : std::string());
      }
    }
  }
}

// Every sequence of up to 8 keys from three values: all tie patterns of that length.
TEST(SawPointSort, EveryShortSequenceOfThreeValues) {
  for (size_t n = 0; n <= 8; ++n) {
    size_t combinations = 1;
    for (size_t i = 0; i < n; ++i) combinations *= 3;
    for (size_t code = 0; code < combinations; ++code) {
      std::vector<double> keys(n);
      // The base 3 digits of code are the keys, lowest digit first: code 5 with n = 3 gives {2, 1,
      // 0}. For n = 0 the single code 0 stands for the empty sequence.
      for (size_t i = 0, c = code; i < n; ++i, c /= 3) keys[i] = static_cast<double>(c % 3);
      ASSERT_EQ(ExchangeSortedOrder(keys), postproc::SortedOrder(keys)) << Shown(keys);
    }
  }
}

// The store's tables move together, keyed by the leading numbers of the texts.
TEST(SawPointSort, SortSawPointsMovesTextAndPositionTogether) {
  const char* texts[] = {"2", "1R", "-1", "0.5", "A", "2H", "&H1", "-0", "1", "2 X"};
  constexpr int COUNT = 200;
  nc_test::NcRig rig;
  std::mt19937 random(5);
  std::vector<double> keys;
  std::vector<std::string> stored;
  for (int k = 1; k <= COUNT; ++k) {
    // The number suffix makes each text unique, so a swap among points with equal keys shows up in
    // the comparison.
    stored.push_back(texts[Drawn(random, 0, 9)] + std::string(" #") + std::to_string(k));
    keys.push_back(common::LeadingNumber(stored.back()));
    // The coordinates carry the point's original number as k and -k, which lets each table be
    // checked on its own.
    rig.AddSawPoint(static_cast<float>(k), static_cast<float>(-k), stored.back());
  }
  postproc::SortSawPoints(rig.p.store);
  const std::vector<int> order = ExchangeSortedOrder(keys);
  const postproc::ContourStore& s = rig.p.store;
  for (int k = 1; k <= COUNT; ++k) {
    // The order counts from 0 and the store from 1: from = 4 means the fifth point added, with x =
    // 5 and y = -5.
    const int from = order[k - 1];
    EXPECT_EQ(stored[from], s.sawPointText[k]) << k;
    EXPECT_EQ(from + 1, s.sawPointX[k]) << k;
    EXPECT_EQ(-(from + 1), s.sawPointY[k]) << k;
  }
}

}  // namespace
