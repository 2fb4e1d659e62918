// Reading a whole drawing against opening it: for drawings of lines and circles of 10 thousand,
// 100 thousand and 1 million features written by the library, each iteration times, one after
// the other on the same file, the open alone, the whole read (open, every table, assembly and
// feature, close) and the md5sum command. The timed figure is the whole read. Each phase counts
// by its fastest iteration, which a busy machine disturbs least; the counters give
//   read_over_open  whole read / open alone
//   open_over_md5   open alone / md5sum of the file
//   read_over_md5   whole read / md5sum of the file
//   peak_mem_ratio  peak memory of one whole read / file size
//   us_per_feature  whole read per feature, in microseconds
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/errors.h"
#include "bench_support.h"
#include "ztk_ap202.h"
#include "ztk_ap202_types.h"

namespace {

using ztkbench::BenchDir;
using Clock = std::chrono::steady_clock;

struct Drawing {
    std::string path;
    long long bytes = 0;
    long long features = 0;
};

char g_empty[257];

std::vector<char> CName(const std::string& s) {
    std::vector<char> name(s.begin(), s.end());
    name.push_back('\0');
    return name;
}

// A sheet of `features` features, lines and circles in turn, on two layers, two colours and two
// line types.
Drawing WriteDrawing(long long features) {
    Drawing d;
    d.path = BenchDir() + "/read_" + std::to_string(features) + ".stp";
    if (ZTKopen_AP202(CName(d.path).data(), 1, 0.01, 0.001, 0.0, 2, 2, g_empty, g_empty, g_empty, g_empty) != 0) {
        std::abort();
    }
    int layers[2], colours[2], types[2];
    int n = 0;
    for (const char* name : {"outline", "centre"}) {
        ZTKT_LAYER layer{};
        std::strcpy(layer.name, name);
        layer.flag = 1;
        layers[n++] = ZTKwrite_table_AP202(ZTK_TABLE_LAYER, &layer);
    }
    n = 0;
    for (const char* name : {"red", "blue"}) {
        ZTKT_PREDEF_COLOUR colour{};
        std::strcpy(colour.name, name);
        colours[n++] = ZTKwrite_table_AP202(ZTK_TABLE_PREDEF_COLOUR, &colour);
    }
    n = 0;
    for (const char* name : {"continuous", "dashed"}) {
        ZTKT_PREDEF_LINETYPE type{};
        std::strcpy(type.name, name);
        types[n++] = ZTKwrite_table_AP202(ZTK_TABLE_PREDEF_LINETYPE, &type);
    }
    ZTKT_LINE_WIDTH width{0.35};
    int widthCode = ZTKwrite_table_AP202(ZTK_TABLE_LINE_WIDTH, &width);
    ZTKA_SHEET sheet{};
    std::strcpy(sheet.name, "sheet");
    sheet.sheet_size = 2;
    sheet.orientation = 1;
    ZTKwrite_assembly_name_AP202(ZTK_ASSEMBLY_SHEET, &sheet);
    char lineType[] = "LINE";
    char circleType[] = "CIRCLE";
    for (long long i = 0; i < features; ++i) {
        ZTKStyleCodes style{layers[i % 2], colours[(i / 2) % 2], types[(i / 4) % 2], widthCode};
        double x = static_cast<double>(i % 1000) * 0.5;
        double y = static_cast<double>(i / 1000) * 0.25;
        int r;
        if (i % 2 == 0) {
            ZTKF_LINE line{};
            line.style = style;
            line.start_x = x;
            line.start_y = y;
            line.end_x = x + 12.5;
            line.end_y = y + 3.125;
            r = ZTKwrite_next_feature_AP202(lineType, &line);
        } else {
            ZTKF_CIRCLE circle{};
            circle.style = style;
            circle.center_x = x;
            circle.center_y = y;
            circle.radius = 1.5 + static_cast<double>(i % 7);
            r = ZTKwrite_next_feature_AP202(circleType, &circle);
        }
        if (r < 0) {
            std::fprintf(stderr, "feature %lld refused: %d\n", i, r);
            std::abort();
        }
    }
    int closed = ZTKclose_AP202();
    if (closed != 0) {
        std::fprintf(stderr, "close: %d\n", closed);
        std::abort();
    }
    d.bytes = static_cast<long long>(std::filesystem::file_size(d.path));
    d.features = features;
    return d;
}

const Drawing& DrawingOf(long long features) {
    static std::map<long long, Drawing> drawings;
    auto it = drawings.find(features);
    if (it == drawings.end()) it = drawings.emplace(features, WriteDrawing(features)).first;
    return it->second;
}

int Open(const Drawing& d) {
    char texts[4][257];
    return ZTKopen_AP202(CName(d.path).data(), 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]);
}

