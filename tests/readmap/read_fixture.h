// Helpers of the read-path tests: open a file for reading, read assemblies and every feature of
// the current assembly through the exports.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/open_info.h"
#include "handout/handout.h"
#include "p21/instance_table.h"
#include "p21/reader.h"
#include "readmap/read_manager.h"
#include "readmap/record_router.h"
#include "readmap/read_map_manager.h"
#include "support/test_support.h"
#include "tables/table_manager.h"
#include "ztk_ap202.h"

namespace readtest {

// One feature handed out by read_next_feature.
struct Read {
    std::string type;
    void* data = nullptr;
    int result = 0;
    int end = 0;
};

// Owns what it reads and hands it back to the delete exports.
class Reader {
public:
    ~Reader() { Free(); }

    int Open(const char* path, double tolerance1 = 0.01) {
        char file[260];
        std::snprintf(file, sizeof file, "%s", path);
        char texts[4][257] = {};
        return ZTKopen_AP202(file, 0, tolerance1, 0.01, 0.01, 2, 2, texts[0], texts[1], texts[2], texts[3]);
    }
    // The assembly of the type: its number; the structure is kept until the next call.
    int Assembly(int type, int* end = nullptr) {
        FreeAssembly();
        int e = -7;
        assemblyType_ = type;
        int r = ZTKread_assembly_name_AP202(type, assembly_, &e);
        if (end) *end = e;
        return r;
    }
    template <class S>
    const S& AssemblyAs() const {
        return *static_cast<const S*>(assembly_);
    }
    // Every feature of the current assembly up to the end flag or an error (at most `limit`).
    const std::vector<Read>& Features(int limit = 1000) {
        FreeFeatures();
        for (int i = 0; i < limit; ++i) {
            Read r;
            char type[64] = "";
            r.end = -7;
            r.result = ZTKread_next_feature_AP202(type, r.data, &r.end);
            r.type = type;
            features_.push_back(r);
            if (r.result < 0 || r.end == 1) break;
        }
        return features_;
    }
    // The types of the features read last, "!" and the code for a failed call.
    std::vector<std::string> Types() const {
        std::vector<std::string> out;
        for (const Read& r : features_) out.push_back(r.result < 0 ? "!" + std::to_string(r.result) : r.type);
        return out;
    }
    std::vector<int> Ends() const {
        std::vector<int> out;
        for (const Read& r : features_) out.push_back(r.end);
        return out;
    }
    template <class S>
    const S& At(std::size_t i) const {
        return *static_cast<const S*>(features_.at(i).data);
    }
    void Free() {
        FreeFeatures();
        FreeAssembly();
    }

private:
    void FreeFeatures() {
        for (Read& r : features_) {
            if (r.data) {
                char type[64];
                std::snprintf(type, sizeof type, "%s", r.type.c_str());
                ZTKdelete_feature_AP202(type, r.data);
            }
        }
        features_.clear();
    }
    void FreeAssembly() {
        if (assembly_) ZTKdelete_assembly_AP202(assemblyType_, assembly_);
        assembly_ = nullptr;
    }

