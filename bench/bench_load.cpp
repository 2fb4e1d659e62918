// Opening files for reading: drawings of 10 thousand to 1 million instances written by the library,
// and two shapes that must stay linear (one instance over very many lines, a file without line
// ends). Reports bytes and instances per second, and the peak memory of one open relative to the
// file's size (peak_mem_ratio, from the process's resident high-water mark).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "base/errors.h"
#include "base/open_info.h"
#include "instances/instance.h"
#include "p21/instance_table.h"
#include "p21/reader.h"
#include "readmap/read_manager.h"
#include "readmap/record_router.h"
#include "base/process_state.h"
#include "session/manage.h"
#include "tables/table_manager.h"
#include "bench_support.h"
#include "ztk_ap202.h"
#include "ztk_ap202_types.h"

namespace {

using ztkbench::BenchDir;

struct BenchFile {
    std::string path;
    long long bytes = 0;
    long long instances = 0;
};


// The highest instance id of a written file: every id taken is written, so the session's counter
// stood 10 beyond it when the file was closed.
long long HighestInstanceId(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    long long highest = 0;
    while (std::getline(in, line)) {
        if (line.size() > 1 && line[0] == '#') highest = std::max(highest, std::atoll(line.c_str() + 1));
    }
    return highest;
}

// A drawing of about `instances` instances: a few table elements, a sheet and its lines, each
// line nine instances with its style, layer membership and the sheet's item list.
BenchFile WriteDrawing(long long instances) {
    BenchFile f;
    f.path = BenchDir() + "/drawing_" + std::to_string(instances) + ".stp";
    ztkbench::OpenSheetWithTables(f.path, false);
    char lineType[] = "LINE";
    for (long long i = 0; ztk::ZTKProcess().manager->NextInstanceId() / 10 < instances; ++i) {
        ZTKF_LINE line{};
        line.style = {1, 2, 2, 4};
        line.start_x = static_cast<double>(i % 1000) * 0.5;
        line.start_y = static_cast<double>(i / 1000) * 0.25;
        line.end_x = line.start_x + 12.5;
        line.end_y = line.start_y + 3.125;
        if (ZTKwrite_next_feature_AP202(lineType, &line) < 0) std::abort();
    }
    ZTKclose_AP202();
    f.bytes = static_cast<long long>(std::filesystem::file_size(f.path));
    f.instances = (HighestInstanceId(f.path) + 10) / 10;
    return f;
}

const char kHeader[] =
    "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('TALVEK level2 AP202_mode'),\r\n\t\t'2;1');\r\n"
    "FILE_NAME('shape.stp',\r\n\t\t   '2024-03-07T09:05:03',\r\n\t\t   (''),\r\n\t\t   (''),\r\n"
    "\t\t   'TALVEK_API_Ver3.20',\r\n\t\t   '',\r\n\t\t'');\r\nFILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\n"
    "ENDSEC;\r\nDATA;\r\n";

// `instances` points followed by one polyline over all of them, its reference list one per line;
// with joinLines the whole data section is one line.
BenchFile WriteShape(long long instances, bool oneLine) {
    BenchFile f;
    f.path = BenchDir() + (oneLine ? "/oneline_" : "/manylines_") + std::to_string(instances) + ".stp";
    std::string eol = oneLine ? "" : "\r\n";
    std::ofstream out(f.path, std::ios::binary);
    out << kHeader;
    std::string list;
    for (long long i = 1; i < instances; ++i) {
        out << "#" << i * 10 << "=CARTESIAN_POINT('',(" << i << ".,1.));" << eol;
    }
    out << "#" << instances * 10 << "=POLYLINE(''," << eol << "(";
    for (long long i = 1; i < instances; ++i) out << (i > 1 ? "," : "") << eol << "#" << i * 10;
    out << "));\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
    out.close();
    f.bytes = static_cast<long long>(std::filesystem::file_size(f.path));
    f.instances = instances;  // one record per instance, whether or not the lines are joined
    return f;
}

const BenchFile& File(char shape, long long instances) {
    static std::map<std::pair<char, long long>, BenchFile> files;
    auto key = std::make_pair(shape, instances);
    auto it = files.find(key);
    if (it == files.end()) {
        it = files.emplace(key, shape == 'd' ? WriteDrawing(instances) : WriteShape(instances, shape == '1')).first;
    }
    return it->second;
}

int OpenAndClose(const BenchFile& f) {
    std::vector<char> name(f.path.begin(), f.path.end());
    name.push_back('\0');
    char texts[4][257];
    int r = ZTKopen_AP202(name.data(), 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]);
    if (r == 0) ZTKclose_AP202();
    ztk::ZTKClearErrorList();
    return r;
}

void RunOpen(benchmark::State& state, const BenchFile& f) {
    if (chdir(BenchDir().c_str()) != 0) std::abort();  // the log goes there
    // One untimed open measures the peak memory above what the process held before it.
    long long peak = ztkbench::PeakBytesOf([&] {
        if (OpenAndClose(f) != 0) state.SkipWithError("open failed");
    });
    for (auto _ : state) benchmark::DoNotOptimize(OpenAndClose(f));
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.SetItemsProcessed(state.iterations() * f.instances);
    state.counters["file_MB"] = static_cast<double>(f.bytes) / 1e6;
    state.counters["instances"] = static_cast<double>(f.instances);
    if (peak > 0) state.counters["peak_mem_ratio"] = static_cast<double>(peak) / static_cast<double>(f.bytes);
}

// The load alone (header, instance lines, routing, instance table), without the steps of the open
// that follow it.
void BM_LoadDrawing(benchmark::State& state) {
    const BenchFile& f = File('d', state.range(0));
    for (auto _ : state) {
        ztk::ZTKOpenInfo info;
        info.level = 2;
        info.mode = 2;
        ztk::ZTKInstanceIDC table;
        ztk::ZTKTableManagerC tables(&info, &table);
        ztk::ZTKReadAP202ManagerC reads(&table, &tables, &info);
        ztk::ZTKReadRecordRouterC router(&tables, &reads);
        ztk::ZTKPart21ReaderC reader(&router, &info, &table);
        if (reader.Load(f.path.c_str()) != 1) state.SkipWithError("load failed");
        ztk::ZTKClearErrorList();
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.SetItemsProcessed(state.iterations() * f.instances);
}

void BM_OpenDrawing(benchmark::State& state) { RunOpen(state, File('d', state.range(0))); }
void BM_OpenManyLines(benchmark::State& state) { RunOpen(state, File('m', state.range(0))); }
void BM_OpenOneLine(benchmark::State& state) { RunOpen(state, File('1', state.range(0))); }

}  // namespace

BENCHMARK(BM_LoadDrawing)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDrawing)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenManyLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenOneLine)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
