/*
 * Drives the writing of assemblies and their features in order. Naming an assembly makes it
 * pending, and the features written after it leave their ids and point sums here. The assembly
 * itself is written when the next one is named or when it or the sheet is closed. Finishing
 * records the outcome in the subfigure registry, which placements read to find their definitions.
 * Numbers, instance ids and mean points advance together, so a failed assembly leaves no gap. A
 * sheet has to come last, as further names are refused once one was opened.
 */
#include "writemap/write_manager.h"

#include <algorithm>

#include "base/errors.h"
#include "base/status.h"
#include "base/text_util.h"
#include "p21/text_forms.h"
#include "writemap/write_mapping.h"
#include "writemap/write_mapping_manager.h"
#include "ztk_ap202_types.h"

namespace ztk {

namespace {

// A definition name as reading hands it back: the text the file holds for it, decoded, in at
// most the 256 bytes of a name field, cut on a character boundary.
std::string NameAsRead(const std::string& name) {
    // Encoding and decoding again shows what survives the trip through the file, so two names that
    // differ in memory can turn out equal here. The limit is one below the field size, which
    // leaves room for the terminator.
    std::string read = ZTKDecodeP21String(ZTKEncodeP21String(name), ZTK_TEXT_FIELD_SIZE - 1);
    read.resize(ZTKBoundedLength(read, ZTK_TEXT_FIELD_SIZE - 1));
    return read;
}

}  // namespace

ZTKWriteManagerC::ZTKWriteManagerC(ZTKPart21FileC* file, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo)
    : openInfo_(openInfo), file_(file), tables_(tables) {}

ZTKWriteManagerC::~ZTKWriteManagerC() = default;

int ZTKWriteManagerC::WriteAssemblyName(int type, void* data) {
    // The sheet is the last assembly: every name after it is refused, and a pending sheet waits
    // for the close.
    if (SheetOpened == 1) {
        // This also stops further features: WriteNextFeature refuses them while the type is -1.
        // The features collected for the sheet so far are kept.
        CurrentAssemblyType = -1;
        switch (type) {
            case kZTKSheet:
                return ZTKFail(msg::kOneSheetOnly, "SHEET");
            case kZTKSubfigureDefinition:
                return ZTKFail(msg::kSheetInCompositeDefinition, "SFIG_ORG");
            case kZTKCompositeCurve:
                return ZTKFail(msg::kSheetInCompositeCurve, "COMPOSITE_CURVE_ORG");
            default:
                return -1;
        }
    }
    if (type == kZTKSheet) {
        SheetOpened = 1;
    } else if (type == kZTKSubfigureDefinition) {
        auto record = std::make_unique<sfigorgcheck>();
        const auto* definition = static_cast<const ZTKA_SFIG_ORG*>(data);
        if (definition) {
            record->name = ZTKFieldText(definition->name);
            record->type = definition->kind;
        }
        // The registry holds a plain pointer and SubfigureList owns the record. Moving the
        // unique_ptr into the list does not move the record, so the pointer stays good. A second
        // definition of the same name would take over the registry entry, while the first record
        // stays in the list.
        SubfigureRegistry[record->name] = record.get();
        SubfigureNamesRead.insert(NameAsRead(record->name));
        SubfigureList.push_back(std::move(record));
    }
    CurrentAssemblyType = type;

    // The mapper is made for the first assembly and reused for later ones. An assembly still
    // pending is finished here, before SetAssembly replaces its data.
    if (NoAssemblyYet == 1) {
        AssemblyMapper = std::make_unique<ZTKWriteMappingManagerC>(file_, tables_, type, &AssemblyInstanceIds,
                                                                   &AssemblyMeanPoints, &SubfigureRegistry, openInfo_);
        NoAssemblyYet = 0;
        AssemblyItemIds.clear();
    } else if (IsPending()) {
        // This must run before the Pending fields below are set, as it still reads those of the
        // previous assembly. The new subfigure record is already in the list by now, but
        // SubfigureCursor counts finished definitions and so still points at the older one.
        FinishAssembly();
    } else {
        AssemblyClosed = 0;
    }

    PendingIsCompositeCurve = type == kZTKCompositeCurve ? 1 : 0;
    // The number is read after the previous assembly was finished, because that may have raised
    // it.
    if (PendingIsCompositeCurve) CompositeCurveNumbers.push_back(NextAssemblyNumber);
    PendingIsSubfigure = type == kZTKSubfigureDefinition ? 1 : -1;
    PendingVisible = 1;
    if (type == kZTKCompositeCurve && data && static_cast<const ZTKA_COMPOSITE_CURVE_ORG*>(data)->flag == 0) {
        PendingVisible = 0;
    }
    AssemblyMapper->SetAssembly(type, data);
    // The number is provisional. If this assembly is dropped, NextAssemblyNumber stays as it is
    // and the next assembly gets the same number.
    return NextAssemblyNumber;
}

// Undoes what naming the assembly set up. The cursor moves on for a failed definition too, or the
// next one would write its result into the wrong record. The record stays in the registry with
// status -1, so its name remains taken but cannot be placed. The number removed is the last one
// pushed, which belongs to the pending curve.
void ZTKWriteManagerC::DropPendingAssembly() {
    if (PendingIsSubfigure == 1) {
        if (SubfigureCursor < static_cast<int>(SubfigureList.size())) {
            SubfigureList[static_cast<std::size_t>(SubfigureCursor)]->status = -1;
        }
        ++SubfigureCursor;
    }
    if (PendingIsCompositeCurve == 1 && !CompositeCurveNumbers.empty()) CompositeCurveNumbers.pop_back();
}

// Gives 1 when the assembly was written and also when it had no features, which is recorded and
// dropped. A failed mapping gives -1.
int ZTKWriteManagerC::FinishAssembly() {
    int result = 1;
    if (AssemblyItemIds.empty()) {
        DropPendingAssembly();
        ZTKRecordError(msg::kNoFeatureInAssembly, "");
    } else {
        tagZTK_POINT mean{0.0, 0.0};
        // The test avoids dividing by 0 when no segment added points. Sums of 30 and 12 over 3
        // points give the mean (10, 4).
        if (SegmentPointSums.count != 0) {
            mean.x = SegmentPointSums.sumX / SegmentPointSums.count;
            mean.y = SegmentPointSums.sumY / SegmentPointSums.count;
        }
        int id1 = -1;
        int id2 = -1;
        int id3 = -1;
        if (AssemblyMapper->WriteAssembly(AssemblyItemIds, &id1, &id2, &id3) == 0) {
            if (PendingIsSubfigure == 1) {
                if (SubfigureCursor < static_cast<int>(SubfigureList.size())) {
                    sfigorgcheck& record = *SubfigureList[static_cast<std::size_t>(SubfigureCursor)];
                    record.status = 1;
                    record.instanceId = id1;
                }
                ++SubfigureCursor;
            }
            if (PendingIsSheet()) SheetWritten = 1;
            // The number and the two lists grow in this branch alone, which keeps the assembly
            // numbers in step with the entries for mean points and instance ids.
            ++NextAssemblyNumber;
            AssemblyMeanPoints.push_back(mean);
            if (PendingVisible == 0) InvisibleInstanceIds.push_back(static_cast<unsigned>(id1));
            AssemblyInstanceIds.push_back(id2);
        } else {
            DropPendingAssembly();
            result = -1;
        }
    }
    // The clean-up runs for every outcome. Ids or sums left over would end up in the next
    // assembly.
    AssemblyItemIds.clear();
    AssemblyMapper->ReleaseMappings();
    SegmentPointSums = ZTKSegmentPointSums{};
    return result;
}

int ZTKWriteManagerC::CloseAssembly() {
    CurrentAssemblyType = -1;
    // A second close finds nothing pending and gives 1 without writing again.
    if (!IsPending()) return 1;
    const int result = FinishAssembly();
    AssemblyClosed = 1;
    return result;
}

int ZTKWriteManagerC::WriteNextFeature(const char* typeName, void* data) {
    if (CurrentAssemblyType == -1) {
        return ZTKFail(msg::kNoAssemblyOpen, typeName ? typeName : "");
    }
    // Each feature gets a mapper of its own, dropped once the ids are taken. It shares the lists
    // and the registry of this object, so it sees the assemblies finished so far.
    FeatureMapper = std::make_unique<ZTKWriteMappingManagerC>(file_, tables_, CurrentAssemblyType,
                                                              &AssemblyInstanceIds, &AssemblyMeanPoints,
                                                              &SubfigureRegistry, openInfo_);
    int id1 = -1;
    int id2 = -1;
    // Success is judged by the ids, which keep their -1 unless the mapper sets them. The caller
    // gets id1 back even when it is not collected as an item.
    FeatureMapper->WriteFeature(typeName, data, &id1, &id2, &SegmentPointSums);
    if (id1 != -1 && id1 != 0) AssemblyItemIds.push_back(id1);
    if (id2 != -1) AssemblyItemIds.push_back(id2);
    FeatureMapper.reset();
    return id1;
}

int ZTKWriteManagerC::CloseSheet() {
    if (SheetOpened != 1) {
        return ZTKFail(msg::kNoSheet, "SHEET");
    }
    // A file without a sheet loses its drawing, also when a sheet was opened: one without features
    // is never written (its own record says why), and neither is one whose mapping failed.
    if (AssemblyClosed == 1) return SheetWritten == 1 ? 0 : msg::kNoSheet.value();
    // Reached when the sheet is still pending. A sheet without features is recorded here, as
    // FinishAssembly has not run for it.
    if (AssemblyItemIds.empty()) {
        ZTKRecordError(msg::kNoFeatureInAssembly, "");
        return msg::kNoSheet.value();
    }
    int id1 = -1;
    int id2 = -1;
    int id3 = -1;
    if (AssemblyMapper->WriteAssembly(AssemblyItemIds, &id1, &id2, &id3) != 0) return msg::kNoSheet.value();
    SheetWritten = 1;
    // Tells the caller that the sheet was written by this call. A sheet that had been written and
    // closed before gives 0.
    return 1;
}

int ZTKWriteManagerC::WriteInvisibility() {
    if (InvisibleInstanceIds.empty()) return 0;
    ZTKWriteMappingManagerC mapper(file_, tables_);
    return mapper.WriteInvisibility(InvisibleInstanceIds);
}

const sfigorgcheck* ZTKWriteManagerC::FindRecord(const char* name) const {
    const auto it = SubfigureRegistry.find(ZTKFieldText(name));
    return it == SubfigureRegistry.end() ? nullptr : it->second;
}

// Compares twice: the exact name against the registry, and the name as it will read back against
// those of earlier definitions. The second test catches names that become equal once encoded or
// cut.
bool ZTKWriteManagerC::IsNewSubfigureName(const char* name) const {
    return !FindRecord(name) && SubfigureNamesRead.count(NameAsRead(ZTKFieldText(name))) == 0;
}

bool ZTKWriteManagerC::FindSubfigure(const char* name, int* type, int* placed) const {
    // The outputs are set to -1 first, so they hold a defined value when the name is not found or
    // its definition was not written. Either pointer may be null.
    if (type) *type = -1;
    if (placed) *placed = -1;
    const sfigorgcheck* record = FindRecord(name);
    if (!record || record->status != 1) return false;
    if (type) *type = record->type;
    if (placed) *placed = record->placed;
    return true;
}

int ZTKWriteManagerC::MarkSubfigurePlaced(const char* name) {
    const auto it = SubfigureRegistry.find(ZTKFieldText(name));
    // A definition that is pending or was dropped counts as not found, the same rule as in
    // FindSubfigure.
    if (it == SubfigureRegistry.end() || it->second->status != 1) return status::kNotFound;
    it->second->placed = 1;
    return 0;
}

bool ZTKWriteManagerC::IsValidCompositeCurveCode(int number) const {
    // The search needs ascending numbers. They are pushed from a counter that does not go down,
    // and a dropped curve takes its number out again before it can be reused. A curve that is
    // still pending is already found here.
    return std::binary_search(CompositeCurveNumbers.begin(), CompositeCurveNumbers.end(), number);
}

}  // namespace ztk