    std::vector<Read> features_;
    void* assembly_ = nullptr;
    int assemblyType_ = 0;
};

// A drawing file written line by line: the usual tables, curves, subfigure definitions and
// placements, and the sheet. Every method returns the id of what it adds.
class CraftedDrawing {
public:
    CraftedDrawing() {
        Add("#10=(LENGTH_UNIT()NAMED_UNIT(*)SI_UNIT(.MILLI.,.METRE.));");
        Add("#20=DRAUGHTING_PRE_DEFINED_COLOUR('black');");
        Add("#30=DRAUGHTING_PRE_DEFINED_CURVE_FONT('continuous');");
        Add("#40=LENGTH_MEASURE_WITH_UNIT(POSITIVE_LENGTH_MEASURE(0.35),#10);");
        Add("#50=CURVE_STYLE(' ',#30,#40,#20);");
        Add("#60=PRESENTATION_STYLE_ASSIGNMENT((#50));");
        Add("#70=(GEOMETRIC_REPRESENTATION_CONTEXT(2)REPRESENTATION_CONTEXT('ID1','2D'));");
    }
    // A line occurrence from (x, 0) to (x + 10, 0), on the layer.
    int Line(double x) {
        const int n = Next(7);
        const std::string a = Ref(n), b = Ref(n + 1), d = Ref(n + 2), v = Ref(n + 3), l = Ref(n + 4), t = Ref(n + 5);
        Add(a + "=CARTESIAN_POINT(' ',(" + Num(x) + ",0.));");
        Add(b + "=CARTESIAN_POINT(' ',(" + Num(x + 10) + ",0.));");
        Add(d + "=DIRECTION(' ',(1.,0.));");
        Add(v + "=VECTOR(' '," + d + ",10.);");
        Add(l + "=LINE(' '," + a + "," + v + ");");
        Add(t + "=TRIMMED_CURVE(' '," + l + ",(" + a + "),(" + b + "),.T.,.CARTESIAN.);");
        return Occurrence(n + 6, "ANNOTATION_CURVE_OCCURRENCE()ANNOTATION_OCCURRENCE()", "' '", "#60", t);
    }
    // An annotation occurrence of the kinds (partial entities before
    // DRAUGHTING_ANNOTATION_OCCURRENCE) over an item, on the layer unless `layered` is false.
    int Annotation(const std::string& kinds, const std::string& name, const std::string& style, int item,
                   bool layered = true) {
        const int id = Occurrence(Next(1), kinds, name, style, Ref(item));
        if (!layered) layered_.pop_back();
        return id;
    }
    // Any instance line of the caller's, with its id.
    int Raw(const std::string& afterEquals) {
        const int n = Next(1);
        Add(Ref(n) + "=" + afterEquals + ";");
        return n;
    }
    // A subfigure definition (SYMBOL_REPRESENTATION_MAP) over items, named with its prefix.
    int Definition(const std::string& name, const std::vector<int>& items) {
        const int n = Next(4);
        Add(Ref(n) + "=CARTESIAN_POINT(' ',(0.,0.));");
        Add(Ref(n + 1) + "=AXIS2_PLACEMENT_2D(' '," + Ref(n) + ",$);");
        Add(Ref(n + 2) + "=DRAUGHTING_SUBFIGURE_REPRESENTATION('" + name + "'," + List(items) + ",#70);");
        Add(Ref(n + 3) + "=SYMBOL_REPRESENTATION_MAP(" + Ref(n + 1) + "," + Ref(n + 2) + ");");
        return n + 3;
    }
    // A placement of the definition (on the layer).
    int Placement(int definition) {
        const int n = Next(6);
        Add(Ref(n) + "=CARTESIAN_POINT(' ',(1.,2.));");
        Add(Ref(n + 1) + "=AXIS2_PLACEMENT_2D(' '," + Ref(n) + ",$);");
        Add(Ref(n + 2) + "=SYMBOL_TARGET(' '," + Ref(n + 1) + ",1.,1.);");
        Add(Ref(n + 3) + "=(ANNOTATION_SYMBOL()GEOMETRIC_REPRESENTATION_ITEM()MAPPED_ITEM(" + Ref(definition) + "," +
            Ref(n + 2) + ")REPRESENTATION_ITEM(' '));");
        Add(Ref(n + 4) + "=PRESENTATION_STYLE_ASSIGNMENT((NULL_STYLE(.NULL.)));");
        return Occurrence(n + 5, "ANNOTATION_OCCURRENCE()ANNOTATION_SUBFIGURE_OCCURRENCE()ANNOTATION_SYMBOL_OCCURRENCE()",
                          "'$$ZTK_FG_X'", Ref(n + 4), Ref(n + 3));
    }
    // A composite curve over segments of arcs (not on the layer: its styled item is its own).
    int CompositeCurve(int segments) {
        std::vector<int> ids;
        for (int i = 0; i < segments; ++i) {
            const int n = Next(5);
            Add(Ref(n) + "=CARTESIAN_POINT(' ',(0.,0.));");
            Add(Ref(n + 1) + "=AXIS2_PLACEMENT_2D(' '," + Ref(n) + ",$);");
            Add(Ref(n + 2) + "=CIRCLE(' '," + Ref(n + 1) + ",10.);");
            Add(Ref(n + 3) + "=TRIMMED_CURVE(' '," + Ref(n + 2) + ",(PARAMETER_VALUE(0.)),(PARAMETER_VALUE(1.)),.T.,"
                ".PARAMETER.);");
            Add(Ref(n + 4) + "=COMPOSITE_CURVE_SEGMENT(.CONTINUOUS.,.T.," + Ref(n + 3) + ");");
            ids.push_back(n + 4);
        }
        const int curve = Next(2);
        Add(Ref(curve) + "=COMPOSITE_CURVE(' '," + List(ids) + ",.T.);");
        Add(Ref(curve + 1) + "=STYLED_ITEM(' ',(#60)," + Ref(curve) + ");");
        return curve;
    }
    // The sheet over items (the sheet revision's name decides its size), the layer over every
    // line and placement added; returns the DRAWING_SHEET_REVISION_USAGE.
    int Sheet(const std::vector<int>& items, const std::string& name = "A3_horizontal") {
        const int n = Next(6);
        Add(Ref(n) + "=DRAWING_DEFINITION('01',$);");
        Add(Ref(n + 1) + "=DRAUGHTING_DRAWING_REVISION('01'," + Ref(n) + ",$);");
        Add(Ref(n + 2) + "=DRAWING_SHEET_REVISION('" + name + "'," + List(items) + ",#70,'01');");
        Add(Ref(n + 3) + "=DRAWING_SHEET_REVISION_USAGE(" + Ref(n + 2) + "," + Ref(n + 1) + ",'01');");
        Add(Ref(n + 4) + "=PRESENTATION_LAYER_ASSIGNMENT('BASE',' '," + List(layered_) + ");");
        Add(Ref(n + 5) + "=PRESENTATION_LAYER_USAGE(" + Ref(n + 4) + "," + Ref(n + 2) + ");");
        sheetRevision_ = n + 2;
        return n + 3;
    }
    int SheetRevision() const { return sheetRevision_; }
    // The first id the next addition takes.
    int PeekNext() const { return next_; }

