// The reading state of the open file: the assemblies gathered at load, the order in which
// subfigure definitions are handed out, and the enumeration of features with a one-feature
// look-ahead, so that the end flag comes with the last feature.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/scratch_arena.h"
#include "checks/drawing_query.h"
#include "p21/instance_table.h"
#include "readmap/read_lookup.h"

namespace ztk {

class ZTKInstanceIDC;
class ZTKTableManagerC;
struct ZTKOpenInfo;

// One composite curve of the file.
struct ZTKAssemblyData {
    int instanceId;  // the COMPOSITE_CURVE
    int number;      // its assembly number: 2, 3, ... in file order
    int empty;       // 1 once the caller moved on from it without reading a feature
};

// One subfigure definition, by name.
struct ZTKSubfigureEntry {
    int instanceId = -1;
    int type = -1;  // ZTKSubfigureType 1..4, 0 for a name without prefix
    std::string name;
    int placed = -1;  // 1 once a placement of it was accepted
};

class ZTKReadAP202ManagerC : public ZTKDrawingQuery, public ZTKReadLookup {
public:
    ZTKReadAP202ManagerC(ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo);
    virtual ~ZTKReadAP202ManagerC();
    ZTKReadAP202ManagerC(const ZTKReadAP202ManagerC&) = delete;
    ZTKReadAP202ManagerC& operator=(const ZTKReadAP202ManagerC&) = delete;

    // Load callback of the reader for the assembly roots (kind 13): 1 taken, 0 not taken; the
    // reader stores a record in the instance table only when it is taken.
    int AddAssemblyInstance(const ZTKInstanceRecord& record);
    // The ids taken by AddAssemblyInstance, in file order.
    const std::vector<int>& GetAssemblyInstanceIds() const { return assemblyIds_; }
    // Names the subfigure definitions and fixes the order in which they are handed out: 1, or 0
    // when the open must fail.
    int PrepareAssemblies();

    // The next assembly of the type (1 sheet, 2 subfigure definition, 3 composite curve): its
    // assembly number, or a negative code. The structure is newly allocated for the caller.
    int ReadAssemblyName(int type, void*& data, int* end, int* instanceId);
    // The next feature of the current assembly into a 64-byte name buffer and a newly allocated
    // structure: the item's instance id, or a negative code.
    int ReadNextFeature(char* typeName, void*& data, int* end);

    // Questions of the checks about the definitions and composite curves of the file.
    // True and the definition's type and placed flag when a subfigure definition has the name,
    // else false (both outputs -1).
    bool FindSubfigure(const char* name, int* type, int* placed) const override;
    // True when no subfigure definition of the file has the name.
    bool IsNewSubfigureName(const char* name) const override;
    // Notes that a placement of the definition was accepted: 0, or status::kNotFound when none has the name.
    int MarkSubfigurePlaced(const char* name) override;
    // True when the assembly number names a composite curve that can bound an area.
    bool IsValidCompositeCurveCode(int number) const override;

    // Questions of the mappers.
    // 1 and the type and name of the definition of that instance id, else 0.
    int FindSubfigureByID(int instanceId, int* type, std::string* name) const override;
    // The assembly number of an assembly's instance id, -1 for none.
    int GetAssemblyCode(int instanceId) const override;
    // The item ids of an assembly (the sheet's attribute block last): 1, or 0 when they cannot
    // be read.
    int GetAssemblyItems(int assemblyId, std::vector<int>& items) const;
    // The first style and the styled item of a composite curve: those of the first complex
    // styled item (file order) whose item is the curve, else those of the first plain STYLED_ITEM;
    // 1, or 0 (style id 0) when none styles it.
    int FindCurveStyle(int curveId, int* styleId, int* styledItemId) override;

    const std::vector<int>& GetSubfigureReadOrder() const { return readOrder_; }

private:
    // The definition an item places (a subfigure occurrence), else 0.
    int GetSubfigureOccurrenceMap(int itemId) const;
    // Appends the definitions placed by the assembly's items: 1, or 0.
    int CollectSubfigureRefs(int assemblyId, std::vector<int>& ids) const;
    int OrderSubfigures(int sheetId);
    void FreeHeld();
    struct CurveStyle;
    void IndexPlainCurveStyles();
    // The first complex styled item of the curve in file order, else null.
    const CurveStyle* FindComplexCurveStyle(int curveId);

    ZTKInstanceIDC* instances_;
    ZTKTableManagerC* tables_;
    ZTKOpenInfo* openInfo_;
    // Lent to the instance table while one feature is mapped, for the mappers made and dropped
    // meanwhile. Declared before every member that could hold a mapper, it outlives them.
    ZTKScratchArena scratch_;

    std::vector<int> assemblyIds_;
    int sheetId_ = 0;
    std::unordered_map<std::string, ZTKSubfigureEntry> subfigureNames_;
    std::unordered_map<int, std::string> subfigureNameById_;
    std::unordered_set<int> subfigureIdSet_;
    std::vector<ZTKAssemblyData> curveRecords_;
    std::unordered_map<int, int> curveIndex_;  // COMPOSITE_CURVE id -> index in curveRecords_
    int curveCounter_ = 1;
    std::vector<int> curveIds_;
    std::vector<int> subfigureIds_;
    std::unordered_map<int, int> subfigureIndex_;  // definition id -> position in subfigureIds_
    std::vector<int> readOrder_;

    // Styles of composite curves: the plain styled items indexed at the first composite curve
    // read, the complex ones in file order as far as the curves asked for need.
    struct CurveStyle {
        int styleId;
        int styledItemId;
    };
    bool plainStylesIndexed_ = false;
    std::size_t complexIndexed_ = 0;  // the complex instances indexed so far, from the first
    std::unordered_map<int, CurveStyle> complexStyles_;
    std::unordered_map<int, CurveStyle> plainStyles_;

    // Cursor.
    std::vector<int> items_;
    int currentType_ = 0;
    int assemblyIndex_ = 0;
    int currentId_ = 0;
    std::size_t featureCursor_ = 0;
    int handedOut_ = 0;

    // The feature mapped one call ahead.
    char heldName_[64] = "";
    void* held_ = nullptr;
    int heldId_ = 0;
};

}  // namespace ztk
