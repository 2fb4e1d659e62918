// Writing whole drawings through the exports: the tables, one sheet with 1 thousand to 1 million
// features (lines and circles by turns), and the close that writes the sheet and the layer over
// every feature. Reports features and bytes per second; the cost per feature should stay flat
// from the smallest drawing to the largest.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "ztk_ap202.h"
#include "ztk_ap202_types.h"

namespace {

using ztkbench::BenchDir;

char g_empty[257];

void WriteTables() {
    ZTKT_PREDEF_COLOUR colour{};
    std::strcpy(colour.name, "black");
    ZTKT_PREDEF_LINETYPE type{};
    std::strcpy(type.name, "continuous");
    ZTKT_LINE_WIDTH width{0.35};
    ZTKT_LAYER layer{};
    std::strcpy(layer.name, "BASE");
    layer.flag = 1;
    if (ZTKwrite_table_AP202(2, &colour) < 0 || ZTKwrite_table_AP202(4, &type) < 0 ||
        ZTKwrite_table_AP202(6, &width) < 0 || ZTKwrite_table_AP202(1, &layer) < 0) {
        std::abort();
    }
}

// Writes one drawing of `features` features, lines and circles by turns or lines only; returns
// the file's size in bytes.
long long WriteDrawing(const std::string& path, long long features, bool linesOnly) {
    std::vector<char> name(path.begin(), path.end());
    name.push_back('\0');
    if (ZTKopen_AP202(name.data(), 1, 0.01, 0.001, 0.0, 2, 2, g_empty, g_empty, g_empty, g_empty) != 0) std::abort();
    WriteTables();
    ZTKA_SHEET sheet{};
    std::strcpy(sheet.name, "sheet");
    sheet.sheet_size = 0;
    sheet.orientation = 1;
    if (ZTKwrite_assembly_name_AP202(1, &sheet) < 0) std::abort();
    char lineType[] = "LINE";
    char circleType[] = "CIRCLE";
    const ZTKStyleCodes style = {1, 1, 1, 4};
    for (long long i = 0; i < features; ++i) {
        const double x = static_cast<double>(i % 1000) * 1.125;
        const double y = static_cast<double>(i / 1000) * 0.75;
        int id;
        if (linesOnly || i % 2 == 0) {
            ZTKF_LINE line = {style, x, y, x + 12.5, y + 3.125};
            id = ZTKwrite_next_feature_AP202(lineType, &line);
        } else {
            ZTKF_CIRCLE circle = {style, x, y, 2.5};
            id = ZTKwrite_next_feature_AP202(circleType, &circle);
        }
        if (id <= 0) std::abort();
    }
    ZTKclose_AP202();
    return static_cast<long long>(std::filesystem::file_size(path));
}

void WriteBenchmark(benchmark::State& state, bool linesOnly) {
    const long long features = state.range(0);
    const std::string path = BenchDir() + "/drawing_" + std::to_string(features) + ".stp";
    long long bytes = 0;
    for (auto _ : state) {
        bytes = WriteDrawing(path, features, linesOnly);
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
    }
    state.counters["features_per_second"] =
        benchmark::Counter(static_cast<double>(features), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_second"] =
        benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["seconds_per_feature"] = benchmark::Counter(
        static_cast<double>(features), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::OneK::kIs1000);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

void BM_WriteLinesAndCircles(benchmark::State& state) { WriteBenchmark(state, false); }
void BM_WriteLines(benchmark::State& state) { WriteBenchmark(state, true); }

}  // namespace

BENCHMARK(BM_WriteLinesAndCircles)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLines)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond);
