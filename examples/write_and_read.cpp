// Writes a small drawing and reads it back through the library's exports, printing what the
// library reports on the way.
//
// The drawing: the tables (two colours, a line type, a width, a shown and a hidden layer), a
// subfigure definition with a circle and a line, a hidden composite curve of two arcs and a
// polyline, a closed square, and the sheet with a line, a circle, an arc, an ellipse, an elliptic
// arc, a polyline, a spline, a clothoid, a text, a point marker, an externally defined symbol, a
// placement of the subfigure, a linear dimension, a label, a colour fill over the square and the
// attribute block.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "ztk_ap202.h"

namespace {

void PrintMessages() {
    char* name = nullptr;
    char* message = nullptr;
    int code = 0;
    while (ZTKPopMsg_AP202(name, &code, message) != 1) {
        std::printf("  message %d [%s]\n", code, name);
    }
}

// Prints a call's result and the messages it left.
int Report(const char* what, int result) {
    std::printf("%s: %d\n", what, result);
    PrintMessages();
    return result;
}

int Feature(const char* type, void* data) {
    char name[64];
    std::snprintf(name, sizeof name, "%s", type);
    return Report(type, ZTKwrite_next_feature_AP202(name, data));
}

const ZTKStyleCodes kBase = {1, 1, 1, 4};    // layer BASE, black, continuous, 0.35
const ZTKStyleCodes kHidden = {2, 2, 1, 4};  // layer HIDDEN, red

void WriteTables() {
    ZTKT_PREDEF_COLOUR black = {"black"};
    ZTKT_PREDEF_COLOUR red = {"red"};
    ZTKT_PREDEF_LINETYPE continuous = {"continuous"};
    ZTKT_LINE_WIDTH width = {0.35};
    ZTKT_LAYER base = {"BASE", 1};
    ZTKT_LAYER hidden = {"HIDDEN", 0};
    ZTKT_TEXT_FONT font = {"Mincho"};
    Report("colour black", ZTKwrite_table_AP202(2, &black));
    Report("colour red", ZTKwrite_table_AP202(2, &red));
    Report("line type continuous", ZTKwrite_table_AP202(4, &continuous));
    Report("width 0.35", ZTKwrite_table_AP202(6, &width));
    Report("layer BASE", ZTKwrite_table_AP202(1, &base));
    Report("layer HIDDEN", ZTKwrite_table_AP202(1, &hidden));
    Report("text font Mincho", ZTKwrite_table_AP202(7, &font));
}

void WriteSubfigure() {
    ZTKA_SFIG_ORG definition = {"BOLT", 2};
    Report("subfigure definition BOLT", ZTKwrite_assembly_name_AP202(2, &definition));
    ZTKF_CIRCLE head = {kBase, 0.0, 0.0, 4.0};
    ZTKF_LINE shank = {kBase, 0.0, -4.0, 0.0, -20.0};
    Feature("CIRCLE", &head);
    Feature("LINE", &shank);
}

void WriteCompositeCurve() {
    ZTKA_COMPOSITE_CURVE_ORG curve = {2, 1, 4, 0};  // red, continuous, 0.35, hidden
    Report("composite curve", ZTKwrite_assembly_name_AP202(3, &curve));
    ZTKF_ARC upper = {kBase, 50.0, 50.0, 10.0, 0, 0.0, 180.0};
    ZTKF_ARC lower = {kBase, 50.0, 50.0, 10.0, 0, 180.0, 360.0};
    Feature("ARC", &upper);
    Feature("ARC", &lower);
    ZTKF_POLYLINE tail = {kBase, 2, {}, {}};
    tail.x.Add(40.0), tail.y.Add(50.0);
    tail.x.Add(20.0), tail.y.Add(50.0);
    Feature("POLYLINE", &tail);
}

// A closed square, the boundary of the colour fill on the sheet; its assembly number is returned.
int WriteSquare() {
    ZTKA_COMPOSITE_CURVE_ORG curve = {1, 1, 4, 1};  // black, continuous, 0.35, shown
    const int number = Report("composite curve (square)", ZTKwrite_assembly_name_AP202(3, &curve));
    ZTKF_POLYLINE square = {kBase, 0, {}, {}};
    const double corners[5][2] = {{340, 200}, {380, 200}, {380, 240}, {340, 240}, {340, 200}};
    for (const auto& c : corners) square.x.Add(c[0]), square.y.Add(c[1]), ++square.number;
    Feature("POLYLINE", &square);
    return number;
}

// The text group of a callout: "text" at (x, y), 5 high, in the font of code 1.
ZTKTextFields CalloutText(const char* text, double x, double y) {
    ZTKTextFields t{};
    t.text_flag = 1;
    t.font = 1;
    std::snprintf(t.str, sizeof t.str, "%s", text);
    t.text_x = x, t.text_y = y;
    t.text_height = 5.0, t.text_width = 5.0 * std::strlen(text);
    t.text_base_point = 1, t.text_direction = 1;
    return t;
}

// A dimension, a label and a colour fill over the square.
void WriteAnnotations(int square) {
    ZTKF_LINEAR_DIMENSION width{};
    width.style = kBase;
    width.dim_x1 = 340.0, width.dim_y1 = 190.0, width.dim_x2 = 380.0, width.dim_y2 = 190.0;
    width.projection1 = {1, 340.0, 200.0, 340.0, 198.0, 340.0, 188.0};
    width.projection2 = {1, 380.0, 200.0, 380.0, 198.0, 380.0, 188.0};
    width.arrow1 = {1, 1, 340.0, 190.0, 1.0};
    width.arrow2 = {1, 2, 380.0, 190.0, 1.0};
    width.text = CalloutText("40", 357.0, 192.0);
    Feature("LINEAR_DIMENSION", &width);

    ZTKF_LABEL note{};
    note.style = kBase;
    note.vertex_count = 3;
    const double leader[3][2] = {{380.0, 240.0}, {395.0, 255.0}, {405.0, 255.0}};
    for (const auto& v : leader) note.x.Add(v[0]), note.y.Add(v[1]);
    note.arrow_code = 1;
    note.arrow_scale = 1.0;
    note.text = CalloutText("NOTE", 396.0, 257.0);
    Feature("LABEL", &note);

    ZTKF_FILL_AREA_STYLE_COLOUR fill{};
    fill.layer = 1;
    fill.color = 2;
    fill.boundary.out_id = square;
    Feature("FILL_AREA_STYLE_COLOUR", &fill);
}

void WriteSheet(int square) {
    ZTKA_SHEET sheet = {"EXAMPLE", 3, 1, 0, 0};  // A3, horizontal
    Report("sheet", ZTKwrite_assembly_name_AP202(1, &sheet));
    ZTKF_LINE border = {kBase, 10.0, 10.0, 410.0, 10.0};
    ZTKF_CIRCLE hole = {kBase, 100.0, 100.0, 15.0};
    ZTKF_ARC arc = {kBase, 200.0, 100.0, 30.0, 0, 0.0, 90.0};
    ZTKF_ELLIPSE ellipse = {kHidden, 300.0, 150.0, 40.0, 20.0, 30.0};
    ZTKF_ELLIPSE_ARC ellipseArc = {kBase, 300.0, 60.0, 40.0, 20.0, 1, 0.0, 45.0, 270.0};
    Feature("LINE", &border);
    Feature("CIRCLE", &hole);
    Feature("ARC", &arc);
    Feature("ELLIPSE", &ellipse);
    Feature("ELLIPSE_ARC", &ellipseArc);
    ZTKF_POLYLINE zigzag = {kBase, 0, {}, {}};
    ZTKF_SPLINE wave = {kBase, 1, 0, {}, {}};
    for (int i = 0; i < 4; ++i) {
        zigzag.x.Add(20.0 + 10.0 * i), zigzag.y.Add(i % 2 ? 250.0 : 240.0), ++zigzag.number;
        wave.x.Add(100.0 + 10.0 * i), wave.y.Add(i % 3 ? 260.0 : 240.0), ++wave.number;
    }
    ZTKF_CLOTHOID clothoid = {kBase, 200.0, 240.0, 50.0, 0, 0.0, 0.0, 40.0};
    ZTKF_TEXT text = {1, 1, 1, "EXAMPLE", 300.0, 250.0, 5.0, 35.0, 0.5, 0.0, 0.0, 1, 1};
    ZTKF_POINT_MARKER marker = {1, 1, 380.0, 250.0, 4, 0.0, 1.0};
    ZTKF_EXTERNALLY_DEFINED_SYMBOL symbol = {1, 1, 1, "datum", 390.0, 250.0, 0.0, 1.0};
    ZTKF_SFIG_LOCATE bolt = {1, "BOLT", 150.0, 150.0, 90.0, 1.0, 1.0};
    Feature("POLYLINE", &zigzag);
    Feature("SPLINE", &wave);
    Feature("CLOTHOID", &clothoid);
    Feature("TEXT", &text);
    Feature("POINT_MARKER", &marker);
    Feature("EXTERNALLY_DEFINED_SYMBOL", &symbol);
    Feature("SFIG_LOCATE", &bolt);
    WriteAnnotations(square);
    ZTKF_ATTRIBUTE attribute = {"manufacture", "C-100", "order", "Example drawing", "D-0001", "part",
                                "A",           2024,    4,       1,                 "designer", "works"};
    Feature("ATTRIBUTE", &attribute);
}

// Reads the features of the assembly just read, printing each one (the coordinates of lines).
void ReadFeatures() {
    for (int i = 0; i < 1000; ++i) {
        char type[64] = "";
        void* data = nullptr;
        int end = 0;
        const int r = ZTKread_next_feature_AP202(type, data, &end);
        if (r >= 0 && std::strcmp(type, "LINE") == 0 && data) {
            const auto* line = static_cast<const ZTKF_LINE*>(data);
            std::printf("  feature %s: %d (%g,%g)-(%g,%g) layer %d\n", type, r, line->start_x, line->start_y,
                        line->end_x, line->end_y, line->style.layer);
        } else {
            std::printf("  feature %s: %d\n", type, r);
        }
        PrintMessages();
        if (data) ZTKdelete_feature_AP202(type, data);
        if (r < 0 || end) break;
    }
}

// Reads back everything: the layers, the sheet, the composite curves and the subfigure
// definitions, each with its features.
void ReadBack(char* file) {
    char t1[257] = "", t2[257] = "", t3[257] = "", t4[257] = "";
    if (Report("open for reading", ZTKopen_AP202(file, 0, 0.01, 0.001, 0.0, 2, 2, t1, t2, t3, t4)) < 0) return;
    std::printf("  author [%s] organization [%s] system [%s] version [%s]\n", t1, t2, t3, t4);
    for (int i = 0; i < 256; ++i) {
        ZTKT_LAYER layer{};
        int end = 0;
        const int code = ZTKread_table_AP202(1, &layer, &end);
        if (code < 0) break;
        std::printf("  layer %d [%s] %s\n", code, layer.name, layer.flag ? "shown" : "hidden");
        if (end) break;
    }
    PrintMessages();
    for (int type : {1, 3, 2}) {
        for (int a = 0; a < 100; ++a) {
            void* assembly = nullptr;
            int end = 0;
            const int r = ZTKread_assembly_name_AP202(type, assembly, &end);
            if (r < 0) break;
            if (type == 1) {
                std::printf("read sheet [%s]: %d\n", static_cast<ZTKA_SHEET*>(assembly)->name, r);
            } else if (type == 2) {
                std::printf("read subfigure definition [%s]: %d\n", static_cast<ZTKA_SFIG_ORG*>(assembly)->name, r);
            } else {
                std::printf("read composite curve %d\n", r);
            }
            ReadFeatures();
            ZTKdelete_assembly_AP202(type, assembly);
            if (end || type == 1) break;
        }
        PrintMessages();
    }
    Report("close", ZTKclose_AP202());
}

}  // namespace

int main(int argc, char** argv) {
    char file[260] = "example.stp";
    if (argc > 1) std::snprintf(file, sizeof file, "%s", argv[1]);
    char author[257] = "example author";
    char organization[257] = "example organization";
    char system[257] = "example system";
    char unused[257] = "";

    if (Report("open for writing", ZTKopen_AP202(file, 1, 0.01, 0.001, 0.0, 2, 2, author, organization, system,
                                                 unused)) < 0) {
        return 1;
    }
    WriteTables();
    WriteSubfigure();
    WriteCompositeCurve();
    const int square = WriteSquare();
    WriteSheet(square);
    Report("close", ZTKclose_AP202());

    ReadBack(file);
    return 0;
}
