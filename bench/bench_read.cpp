// Reading a whole drawing against opening it, for two drawings written by the library at 10
// thousand, 100 thousand and 1 million features: one of lines and circles only, and a mixed one
// with every feature kind in the proportions of a working drawing (see WriteMixed). Each
// iteration times, one after the other on the same file and in this process, the open alone, the
// whole read (open, every table, assembly and feature, close) and the MD5 of the file. The MD5 is
// the yardstick: it reads the file as the md5sum command does, timed like the open, so neither
// side pays the start of a process (md5sum through a shell did, and at 10 thousand features that
// start was a fair part of its time). The timed figure is the whole read. The counters give, each
// as the median over the iterations (_med) beside the fastest (_min):
//   read_over_open  whole read / open alone
//   open_over_md5   open alone / MD5 of the file
//   read_over_md5   whole read / MD5 of the file
//   peak_mem_ratio  peak memory of a whole read / file size
//   us_per_feature  whole read per feature, in microseconds
// A median ratio is the median of the ratios of single iterations, whose phases ran side by side;
// a fastest ratio is that of the fastest times of its phases, which a busy machine disturbs least.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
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
#include "md5.h"
#include "ztk_ap202.h"
#include "ztk_ap202_types.h"

namespace {

using ztkbench::BenchDir;
using Clock = std::chrono::steady_clock;

struct Drawing {
    std::string path;
    long long bytes = 0;
    long long features = 0;  // every feature written, in every assembly, the attribute block too
};

char g_empty[257];

std::vector<char> CName(const std::string& s) {
    std::vector<char> name(s.begin(), s.end());
    name.push_back('\0');
    return name;
}

void OpenForWriting(const std::string& path) {
    if (ZTKopen_AP202(CName(path).data(), 1, 0.01, 0.001, 0.0, 2, 2, g_empty, g_empty, g_empty, g_empty) != 0) {
        std::abort();
    }
}

// Writes one feature; a refusal ends the benchmark, for the drawing would be read short.
void Write(const char* type, void* data, long long& written) {
    char name[ZTK_FEATURE_TYPE_BUFFER_SIZE];
    std::snprintf(name, sizeof name, "%s", type);
    const int r = ZTKwrite_next_feature_AP202(name, data);
    if (r < 0) {
        std::fprintf(stderr, "%s after %lld features refused: %d\n", type, written, r);
        std::abort();
    }
    ++written;
}

void CloseWritten(Drawing& d, long long written) {
    const int closed = ZTKclose_AP202();
    if (closed != 0) {
        std::fprintf(stderr, "close: %d\n", closed);
        std::abort();
    }
    d.bytes = static_cast<long long>(std::filesystem::file_size(d.path));
    d.features = written;
}

template <class T>
void Copy(T& field, const char* text) {
    std::snprintf(field, sizeof field, "%s", text);
}

// A sheet of `features` features, lines and circles in turn, on two layers, two colours and two
// line types.
Drawing WriteLinesAndCircles(long long features) {
    Drawing d;
    d.path = BenchDir() + "/read_" + std::to_string(features) + ".stp";
    OpenForWriting(d.path);
    int layers[2], colours[2], types[2];
    int n = 0;
    for (const char* name : {"outline", "centre"}) {
        ZTKT_LAYER layer{};
        Copy(layer.name, name);
        layer.flag = 1;
        layers[n++] = ZTKwrite_table_AP202(ZTK_TABLE_LAYER, &layer);
    }
    n = 0;
    for (const char* name : {"red", "blue"}) {
        ZTKT_PREDEF_COLOUR colour{};
        Copy(colour.name, name);
        colours[n++] = ZTKwrite_table_AP202(ZTK_TABLE_PREDEF_COLOUR, &colour);
    }
    n = 0;
    for (const char* name : {"continuous", "dashed"}) {
        ZTKT_PREDEF_LINETYPE type{};
        Copy(type.name, name);
        types[n++] = ZTKwrite_table_AP202(ZTK_TABLE_PREDEF_LINETYPE, &type);
    }
    ZTKT_LINE_WIDTH width{0.35};
    int widthCode = ZTKwrite_table_AP202(ZTK_TABLE_LINE_WIDTH, &width);
    ZTKA_SHEET sheet{};
    Copy(sheet.name, "sheet");
    sheet.sheet_size = 2;
    sheet.orientation = 1;
    ZTKwrite_assembly_name_AP202(ZTK_ASSEMBLY_SHEET, &sheet);
    long long written = 0;
    for (long long i = 0; i < features; ++i) {
        ZTKStyleCodes style{layers[i % 2], colours[(i / 2) % 2], types[(i / 4) % 2], widthCode};
        double x = static_cast<double>(i % 1000) * 0.5;
        double y = static_cast<double>(i / 1000) * 0.25;
        if (i % 2 == 0) {
            ZTKF_LINE line{style, x, y, x + 12.5, y + 3.125};
            Write("LINE", &line, written);
        } else {
            ZTKF_CIRCLE circle{style, x, y, 1.5 + static_cast<double>(i % 7)};
            Write("CIRCLE", &circle, written);
        }
    }
    CloseWritten(d, written);
    return d;
}

// ---- The mixed drawing ----
// Its sheet is laid out in cells of 100 features; each cell draws a part: outlines and centre
// lines, holes and arcs, texts and dimensions, a few symbols, placements of two standard parts,
// and four filled or hatched areas, whose boundaries are four closed composite curves of one
// polyline each written before the sheet. Per cell:
//   composite curves 4 (their polylines counted as features)
//   LINE 32, ARC 10, CIRCLE 8, POLYLINE 8, SPLINE 2, ELLIPSE 1, ELLIPSE_ARC 1, CLOTHOID 1,
//   TEXT 10 (two in Japanese), POINT_MARKER 2, EXTERNALLY_DEFINED_SYMBOL 1, SFIG_LOCATE 2,
//   LINEAR_DIMENSION 6, RADIUS_DIMENSION 2, DIAMETER_DIMENSION 2, CURVE_DIMENSION 1,
//   ANGULAR_DIMENSION 1, LABEL 1, BALLOON 1, EXTERNALLY_DEFINED_HATCH 1,
//   FILL_AREA_STYLE_COLOUR 1, FILL_AREA_STYLE_HATCHING 1, FILL_AREA_STYLE_TILES 1.
// The tables hold four layers (one hidden), predefined and user colours, predefined and user line
// types, a width and a font; the two standard parts are subfigure definitions of three and two
// features, and the sheet ends with the attribute block.

constexpr int kCellFeatures = 100;
constexpr int kCellCurves = 4;

// The text group of a dimension, label or balloon at (x, y).
ZTKTextFields TextAt(const char* str, double x, double y) {
    ZTKTextFields t{};
    t.text_flag = 1;
    t.font = 1;
    Copy(t.str, str);
    t.text_x = x;
    t.text_y = y;
    t.text_height = 3.5;
    t.text_width = 2.5 * static_cast<double>(std::strlen(str));
    t.text_spacing = 0.5;
    t.text_base_point = 2;
    t.text_direction = 1;
    return t;
}

ZTKArrowFields ArrowAt(double x, double y) { return ZTKArrowFields{1, 1, x, y, 1.0}; }

void AddPoints(ZTKDoubleArray& xs, ZTKDoubleArray& ys, std::initializer_list<std::pair<double, double>> points,
               double x0, double y0) {
    for (const auto& [x, y] : points) {
        xs.Add(x0 + x);
        ys.Add(y0 + y);
    }
}

ZTKHoleFields BoundaryOf(int out, int hole) {
    ZTKHoleFields b{};
    b.out_id = out;
    if (hole > 0) {
        b.in_id.Add(hole);
        b.hole_count = 1;
    }
    return b;
}

// The tables of the mixed drawing: layers 1 to 4 (4 hidden), colours 1 to 3 predefined and 17 a
// user colour, line types 1 and 2 predefined and 17 a user type, width 4 and font 1.
void WriteMixedTables() {
    const char* layers[] = {"OUTLINE", "CENTRE", "DIMENSION", "HIDDEN"};
    for (int i = 0; i < 4; ++i) {
        ZTKT_LAYER layer{};
        Copy(layer.name, layers[i]);
        layer.flag = i < 3 ? 1 : 0;
        ZTKwrite_table_AP202(ZTK_TABLE_LAYER, &layer);
    }
    for (const char* name : {"black", "red", "green"}) {
        ZTKT_PREDEF_COLOUR colour{};
        Copy(colour.name, name);
        ZTKwrite_table_AP202(ZTK_TABLE_PREDEF_COLOUR, &colour);
    }
    ZTKT_USER_COLOUR orange{200, 100, 50};
    ZTKwrite_table_AP202(ZTK_TABLE_USER_COLOUR, &orange);
    for (const char* name : {"continuous", "dashed"}) {
        ZTKT_PREDEF_LINETYPE type{};
        Copy(type.name, name);
        ZTKwrite_table_AP202(ZTK_TABLE_PREDEF_LINETYPE, &type);
    }
    ZTKT_USER_LINETYPE dotDash{};
    Copy(dotDash.name, "dot dash");
    dotDash.segment = 4;
    dotDash.pitch[0] = 5;
    dotDash.pitch[1] = 1;
    dotDash.pitch[2] = 0.5;
    dotDash.pitch[3] = 1;
    ZTKwrite_table_AP202(ZTK_TABLE_USER_LINETYPE, &dotDash);
    ZTKT_LINE_WIDTH width{0.35};
    ZTKwrite_table_AP202(ZTK_TABLE_LINE_WIDTH, &width);
    ZTKT_TEXT_FONT font{};
    Copy(font.name, "Mincho-0.8-0.2");
    ZTKwrite_table_AP202(ZTK_TABLE_TEXT_FONT, &font);
}

// The two standard parts that the cells place: a bolt and a pin, drawing parts (kind 4), which
// may be placed any number of times.
void WriteStandardParts(long long& written) {
    ZTKA_SFIG_ORG bolt{};
    Copy(bolt.name, "BOLT");
    bolt.kind = 4;
    ZTKwrite_assembly_name_AP202(ZTK_ASSEMBLY_SFIG_ORG, &bolt);
    ZTKF_CIRCLE head{{1, 1, 1, 4}, 0, 0, 4};
    Write("CIRCLE", &head, written);
    ZTKF_LINE left{{1, 1, 1, 4}, -1.5, -4, -1.5, -20};
    Write("LINE", &left, written);
    ZTKF_LINE right{{1, 1, 1, 4}, 1.5, -4, 1.5, -20};
    Write("LINE", &right, written);
    ZTKA_SFIG_ORG pin{};
    Copy(pin.name, "PIN");
    pin.kind = 4;
    ZTKwrite_assembly_name_AP202(ZTK_ASSEMBLY_SFIG_ORG, &pin);
    ZTKF_CIRCLE pinHead{{1, 1, 1, 4}, 0, 0, 1};
    Write("CIRCLE", &pinHead, written);
    ZTKF_LINE axis{{2, 2, 2, 4}, 0, -2, 0, 2};
    Write("LINE", &axis, written);
}

// The four boundaries of a cell at (x0, y0): a plate outline, a window in it, and two pads; each
// a closed polyline in a composite curve of its own. Their assembly numbers go into `numbers`.
void WriteCellBoundaries(double x0, double y0, int numbers[kCellCurves], long long& written) {
    static const std::initializer_list<std::pair<double, double>> shapes[kCellCurves] = {
        {{10, 10}, {90, 10}, {90, 60}, {10, 60}, {10, 10}},
        {{30, 20}, {50, 20}, {50, 40}, {30, 40}, {30, 20}},
        {{100, 10}, {140, 10}, {140, 30}, {100, 10}},
        {{100, 40}, {140, 40}, {140, 70}, {100, 70}, {100, 40}},
    };
    for (int i = 0; i < kCellCurves; ++i) {
        // The window is hidden, as a construction outline is.
        ZTKA_COMPOSITE_CURVE_ORG curve{1, 1, 4, i == 1 ? 0 : 1};
        numbers[i] = ZTKwrite_assembly_name_AP202(ZTK_ASSEMBLY_COMPOSITE_CURVE, &curve);
        if (numbers[i] < 0) std::abort();
        ZTKF_POLYLINE outline{};
        outline.style = {1, 1, 1, 4};
        AddPoints(outline.x, outline.y, shapes[i], x0, y0);
        outline.number = outline.x.GetSize();
        Write("POLYLINE", &outline, written);
    }
}

// The 96 sheet features of cell `cell` at (x0, y0), the boundaries of its areas given.
void WriteCellFeatures(long long cell, double x0, double y0, const int areas[kCellCurves], long long& written) {
    const int c = static_cast<int>(cell % 97);  // varies sizes and texts from cell to cell
    const ZTKStyleCodes outline{1, 1, 1, 4}, centre{2, 2, 2, 4}, dimension{3, 3, 1, 4}, orange{1, 17, 17, 4};
    for (int i = 0; i < 32; ++i) {
        const double t = i * 5.0 + c * 0.01;
        ZTKF_LINE line{i % 4 == 3 ? centre : outline, x0 + t, y0, x0 + t + 4.5, y0 + 80 - i};
        Write("LINE", &line, written);
    }
    for (int i = 0; i < 10; ++i) {
        const double start = i * 9.0;
        ZTKF_ARC arc{i % 5 == 0 ? orange : outline, x0 + 10 + i * 12, y0 + 90, 3 + i * 0.5, i % 2, start, start + 90};
        Write("ARC", &arc, written);
    }
    for (int i = 0; i < 8; ++i) {
        ZTKF_CIRCLE hole{outline, x0 + 15 + i * 15, y0 + 100, 2.5 + (c + i) % 5};
        Write("CIRCLE", &hole, written);
    }
    for (int i = 0; i < 8; ++i) {
        ZTKF_POLYLINE polyline{};
        polyline.style = i % 2 ? centre : outline;
        AddPoints(polyline.x, polyline.y, {{0, 0}, {10, 2}, {15, 12}, {25, 12}}, x0 + i * 18, y0 + 110 + (i % 3));
        if (i % 4 == 0) AddPoints(polyline.x, polyline.y, {{30, 20}, {40, 20}}, x0 + i * 18, y0 + 110);
        polyline.number = polyline.x.GetSize();
        Write("POLYLINE", &polyline, written);
    }
    for (int i = 0; i < 2; ++i) {
        ZTKF_SPLINE spline{};
        spline.style = outline;
        spline.open_close = 1;
        AddPoints(spline.x, spline.y, {{0, 0}, {5, 8}, {12, 3}, {20, 10}, {28, 2}}, x0 + i * 40, y0 + 140);
        spline.number = spline.x.GetSize();
        Write("SPLINE", &spline, written);
    }
    ZTKF_ELLIPSE ellipse{outline, x0 + 120, y0 + 130, 12, 6, 15.0 + c};
    Write("ELLIPSE", &ellipse, written);
    ZTKF_ELLIPSE_ARC ellipseArc{outline, x0 + 150, y0 + 130, 10, 5, 1, 0, 45, 270};
    Write("ELLIPSE_ARC", &ellipseArc, written);
    ZTKF_CLOTHOID clothoid{centre, x0 + 160, y0 + 10, 50, 1, 15, 5, 40};
    Write("CLOTHOID", &clothoid, written);

    // Texts: part names, notes and numbers, two in Japanese (CP932).
    static const char* const texts[10] = {"PLATE A-", "NOTE: DEBURR ALL EDGES", "\x95\x94\x95\x69", "MATERIAL SS400",
                                          "SCALE 1:2", "\x83\x7b\x83\x8b\x83\x67 M8", "REV", "T=6", "QTY 2",
                                          "UNLESS OTHERWISE SPECIFIED"};
    for (int i = 0; i < 10; ++i) {
        ZTKF_TEXT text{1, 1, 1, "", x0 + 5, y0 + 150 + i * 5, 3.5, 40, 0.5, i % 3 == 2 ? 90.0 : 0.0, 0, 1, 1};
        std::snprintf(text.str, sizeof text.str, "%s%d", texts[i], c);
        Write("TEXT", &text, written);
    }
    for (int i = 0; i < 2; ++i) {
        ZTKF_POINT_MARKER marker{2, 2, x0 + 50 + i * 30, y0 + 30, 1 + i, 0, 2};
        Write("POINT_MARKER", &marker, written);
    }
    ZTKF_EXTERNALLY_DEFINED_SYMBOL symbol{1, 1, 1, "datum", x0 + 170, y0 + 150, 0, 1};
    Write("EXTERNALLY_DEFINED_SYMBOL", &symbol, written);
    ZTKF_SFIG_LOCATE bolt{1, "BOLT", x0 + 60, y0 + 50, 90, 1, 1};
    Write("SFIG_LOCATE", &bolt, written);
    ZTKF_SFIG_LOCATE pin{1, "PIN", x0 + 70, y0 + 50, 45, 1, 1};
    Write("SFIG_LOCATE", &pin, written);

    // Dimensions: six linear ones (two with projection lines), two radii, two diameters, an arc
    // length and an angle.
    char value[32];
    for (int i = 0; i < 6; ++i) {
        ZTKF_LINEAR_DIMENSION d{};
        d.style = dimension;
        const double y = y0 - 10 - i * 8;
        d.dim_x1 = x0 + 10;
        d.dim_y1 = y;
        d.dim_x2 = x0 + 90 - i * 5;
        d.dim_y2 = y;
        if (i < 2) {
            d.projection1 = ZTKProjectionFields{1, d.dim_x1, y0 + 10, d.dim_x1, y0 + 8, d.dim_x1, y - 2};
            d.projection2 = ZTKProjectionFields{1, d.dim_x2, y0 + 10, d.dim_x2, y0 + 8, d.dim_x2, y - 2};
        }
        d.arrow1 = ArrowAt(d.dim_x1, y);
        d.arrow2 = ArrowAt(d.dim_x2, y);
        std::snprintf(value, sizeof value, "%d", 80 - i * 5);
        d.text = TextAt(value, (d.dim_x1 + d.dim_x2) / 2, y + 1);
        Write("LINEAR_DIMENSION", &d, written);
    }
    for (int i = 0; i < 2; ++i) {
        const double cx = x0 + 15 + i * 15, cy = y0 + 100, r = 2.5 + (c + i) % 5;
        ZTKF_RADIUS_DIMENSION radius{dimension, cx, cy, cx + r, cy, ArrowAt(cx + r, cy), {}};
        std::snprintf(value, sizeof value, "R%g", r);
        radius.text = TextAt(value, cx + r + 4, cy + 2);
        Write("RADIUS_DIMENSION", &radius, written);
        ZTKF_DIAMETER_DIMENSION diameter{dimension,          cx - r, cy, cx + r, cy, ArrowAt(cx - r, cy),
                                         ArrowAt(cx + r, cy), {}};
        std::snprintf(value, sizeof value, "D%g", 2 * r);
        diameter.text = TextAt(value, cx, cy - r - 4);
        Write("DIAMETER_DIMENSION", &diameter, written);
    }
    for (const char* kind : {"CURVE_DIMENSION", "ANGULAR_DIMENSION"}) {
        const bool angular = kind[0] == 'A';
        const double cx = x0 + 10 + (angular ? 48 : 0), cy = y0 + 90, r = angular ? 20 : 3;
        ZTKF_CURVE_DIMENSION d{};
        d.style = dimension;
        d.center_x = cx;
        d.center_y = cy;
        d.radius = r;
        d.start_angle = 0;
        d.end_angle = 90;
        if (angular) {
            d.projection1 = ZTKProjectionFields{1, cx + 2, cy, cx + 5, cy, cx + r + 2, cy};
            d.projection2 = ZTKProjectionFields{1, cx, cy + 2, cx, cy + 5, cx, cy + r + 2};
        }
        d.arrow1 = ArrowAt(cx + r, cy);
        d.arrow2 = ArrowAt(cx, cy + r);
        d.text = TextAt(angular ? "90" : "4.71", cx + r, cy + r);
        Write(kind, &d, written);
    }
    ZTKF_LABEL label{};
    label.style = dimension;
    AddPoints(label.x, label.y, {{50, 50}, {60, 60}, {70, 60}}, x0, y0);
    label.vertex_count = label.x.GetSize();
    label.arrow_code = 6;
    label.arrow_scale = 1;
    label.text = TextAt("C0.5", x0 + 75, y0 + 60);
    Write("LABEL", &label, written);
    ZTKF_BALLOON balloon{};
    balloon.style = dimension;
    AddPoints(balloon.x, balloon.y, {{60, 30}, {70, 40}, {80, 40}}, x0, y0);
    balloon.vertex_count = balloon.x.GetSize();
    balloon.center_x = x0 + 85;
    balloon.center_y = y0 + 40;
    balloon.radius = 5;
    balloon.arrow_code = 6;
    balloon.arrow_scale = 1;
    std::snprintf(value, sizeof value, "%d", 1 + c % 9);
    balloon.text = TextAt(value, x0 + 85, y0 + 40);
    Write("BALLOON", &balloon, written);

    // The areas: the plate hatched around its window, the pads filled, hatched and tiled.
    ZTKF_EXTERNALLY_DEFINED_HATCH hatch{};
    hatch.layer = 1;
    Copy(hatch.name, "ANSI31");
    hatch.boundary = BoundaryOf(areas[0], areas[1]);
    Write("EXTERNALLY_DEFINED_HATCH", &hatch, written);
    ZTKF_FILL_AREA_STYLE_COLOUR colour{};
    colour.layer = 1;
    colour.color = 2;
    colour.boundary = BoundaryOf(areas[2], 0);
    Write("FILL_AREA_STYLE_COLOUR", &colour, written);
    ZTKF_FILL_AREA_STYLE_HATCHING hatching{};
    hatching.layer = 1;
    hatching.pattern_count = 2;
    for (int i = 0; i < 2; ++i) {
        hatching.color[i] = 1;
        hatching.type[i] = 1;
        hatching.line_width[i] = 4;
        hatching.start_x[i] = x0 + 100;
        hatching.start_y[i] = y0 + 40;
        hatching.spacing[i] = 2 + i;
        hatching.angle[i] = 45 + 90 * i;
    }
    hatching.boundary = BoundaryOf(areas[3], 0);
    Write("FILL_AREA_STYLE_HATCHING", &hatching, written);
    ZTKF_FILL_AREA_STYLE_TILES tiles{};
    tiles.layer = 1;
    Copy(tiles.name, "brick");
    tiles.color = 1;
    tiles.x = x0 + 100;
    tiles.y = y0 + 10;
    tiles.vector1_size = 5;
    tiles.vector2_size = 3;
    tiles.vector2_angle = 90;
    tiles.scale_x = 1;
    tiles.scale_y = 1;
    tiles.boundary = BoundaryOf(areas[2], 0);
    Write("FILL_AREA_STYLE_TILES", &tiles, written);
}

// The mixed drawing of about `features` features (a whole number of cells, and the five features
// of the standard parts and the attribute block).
Drawing WriteMixed(long long features) {
    Drawing d;
    d.path = BenchDir() + "/mixed_" + std::to_string(features) + ".stp";
    OpenForWriting(d.path);
    WriteMixedTables();
    long long written = 0;
    WriteStandardParts(written);
    const long long cells = std::max(1LL, features / kCellFeatures);
    std::vector<int> areas(static_cast<std::size_t>(cells) * kCellCurves);
    auto origin = [](long long cell) {
        return std::pair<double, double>{static_cast<double>(cell % 100) * 200, static_cast<double>(cell / 100) * 250};
    };
    for (long long cell = 0; cell < cells; ++cell) {
        const auto [x0, y0] = origin(cell);
        WriteCellBoundaries(x0, y0, &areas[static_cast<std::size_t>(cell) * kCellCurves], written);
    }
    ZTKA_SHEET sheet{};
    Copy(sheet.name, "ASSEMBLY");
    sheet.sheet_size = 0;
    sheet.orientation = 1;
    ZTKwrite_assembly_name_AP202(ZTK_ASSEMBLY_SHEET, &sheet);
    for (long long cell = 0; cell < cells; ++cell) {
        const auto [x0, y0] = origin(cell);
        WriteCellFeatures(cell, x0, y0, &areas[static_cast<std::size_t>(cell) * kCellCurves], written);
    }
    ZTKF_ATTRIBUTE attribute = {"manufacture", "C-100", "order", "Mixed drawing", "D-0001", "part",
                                "A",           2024,    4,       1,               "designer", "works"};
    if (ZTKwrite_next_feature_AP202(const_cast<char*>("ATTRIBUTE"), &attribute) < 0) std::abort();
    ++written;
    CloseWritten(d, written);
    return d;
}

enum DrawingKind { kLinesAndCircles, kMixed };

const Drawing& DrawingOf(DrawingKind kind, long long features) {
    static std::map<std::pair<int, long long>, Drawing> drawings;
    const std::pair<int, long long> key{kind, features};
    auto it = drawings.find(key);
    if (it == drawings.end()) {
        it = drawings.emplace(key, kind == kMixed ? WriteMixed(features) : WriteLinesAndCircles(features)).first;
    }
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

template <class F>
double SecondsOf(F&& call) {
    Clock::time_point start = Clock::now();
    call();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The times of one phase over the iterations.
struct Phase {
    std::vector<double> seconds;
    double Fastest() const { return *std::min_element(seconds.begin(), seconds.end()); }
};

// The median of a / b over the iterations, and the ratio of their fastest times.
void Ratio(benchmark::State& state, const std::string& name, const Phase& a, const Phase& b) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.seconds.size(); ++i) ratios.push_back(a.seconds[i] / b.seconds[i]);
    state.counters[name + "_med"] = Median(ratios);
    state.counters[name + "_min"] = a.Fastest() / b.Fastest();
}

void BM_WholeRead(benchmark::State& state, DrawingKind kind) {
    if (chdir(BenchDir().c_str()) != 0) std::abort();  // the log goes there
    const Drawing& d = DrawingOf(kind, state.range(0));
    {
        ztkbench::Md5 known;
        known.Update(reinterpret_cast<const unsigned char*>("abc"), 3);
        if (known.HexDigest() != "900150983cd24fb0d6963f7d28e17f72") std::abort();
    }
    // A first pass of each phase, untimed, so that the file is in the page cache for all three.
    if (ReadAll(d) != d.features) state.SkipWithError("the whole read lost features");
    if (OpenOnly(d) != 0) state.SkipWithError("the open failed");
    if (ztkbench::Md5OfFile(d.path).empty()) state.SkipWithError("the file could not be read");
    Phase open, read, md5;
    std::vector<double> peaks;
    for (auto _ : state) {
        // The three on the same file, one after the other, so that a slow phase of the machine
        // weighs on all of them alike. The peak memory of the whole read is taken around it,
        // outside its time.
        open.seconds.push_back(SecondsOf([&] { benchmark::DoNotOptimize(OpenOnly(d)); }));
        double r = 0;
        const long long peak =
            ztkbench::PeakBytesOf([&] { r = SecondsOf([&] { benchmark::DoNotOptimize(ReadAll(d)); }); });
        read.seconds.push_back(r);
        if (peak > 0) peaks.push_back(static_cast<double>(peak) / static_cast<double>(d.bytes));
        md5.seconds.push_back(SecondsOf([&] { benchmark::DoNotOptimize(ztkbench::Md5OfFile(d.path)); }));
        state.SetIterationTime(r);
    }
    if (read.seconds.empty()) return;  // skipped
    state.SetBytesProcessed(state.iterations() * d.bytes);
    state.SetItemsProcessed(state.iterations() * d.features);
    state.counters["file_MB"] = static_cast<double>(d.bytes) / 1e6;
    state.counters["features"] = static_cast<double>(d.features);
    Ratio(state, "read_over_open", read, open);
    Ratio(state, "open_over_md5", open, md5);
    Ratio(state, "read_over_md5", read, md5);
    if (!peaks.empty()) {
        state.counters["peak_mem_ratio_med"] = Median(peaks);
        state.counters["peak_mem_ratio_min"] = *std::min_element(peaks.begin(), peaks.end());
    }
    const double perFeature = 1e6 / static_cast<double>(d.features);
    state.counters["us_per_feature_med"] = Median(read.seconds) * perFeature;
    state.counters["us_per_feature_min"] = read.Fastest() * perFeature;
}

// Both drawings at every size, with enough iterations for the median and the fastest of each
// phase to mean something.
const int g_registered = [] {
    const struct {
        long long features;
        int iterations;
    } sizes[] = {{10000, 15}, {100000, 7}, {1000000, 5}};
    for (const auto& size : sizes) {
        for (const auto& [name, kind] : {std::pair{"lines_circles", kLinesAndCircles}, std::pair{"mixed", kMixed}}) {
            benchmark::RegisterBenchmark((std::string("BM_WholeRead/") + name).c_str(), BM_WholeRead, kind)
                ->Arg(size.features)
                ->Iterations(size.iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return 0;
}();

}  // namespace
