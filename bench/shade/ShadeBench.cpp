#include <pathpicker/controls/shaded_button/ShadeFace.h>
#include "tools/facesheet/CrtRandom.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using namespace pathpicker::shade;

// The demo's buttons, 76 x 35 dialog units: with MS Sans Serif 8 on Windows,
// and with the wider Tahoma that Wine puts in its place.
constexpr int kButtonWidth = 114;
constexpr int kWineButtonWidth = 133;
constexpr int kButtonHeight = 57;

const ButtonColours kClassicGrey{0xFFFFFF, 0xC0C0C0, 0x808080};

void SetPixelRate(benchmark::State& state, int w, int h)
{
    // Shown in seconds with an SI prefix: 3.5n is 3.5 ns per pixel.
    state.counters["per_pixel"] = benchmark::Counter(
        double(w) * h, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// What every style must do at least: one random value per pixel, stored.
void Baseline(benchmark::State& state)
{
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    facesheet::CrtRandom random;
    const RandomSource next = [&] { return random.Next(); };
    std::vector<std::uint8_t> pixels(std::size_t(w) * h);
    for (auto _ : state)
    {
        for (std::uint8_t& p : pixels)
            p = std::uint8_t(next());
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
    SetPixelRate(state, w, h);
}

// All of SetShadeStyle's generation: both images, colour tables and levels.
void Generate(benchmark::State& state)
{
    const unsigned style = unsigned(state.range(0));
    const int w = int(state.range(1));
    const int h = int(state.range(2));
    facesheet::CrtRandom random;
    const RandomSource next = [&] { return random.Next(); };
    DibBlock face, hot;
    const ShadeParams params{style, 8, 20, 5, 0x00FF3737};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(MakeFaces(face, hot, w, h, params, kClassicGrey, next));
        benchmark::ClobberMemory();
    }
    SetPixelRate(state, w, h);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"w", "h"});
    b->Args({1000, 1000});
    b->Args({kButtonWidth, kButtonHeight});
    b->Args({kWineButtonWidth, kButtonHeight});
}

void StylesAndSizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"style", "w", "h"});
    for (int style = 0; style <= int(ShadeMetal); ++style)
    {
        b->Args({style, 1000, 1000});
        b->Args({style, kButtonWidth, kButtonHeight});
        b->Args({style, kWineButtonWidth, kButtonHeight});
    }
}

BENCHMARK(Baseline)->Apply(Sizes);
BENCHMARK(Generate)->Apply(StylesAndSizes);
} // namespace

BENCHMARK_MAIN();
