// Files shaped to provoke memory, read through the exports: a long chain of styled items whose
// style is missing (two records per item), a million points that nothing references (one record
// each), a colour with a 50 MB name, millions of instances that each have an entity name of
// their own, millions of complex instances, a drawing whose line starts at a point of millions of
// coordinates, a deeply nested list, a drawing whose text holds a 50 MB string, millions of
// instances of a few bytes each, and a drawing with a 50 MB string in one of its header texts
// (description, file name, author, organization, preprocessor version, originating system,
// authorization, schema). Each open reads every assembly and feature the file offers, then
// closes. Reports peak_mem_ratio: the rise of the resident high-water mark during
// one open and read (the mapped work file included) divided by the file's size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <iterator>
#include <map>
#include <string>

#include "base/errors.h"
#include "bench_support.h"
#include "ztk_ap202.h"
#include "ztk_ap202_types.h"

namespace {

using ztkbench::BenchDir;

const char kHeader[] =
    "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('TALVEK level2 AP202_mode'),'2;1');\r\n"
    "FILE_NAME('crafted.stp','2024-03-07T09:05:03',(''),(''),'TALVEK_API_Ver3.20','','');\r\n"
    "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
const char kTrailer[] = "ENDSEC;\r\nEND-ISO-10303-21;\r\n";

// kHeaderText + i: a long header text i of kHeaderTexts.
enum Shape { kChain, kPoints, kLongName, kNames, kComplex, kRealList, kNested, kLongText, kTiny, kHeaderText };

struct CraftedFile {
    std::string path;
    long long bytes = 0;
};

// Each styled item styles the one before it; its style #20 does not exist, so the check stops at
// it before reaching the item, and every styled item is reported twice (missing reference, and
// unreferenced).
void WriteChain(std::ofstream& out, long long n) {
    out << "#10=CARTESIAN_POINT('',(0.,0.));\r\n";
    for (long long i = 0; i < n; ++i) {
        out << "#" << 30 + i * 10 << "=STYLED_ITEM('',(#20),#" << (i ? 20 + i * 10 : 10) << ");\r\n";
    }
}

void WritePoints(std::ofstream& out, long long n) {
    for (long long i = 0; i < n; ++i) out << "#" << 10 + i * 10 << "=CARTESIAN_POINT('',(" << i << ".,1.));\r\n";
}

void WriteLongName(std::ofstream& out, long long bytes) {
    out << "#10=COLOUR_RGB('" << std::string(static_cast<std::size_t>(bytes), 'A') << "',1.,0.,0.);\r\n"
        << "#20=CARTESIAN_POINT('',(0.,0.));\r\n";
}

// Every instance names an entity of its own (none is in the schema).
void WriteDistinctNames(std::ofstream& out, long long n) {
    for (long long i = 0; i < n; ++i) out << "#" << 10 + i * 10 << "=E" << i << "(1.);\r\n";
}

void WriteComplex(std::ofstream& out, long long n) {
    for (long long i = 0; i < n; ++i) {
        out << "#" << 10 + i * 10 << "=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));\r\n";
    }
}

void WriteNested(std::ofstream& out, long long depth) {
    out << "#10=CARTESIAN_POINT(''," << std::string(static_cast<std::size_t>(depth), '(') << "0."
        << std::string(static_cast<std::size_t>(depth), ')') << ");\r\n";
}

void WriteTiny(std::ofstream& out, long long n) {
    for (long long i = 1; i <= n; ++i) out << "#" << i << "=A();\r\n";
}

// A sheet with one line and one text, written through the exports, as a file text.
std::string SmallDrawing() {
    std::string path = BenchDir() + "/small_drawing.stp";
    ztkbench::OpenSheetWithTables(path, true);
    char lineType[] = "LINE", textType[] = "TEXT";
    ZTKF_LINE line{};
    line.style = {1, 2, 2, 4};
    line.start_x = 12.5;
    line.start_y = 37.5;
    line.end_x = 100;
    line.end_y = 50;
    ZTKF_TEXT text{1, 2, 1, "ZTKLONGTEXT", 300, 250, 5, 35, 0.5, 10, 5, 1, 1};
    if (ZTKwrite_next_feature_AP202(lineType, &line) < 0 || ZTKwrite_next_feature_AP202(textType, &text) < 0) {
        std::abort();
    }
    ZTKclose_AP202();
    ztk::ZTKClearErrorList();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The small drawing with one piece of its text replaced.
void WritePatched(std::ofstream& out, const std::string& piece, const std::string& replacement) {
    std::string text = SmallDrawing();
    std::size_t at = text.find(piece);
    if (at == std::string::npos) std::abort();
    text.replace(at, piece.size(), replacement);
    out << text;
}

// The line's start point given n coordinates, each a real of a few digits.
void WriteRealList(std::ofstream& out, long long n) {
    std::string list = "(12.5";
    for (long long i = 1; i < n; ++i) list += "," + std::to_string(i % 1000) + ".";
    WritePatched(out, "(12.5", list);
}

void WriteLongText(std::ofstream& out, long long bytes) {
    WritePatched(out, "ZTKLONGTEXT", std::string(static_cast<std::size_t>(bytes), 'A'));
}

// The header texts of the small drawing, each as a piece of its header as the library writes it
// and the same piece with "@" where the long string goes.
struct HeaderText {
    const char* name;
    const char* piece;
    const char* patched;
};
const HeaderText kHeaderTexts[] = {
    {"description", "AP202_mode'", "AP202_mode @'"},
    {"file name", "FILE_NAME('small_drawing.stp'", "FILE_NAME('@'"},
    {"author", "(''),\r\n\t\t   (''),", "('@'),\r\n\t\t   (''),"},
    {"organization", "(''),\r\n\t\t   'TALVEK", "('@'),\r\n\t\t   'TALVEK"},
    {"preprocessor version", "'TALVEK_API_Ver3.20'", "'TALVEK_API_Ver3.20$$@'"},
    {"originating system", "Ver3.20',\r\n\t\t   ''", "Ver3.20',\r\n\t\t   '@'"},
    {"authorization", "\t\t'');", "\t\t'@');"},
    {"schema", "'ASSOCIATIVE_DRAUGHTING'", "'ASSOCIATIVE_DRAUGHTING','@'"},
};
constexpr long long kHeaderTextCount = sizeof kHeaderTexts / sizeof *kHeaderTexts;

// The small drawing with its header text `which` (an index of kHeaderTexts) `bytes` long.
void WriteLongHeaderText(std::ofstream& out, long long which, long long bytes) {
    std::string patched = kHeaderTexts[which].patched;
    patched.replace(patched.find('@'), 1, std::string(static_cast<std::size_t>(bytes), 'A'));
    WritePatched(out, kHeaderTexts[which].piece, patched);
}

const CraftedFile& File(int shape, long long n) {
    static std::map<std::pair<int, long long>, CraftedFile> files;
    auto key = std::make_pair(shape, n);
    auto it = files.find(key);
    if (it != files.end()) return it->second;
    CraftedFile f;
    f.path = BenchDir() + "/crafted_" + std::to_string(shape) + "_" + std::to_string(n) + ".stp";
    {
        std::ofstream out(f.path, std::ios::binary);
        bool whole = shape == kRealList || shape == kLongText || shape >= kHeaderText;  // written through the exports
        if (!whole) out << kHeader;
        if (shape == kChain) WriteChain(out, n);
        if (shape == kPoints) WritePoints(out, n);
        if (shape == kLongName) WriteLongName(out, n);
        if (shape == kNames) WriteDistinctNames(out, n);
        if (shape == kComplex) WriteComplex(out, n);
        if (shape == kRealList) WriteRealList(out, n);
        if (shape == kNested) WriteNested(out, n);
        if (shape == kLongText) WriteLongText(out, n);
        if (shape == kTiny) WriteTiny(out, n);
        if (shape >= kHeaderText) WriteLongHeaderText(out, shape - kHeaderText, n);
        if (!whole) out << kTrailer;
    }
    f.bytes = static_cast<long long>(std::filesystem::file_size(f.path));
    return files.emplace(key, f).first->second;
}

// Opens, reads every assembly of each type with its features, and closes.
int OpenReadClose(const CraftedFile& f) {
    std::vector<char> name(f.path.begin(), f.path.end());
    name.push_back('\0');
    char texts[4][257];
    int r = ZTKopen_AP202(name.data(), 0, 0.01, 0.001, 0.0, 2, 2, texts[0], texts[1], texts[2], texts[3]);
    if (r != 0) return r;
    for (int type : {3, 2, 1}) {
        for (;;) {
            void* assembly = nullptr;
            int end = 0;
            if (ZTKread_assembly_name_AP202(type, assembly, &end) < 0) break;
            char featureType[64];
            for (int fend = 0; !fend;) {
                void* feature = nullptr;
                if (ZTKread_next_feature_AP202(featureType, feature, &fend) < 0) break;
                ZTKdelete_feature_AP202(featureType, feature);
            }
            ZTKdelete_assembly_AP202(type, assembly);
            if (end || type == 1) break;
        }
    }
    ZTKclose_AP202();
    ztk::ZTKClearErrorList();
    return 0;
}

void RunCrafted(benchmark::State& state, int shape, long long n) {
    const CraftedFile& f = File(shape, n);
    if (chdir(BenchDir().c_str()) != 0) std::abort();  // the log goes there
    long long peak = ztkbench::PeakBytesOf([&] {
        if (OpenReadClose(f) != 0) state.SkipWithError("open failed");
    });
    for (auto _ : state) benchmark::DoNotOptimize(OpenReadClose(f));
    state.SetBytesProcessed(state.iterations() * f.bytes);
    state.counters["file_MB"] = static_cast<double>(f.bytes) / 1e6;
    if (peak > 0) state.counters["peak_mem_ratio"] = static_cast<double>(peak) / static_cast<double>(f.bytes);
}
void RunCrafted(benchmark::State& state, Shape shape) { RunCrafted(state, shape, state.range(0)); }

void BM_StyledItemChain(benchmark::State& state) { RunCrafted(state, kChain); }
void BM_UnreferencedPoints(benchmark::State& state) { RunCrafted(state, kPoints); }
void BM_LongColourName(benchmark::State& state) { RunCrafted(state, kLongName); }
void BM_DistinctEntityNames(benchmark::State& state) { RunCrafted(state, kNames); }
void BM_ComplexInstances(benchmark::State& state) { RunCrafted(state, kComplex); }
void BM_HugeRealList(benchmark::State& state) { RunCrafted(state, kRealList); }
void BM_DeeplyNestedList(benchmark::State& state) { RunCrafted(state, kNested); }
void BM_LongTextString(benchmark::State& state) { RunCrafted(state, kLongText); }
void BM_TinyInstances(benchmark::State& state) { RunCrafted(state, kTiny); }
// Arguments: which header text (an index of kHeaderTexts), its length.
void BM_LongHeaderText(benchmark::State& state) {
    state.SetLabel(kHeaderTexts[state.range(0)].name);
    RunCrafted(state, kHeaderText + static_cast<int>(state.range(0)), state.range(1));
}
void HeaderTextArgs(benchmark::internal::Benchmark* b) {
    for (long long which = 0; which < kHeaderTextCount; ++which) b->Args({which, 1000})->Args({which, 50000000});
}

}  // namespace

// The first size of each is a smoke run that CI makes; the second measures.
BENCHMARK(BM_StyledItemChain)->Arg(1000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UnreferencedPoints)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LongColourName)->Arg(1000)->Arg(50000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DistinctEntityNames)->Arg(1000)->Arg(5000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ComplexInstances)->Arg(1000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_HugeRealList)->Arg(1000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DeeplyNestedList)->Arg(1000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LongTextString)->Arg(1000)->Arg(50000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TinyInstances)->Arg(1000)->Arg(10000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LongHeaderText)->Apply(HeaderTextArgs)->Unit(benchmark::kMillisecond)->Iterations(1);