    std::string Text() const {
        return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('TALVEK level2 AP202_mode'),'2;1');\n"
               "FILE_NAME('c.stp','2024-01-01T00:00:00',(''),(''),'TALVEK_API_Ver3.20','','');\n"
               "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\nENDSEC;\nDATA;\n" +
               data_ + "ENDSEC;\nEND-ISO-10303-21;\n";
    }
    void Write(const std::string& path) const { ztktest::WriteFile(path, Text()); }

    static std::string Ref(int id) { return "#" + std::to_string(id); }
    static std::string List(const std::vector<int>& ids) {
        std::string s = "(";
        for (std::size_t i = 0; i < ids.size(); ++i) s += (i ? "," : "") + Ref(ids[i]);
        return s + ")";
    }

private:
    static std::string Num(double v) { return std::to_string(v); }
    int Next(int count) {
        const int n = next_;
        next_ += 10 * count;
        return n;
    }
    void Add(const std::string& line) { data_ += line + "\n"; }
    int Occurrence(int id, const std::string& kinds, const std::string& name, const std::string& style,
                   const std::string& item) {
        Add(Ref(id) + "=(" + kinds + "DRAUGHTING_ANNOTATION_OCCURRENCE()GEOMETRIC_REPRESENTATION_ITEM()" +
            "REPRESENTATION_ITEM(" + name + ")STYLED_ITEM((" + style + ")," + item + "));");
        layered_.push_back(id);
        return id;
    }

    std::string data_;
    int next_ = 100;
    int sheetRevision_ = 0;
    std::vector<int> layered_;
};

inline std::string Crlf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// A crafted file loaded and prepared as the open does it, with the read manager at hand.
struct Prepared {
    ztk::ZTKOpenInfo info;
    ztk::ZTKInstanceIDC table;
    ztk::ZTKTableManagerC tables{&info, &table};
    ztk::ZTKReadAP202ManagerC reads{&table, &tables, &info};
    ztk::ZTKReadRecordRouterC router{&tables, &reads};
    ztk::ZTKPart21ReaderC reader{&router, &info, &table};

    int Load(const CraftedDrawing& d) {
        info.level = 2;
        info.mode = 2;
        info.tolerance1 = 0.01;
        info.tolerance2 = 0.01;
        ztktest::WriteFile("in.stp", Crlf(d.Text()));
        if (reader.Load("in.stp") != 1) return -1;
        tables.BuildTables();
        return reads.PrepareAssemblies();
    }
    // Reads assemblies of the type until -20048: their instance ids.
    std::vector<int> Ids(int type) {
        std::vector<int> ids;
        for (int i = 0; i < 20; ++i) {
            void* data = nullptr;
            int end = 0, id = 0;
            const int r = reads.ReadAssemblyName(type, data, &end, &id);
            if (data) ztk::ZTKReleaseAssembly(type, data);
            if (r < 0) break;
            ids.push_back(id);
        }
        return ids;
    }
};

// One item mapped as read_next_feature maps it (without the check), freed on destruction.
struct MappedItem {
    std::string name;
    void* data = nullptr;
    MappedItem() = default;
    MappedItem(const MappedItem&) = delete;
    MappedItem& operator=(const MappedItem&) = delete;
    ~MappedItem() {
        if (data) ztk::ZTKReleaseFeature(name.c_str(), data);
    }
    template <class S>
    const S& As() const {
        return *static_cast<const S*>(data);
    }
};
inline void MapItem(Prepared& p, int id, MappedItem* out) {
    ztk::ZTKReadAP202MapManagerC mapper(&p.table, &p.tables, &p.info, &p.reads);
    char name[64] = "?";
    if (mapper.MapFeature(id)) out->data = mapper.GetFeature(name);
    out->name = name;
}

// The codes of the pending records, newest first (the records are taken out).
inline std::vector<int> Codes() {
    std::vector<int> out;
    for (const auto& p : ztktest::PopAll()) out.push_back(p.code);
    return out;
}

}  // namespace readtest