// The open alone: 0 when it succeeded.
int OpenOnly(const Drawing& d) {
    int r = Open(d);
    if (r == 0) ZTKclose_AP202();
    ztk::ZTKClearErrorList();
    return r;
}

// Every feature of the assembly read last; the number read.
long long ReadFeatures() {
    long long n = 0;
    for (;;) {
        char type[ZTK_FEATURE_TYPE_BUFFER_SIZE] = "";
        void* data = nullptr;
        int end = 0;
        int r = ZTKread_next_feature_AP202(type, data, &end);
        if (data) ZTKdelete_feature_AP202(type, data);
        if (r >= 0) ++n;
        if (end || r == -20036) return n;
    }
}

// The whole read: every table, every assembly with its features. The number of features read,
// or -1 when the open failed.
long long ReadAll(const Drawing& d) {
    if (Open(d) != 0) return -1;
    union {
        ZTKT_LAYER layer;
        ZTKT_PREDEF_COLOUR predefColour;
        ZTKT_USER_COLOUR userColour;
        ZTKT_PREDEF_LINETYPE predefType;
        ZTKT_USER_LINETYPE userType;
        ZTKT_LINE_WIDTH width;
        ZTKT_TEXT_FONT font;
    } element;
    for (int type = ZTK_TABLE_LAYER; type <= ZTK_TABLE_TEXT_FONT; ++type) {
        for (;;) {
            int end = 0;
            std::memset(&element, 0, sizeof element);
            if (ZTKread_table_AP202(type, &element, &end) < 0 || end) break;
        }
    }
    long long features = 0;
    for (int type : {ZTK_ASSEMBLY_COMPOSITE_CURVE, ZTK_ASSEMBLY_SFIG_ORG, ZTK_ASSEMBLY_SHEET}) {
        for (;;) {
            void* assembly = nullptr;
            int end = 0;
            int r = ZTKread_assembly_name_AP202(type, assembly, &end);
            if (r < 0) break;
            features += ReadFeatures();
            ZTKdelete_assembly_AP202(type, assembly);
            if (end) break;
        }
    }
    ZTKclose_AP202();
    ztk::ZTKClearErrorList();
    return features;
}

// The md5sum command on the file, its output discarded: 0 when it ran.
int Md5sum(const Drawing& d) {
    std::string command = "md5sum '" + d.path + "' > /dev/null";
    return std::system(command.c_str()) == 0 ? 0 : -1;
}

template <class F>
double SecondsOf(F&& call) {
    Clock::time_point start = Clock::now();
    call();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_WholeRead(benchmark::State& state) {
    const Drawing& d = DrawingOf(state.range(0));
    if (chdir(BenchDir().c_str()) != 0) std::abort();  // the log goes there
    long long peak = ztkbench::PeakBytesOf([&] {
        if (ReadAll(d) != d.features) state.SkipWithError("the whole read lost features");
    });
    if (Md5sum(d) != 0) state.SkipWithError("md5sum did not run");
    double open = 0, read = 0, md5 = 0;  // the fastest of each
    auto fastest = [](double& best, double t) {
        if (best == 0 || t < best) best = t;
    };
    for (auto _ : state) {
        // The three on the same file, one after the other, so that a slow phase of the machine
        // weighs on all of them alike.
        fastest(open, SecondsOf([&] { benchmark::DoNotOptimize(OpenOnly(d)); }));
        double r = SecondsOf([&] { benchmark::DoNotOptimize(ReadAll(d)); });
        fastest(read, r);
        fastest(md5, SecondsOf([&] { benchmark::DoNotOptimize(Md5sum(d)); }));
        state.SetIterationTime(r);
    }
    state.SetBytesProcessed(state.iterations() * d.bytes);
    state.SetItemsProcessed(state.iterations() * d.features);
    state.counters["file_MB"] = static_cast<double>(d.bytes) / 1e6;
    state.counters["features"] = static_cast<double>(d.features);
    if (open > 0) state.counters["read_over_open"] = read / open;
    if (md5 > 0) {
        state.counters["open_over_md5"] = open / md5;
        state.counters["read_over_md5"] = read / md5;
    }
    if (peak > 0) state.counters["peak_mem_ratio"] = static_cast<double>(peak) / static_cast<double>(d.bytes);
    state.counters["us_per_feature"] = read / static_cast<double>(d.features) * 1e6;
}

}  // namespace

// Enough iterations at every size for the fastest of each phase to mean something.
BENCHMARK(BM_WholeRead)->Arg(10000)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRead)->Arg(100000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WholeRead)->Arg(1000000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
