// The number text forms over a million values each: every NC coordinate and every number
// the programs show goes through them; and the leading-number rule reading them back.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "common/leading_number.h"
#include "common/number_text.h"

namespace {

constexpr size_t VALUE_COUNT = 1000000;

// Coordinates and angles as drawings give them: millimetres with a few decimals, some
// negative, a few large or tiny.
std::vector<float> SampleValues() {
  std::mt19937 random(1);
  std::uniform_real_distribution<float> coordinate(-2000.0f, 2000.0f);
  std::uniform_real_distribution<float> exponent(-9.0f, 9.0f);
  std::vector<float> values(VALUE_COUNT);
  for (size_t i = 0; i < values.size(); ++i) {
    values[i] = i % 10 == 0 ? std::pow(10.0f, exponent(random)) : coordinate(random);
  }
  return values;
}

void BM_FormatNcNumber(benchmark::State& state) {
  const std::vector<float> values = SampleValues();
  for (auto _ : state) {
    for (float value : values) benchmark::DoNotOptimize(common::FormatNcNumber(value));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_FormatNcNumber)->Unit(benchmark::kMillisecond);

void BM_GeneralNumberText(benchmark::State& state) {
  const std::vector<float> values = SampleValues();
  for (auto _ : state) {
    for (float value : values) benchmark::DoNotOptimize(common::GeneralNumberText(value));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_GeneralNumberText)->Unit(benchmark::kMillisecond);

void BM_GeneralNumberTextDouble(benchmark::State& state) {
  const std::vector<float> values = SampleValues();
  for (auto _ : state) {
    for (float value : values) {
      benchmark::DoNotOptimize(common::GeneralNumberTextDouble(value / 3.0));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_GeneralNumberTextDouble)->Unit(benchmark::kMillisecond);

// The leading-number rule on the NC texts of the same values, as telban reads every X, Y,
// I, J and A word.
void BM_LeadingNumber(benchmark::State& state) {
  std::vector<std::string> texts;
  for (float value : SampleValues()) texts.push_back(common::FormatNcNumber(value) + " Y0.00");
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(common::LeadingNumber(text));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * texts.size()));
}
BENCHMARK(BM_LeadingNumber)->Unit(benchmark::kMillisecond);

}  // namespace
