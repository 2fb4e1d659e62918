// The writing state of the open file: the open assembly and the features written into it, the
// numbers by which callers know assemblies, the subfigure definitions opened so far, the
// composite curves that hatches may name, and the instance-id lists that later mappings and the
// close need.
//
// An accepted assembly name opens a pending assembly, which is mapped over its features' ids
// when the next assembly name arrives, when an assembly name is refused by its check
// (CloseAssembly), or, for the sheet, at close (CloseSheet). The sheet is always the last.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "checks/drawing_query.h"
#include "writemap/write_state.h"

namespace ztk {

class ZTKInstanceIDC;
class ZTKPart21FileC;
class ZTKPart21WriterC;
class ZTKTableManagerC;
class ZTKWriteMappingManagerC;
struct ZTKOpenInfo;

class ZTKWriteManagerC : public ZTKDrawingQuery {
public:
    ZTKWriteManagerC(ZTKPart21FileC* file, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo);
    virtual ~ZTKWriteManagerC();
    ZTKWriteManagerC(const ZTKWriteManagerC&) = delete;
    ZTKWriteManagerC& operator=(const ZTKWriteManagerC&) = delete;

    // After the assembly check passed: the new assembly's number, or kOneSheetOnly, kSheetInCompositeDefinition,
    // kSheetInCompositeCurve (recorded) for any assembly after the sheet. The pending assembly is finished first.
    int WriteAssemblyName(int type, void* data);
    // After a feature check passed: the feature's first instance id, 0 for "ATTRIBUTE", -1 when
    // it could not be mapped or written, kNoAssemblyOpen (recorded) when no assembly is open.
    int WriteNextFeature(const char* typeName, void* data);
    // After an assembly check refused a name: finishes the pending assembly and leaves none open.
    // 1, or -1 when the assembly could not be written.
    int CloseAssembly();
    // The type of the open assembly, -1 when none is open.
    int GetAssemblyType() const { return CurrentAssemblyType; }
    // At close: writes the sheet with its features. 1 written now; 0 when CloseAssembly wrote it
    // before; kNoSheet when the file holds no sheet: recorded when no sheet was opened, while a
    // sheet without features records kNoFeatureInAssembly in its place.
    int CloseSheet();
    // At close: one INVISIBILITY over the styled items of the hidden composite curves: its instance
    // id, 0 when no curve is hidden, or the negative code (recorded) when it could not be written.
    int WriteInvisibility();

    // ---- answers to the checks ----
    // True when no subfigure definition of that name was opened in this file, and none whose name
    // reads back from the file as this one does (reading keeps the first of two such definitions
    // only, and a file that places the second cannot be opened).
    bool IsNewSubfigureName(const char* name) const override;
    // True with the definition's type and placed flag when a definition of that name was
    // written; else false. Both outputs are -1 first.
    bool FindSubfigure(const char* name, int* type, int* placed) const override;
    // Marks a written definition as placed: 0, or status::kNotFound when there is none of that name.
    int MarkSubfigurePlaced(const char* name) override;
    // True when the number names a composite curve that is pending or was written.
    bool IsValidCompositeCurveCode(int number) const override;

    // ---- the lists, for the mappings and tests ----
    const std::vector<int>& GetAssemblyInstanceIds() const { return AssemblyInstanceIds; }
    const std::vector<tagZTK_POINT>& GetAssemblyMeanPoints() const { return AssemblyMeanPoints; }
    const std::vector<int>& GetCompositeCurveNumbers() const { return CompositeCurveNumbers; }
    const std::vector<unsigned>& GetInvisibleInstanceIds() const { return InvisibleInstanceIds; }
    const ZTKSegmentPointSums& GetSegmentPointSums() const { return SegmentPointSums; }
    // The subfigure definitions in acceptance order.
    int GetSubfigureCount() const { return static_cast<int>(SubfigureList.size()); }
    const sfigorgcheck& GetSubfigure(int index) const { return *SubfigureList[static_cast<std::size_t>(index)]; }

private:
    bool IsPending() const { return NoAssemblyYet == 0 && AssemblyClosed == 0; }
    // The pending assembly is the sheet (the flags describe the pending assembly).
    bool PendingIsSheet() const { return PendingIsSubfigure != 1 && PendingIsCompositeCurve != 1; }
    // Maps and writes the pending assembly over its items and updates the lists: 1, or -1 when
    // it could not be written (an empty assembly counts as finished).
    int FinishAssembly();
    // The record of the definition being finished failed or finished empty.
    void DropPendingAssembly();
    const sfigorgcheck* FindRecord(const char* name) const;

    std::vector<unsigned> InvisibleInstanceIds;
    std::vector<int> AssemblyInstanceIds;
    std::vector<std::unique_ptr<sfigorgcheck>> SubfigureList;
    ZTKOpenInfo* openInfo_;
    int SubfigureCursor = 0;
    int PendingIsSubfigure = -1;
    int CurrentAssemblyType = -1;
    int SheetOpened = 0;
    int SheetWritten = 0;  // 1 once the sheet's instances are in the file
    ZTKPart21FileC* file_;
    std::unique_ptr<ZTKWriteMappingManagerC> AssemblyMapper;
    std::unique_ptr<ZTKWriteMappingManagerC> FeatureMapper;
    std::vector<int> AssemblyItemIds;
    int NoAssemblyYet = 1;
    ZTKTableManagerC* tables_;
    std::vector<tagZTK_POINT> AssemblyMeanPoints;
    int PendingVisible = -1;
    ZTKSegmentPointSums SegmentPointSums;
    int AssemblyClosed = 0;
    // Ascending, since numbers are handed out in order and only the last is ever dropped.
    std::vector<int> CompositeCurveNumbers;
    int PendingIsCompositeCurve = 0;
    int NextAssemblyNumber = 1;
    ZTKSubfigureMap SubfigureRegistry;
    // The names of the definitions opened so far as reading hands them back.
    std::unordered_set<std::string> SubfigureNamesRead;
};

}  // namespace ztk
