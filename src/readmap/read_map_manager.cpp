/*
 * Turns one instance of the open file into a newly allocated structure for the caller. The map
 * manager binds an assembly mapper or a geometry mapper to an id; the mapper picks a body by
 * entity name, which fills a holder and gives a read code. That code selects the structure to
 * allocate, and the holder copies itself into it. Holders stay with their mapper, while the
 * structure passes to the caller. MapAssembly must come before GetAssembly and MapFeature before
 * GetFeature. A failed mapping and an item that is passed over both come out as a null structure.
 */
#include "readmap/read_map_manager.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "base/errors.h"
#include "base/kinds.h"
#include "handout/handout.h"
#include "p21/instance_table.h"
#include "readmap/entity_mappers.h"
#include "readmap/read_lookup.h"
#include "tables/table_manager.h"

namespace ztk {

namespace {

// The read code of each feature kind: the code that a body or the classification gives for it.
struct ReadCode {
    ZTKFeatureId id;
    int code;
};
// The rows must stand in the order of the feature kinds, which the assertion below checks at
// compile time. A new kind needs a row here at its own position.
constexpr ReadCode kReadCodes[] = {
    {ZTKFeatureId::Line, kZTKMapLine},
    {ZTKFeatureId::Attribute, kZTKMapAttribute},
    {ZTKFeatureId::Text, kZTKMapText},
    {ZTKFeatureId::Circle, kZTKMapCircle},
    {ZTKFeatureId::PointMarker, kZTKMapPointMarker},
    {ZTKFeatureId::Arc, kZTKMapArc},
    {ZTKFeatureId::Ellipse, kZTKMapEllipse},
    {ZTKFeatureId::EllipseArc, kZTKMapEllipseArc},
    {ZTKFeatureId::Polyline, kZTKMapPolyline},
    {ZTKFeatureId::Spline, kZTKMapSpline},
    {ZTKFeatureId::Clothoid, kZTKMapClothoid},
    {ZTKFeatureId::SfigLocate, kZTKMapSfigLocate},
    {ZTKFeatureId::ExternallyDefinedSymbol, kZTKMapExSymbol},
    {ZTKFeatureId::LinearDimension, kZTKMapLinearDim},
    {ZTKFeatureId::CurveDimension, kZTKMapCurveDim},
    {ZTKFeatureId::AngularDimension, kZTKMapAngularDim},
    {ZTKFeatureId::RadiusDimension, kZTKMapRadiusDim},
    {ZTKFeatureId::DiameterDimension, kZTKMapDiameterDim},
    {ZTKFeatureId::Label, kZTKMapLabel},
    {ZTKFeatureId::Balloon, kZTKMapBalloon},
    {ZTKFeatureId::ExternallyDefinedHatch, kZTKMapExHatch},
    {ZTKFeatureId::FillAreaStyleColour, kZTKMapFillColour},
    {ZTKFeatureId::FillAreaStyleHatching, kZTKMapFillHatching},
    {ZTKFeatureId::FillAreaStyleTiles, kZTKMapFillTiles},
};
static_assert(ZTKCoversFeatureKinds(kReadCodes), "one read code per feature kind, in the kinds' order");

// The feature codes run from the point marker to the tiled fill; the subfigure definition's code
// among them names no feature.
constexpr int kFirstFeatureCode = kZTKMapPointMarker;
constexpr int kLastFeatureCode = kZTKMapFillTiles;

// Code - kFirstFeatureCode -> the kind's index, -1 for a code of no feature.
struct KindsByCode {
    // Sized by the span between the first and last feature code, so both constants must move if a
    // kind gets a code outside them.
    int index[kLastFeatureCode - kFirstFeatureCode + 1];
};
constexpr KindsByCode MakeKindsByCode() {
    KindsByCode byCode{};
    // Value initialization leaves zeros, and 0 is a valid kind index, so unused slots must be set
    // to -1 before the rows are entered. Otherwise a code of no feature would read as the first
    // kind.
    for (int& i : byCode.index) i = -1;
    for (const ReadCode& r : kReadCodes) byCode.index[r.code - kFirstFeatureCode] = ZTKFeatureIndex(r.id);
    return byCode;
}
constexpr KindsByCode kKindsByCode = MakeKindsByCode();

// Proves at compile time that the reverse table loses nothing. If two rows shared a code, the
// later would overwrite the slot of the earlier, the earlier would no longer find its own index,
// and the count would end one short.
constexpr bool ReadCodesAreDistinctFeatureCodes() {
    int seen = 0;
    for (const ReadCode& r : kReadCodes) {
        if (r.code < kFirstFeatureCode || r.code > kLastFeatureCode || r.code == kZTKMapSfigOrg) return false;
        seen += kKindsByCode.index[r.code - kFirstFeatureCode] == ZTKFeatureIndex(r.id);
    }
    return seen == kZTKFeatureKindCount;
}
static_assert(ReadCodesAreDistinctFeatureCodes(), "each kind has a feature code of its own");

// The feature type name of a read code, or null for a code of no feature.
const char* FeatureName(int code) {
    // The range test must come first, because the subtraction below is used directly as an array
    // index. The subfigure definition's code passes it but finds -1 in its slot, so it gives null
    // as well.
    if (code < kFirstFeatureCode || code > kLastFeatureCode) return nullptr;
    const int index = kKindsByCode.index[code - kFirstFeatureCode];
    return index < 0 ? nullptr : kZTKFeatureRows[index].name;
}

// The read code of each assembly type, from the sheet on.
constexpr int kAssemblyCodes[] = {kZTKMapSheet, kZTKMapSfigOrg, kZTKMapComposite};
static_assert(sizeof kAssemblyCodes / sizeof kAssemblyCodes[0] == kZTKLastAssemblyType - kZTKFirstAssemblyType + 1,
              "one read code per assembly type");

// The assembly type of a read code, or 0 for a code of no assembly.
int AssemblyType(int code) {
    for (int type = kZTKFirstAssemblyType; type <= kZTKLastAssemblyType; ++type) {
        if (kAssemblyCodes[type - kZTKFirstAssemblyType] == code) return type;
    }
    return 0;
}

// A size-box extent in whole millimetres, truncated toward zero; values beyond the int range
// (or not numbers) give 0.
int Truncate(double v) {
    // Converting a double outside the int range is undefined, so the range is tested before the
    // cast. The bounds lie one beyond the int limits because truncation comes after: 2147483647.9
    // still gives 2147483647, and -2147483648.5 gives -2147483648.
    if (!std::isfinite(v) || v >= 2147483648.0 || v <= -2147483649.0) return 0;
    return static_cast<int>(v);
}

struct SheetSize {
    int width;
    int height;
};
// Indexed by sheet_size 0 to 4, that is A0 to A4, with the long side first whatever the
// orientation of the sheet.
constexpr SheetSize kSheetSizes[] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297}, {297, 210}};

}  // namespace

// ---- Assembly mapper ----

ZTKMapAssemblyC::ZTKMapAssemblyC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo,
                                 ZTKReadLookup* readManager)
    : ZTKMapEntityBaseC(instances), tables_(tables), openInfo_(openInfo), readManager_(readManager) {}

ZTKMapAssemblyC::~ZTKMapAssemblyC() = default;

// Dispatches on the bound entity name. The outputs are cleared first and set only on success, so a
// caller may test the holder alone, as GetAssembly does. The holder is lent: it stays owned by
// this mapper and is valid only while the mapper lives.
int ZTKMapAssemblyC::MapEntity(int* code, ZTKMapHolderC** holder) {
    *code = 0;
    *holder = nullptr;
    int r = 0;
    if (entityName_ == "DRAWING_SHEET_REVISION_USAGE") {
        kind = kZTKSheet;
        r = MapSheet();
    } else if (entityName_ == "SYMBOL_REPRESENTATION_MAP") {
        kind = kZTKSubfigureDefinition;
        ZTKMapE_SYMBOL_REPRESENTATION_MAPC map(instances_);
        ZTKMapTop(map, instanceId_);
        auto h = std::make_unique<ZTKMapF_SFIGORGC>();
        // A map without a representation still yields a definition, with an empty name.
        h->SetName(map.representation ? map.representation->name : std::string());
        code_ = kZTKMapSfigOrg;
        holder_ = std::move(h);
    } else if (entityName_ == "COMPOSITE_CURVE") {
        kind = kZTKCompositeCurve;
        r = MapCompositeCurve();
    } else {
        r = ZTKFail(msg::kEntityOutsideSubset, BoundName(), instanceId_, BoundName());
    }
    if (r < 0) return r;
    *code = code_;
    *holder = holder_.get();
    return 0;
}

// Takes size class and orientation from the sheet's name, and the real extents from its size box.
// For example, a name holding "A3" and "horizontal" gives sheet_size 3, orientation 1, width 420
// and height 297. Without a table manager the title is not looked up and the extents are 0.
int ZTKMapAssemblyC::MapSheet() {
    ZTKMapE_DRAWING_SHEET_REVISION_USAGEC usage(instances_);
    ZTKMapTop(usage, instanceId_);
    auto h = std::make_unique<ZTKMapF_SHEETC>();
    if (tables_) {
        tables_->FindDrawingTitle(usage.drawingId, &h->text);
        tables_->SetTitleID(usage.drawingId);
    }
    const std::string sheetName = usage.sheet ? usage.sheet->name : std::string();
    ZTKA_SHEET& s = h->f;
    // -1 stands for a name that shows no known size; width and height then stay 0, since neither
    // branch further down applies.
    s.sheet_size = -1;
    s.width = 0;
    s.height = 0;
    // The size is found as a substring anywhere in the name, and the search is case-sensitive. The
    // first match ends the loop.
    for (int i = 0; i <= 4; ++i) {
        const char size[3] = {'A', static_cast<char>('0' + i), '\0'};
        if (sheetName.find(size) != std::string::npos) {
            s.sheet_size = i;
            break;
        }
        if (sheetName.find("FREE") != std::string::npos) {
            s.sheet_size = 9;
            break;
        }
    }
    // The orientation is read from the name for every size but the free one, and is -1 when the
    // name holds neither word.
    if (s.sheet_size != 9) {
        s.orientation = sheetName.find("vertical") != std::string::npos     ? 0
                        : sheetName.find("horizontal") != std::string::npos ? 1
                                                                             : -1;
    }
    int xExtent = 0;
    int yExtent = 0;
    // A sheet without presentation size has no size box: its extents are 0.
    const int boxId = tables_ ? tables_->FindPresentationSize(usage.sheetId) : -1;
    if (boxId != -1) {
        ZTKMapE_PLANAR_BOXC box(instances_);
        ZTKMapTop(box, boxId);
        xExtent = Truncate(box.sizeX);
        yExtent = Truncate(box.sizeY);
    }
    if (s.sheet_size >= 0 && s.sheet_size <= 4) {
        s.width = kSheetSizes[s.sheet_size].width;
        s.height = kSheetSizes[s.sheet_size].height;
        // The long side lies along x for a horizontal sheet, along y otherwise.
        const int along[2] = {s.orientation == 1 ? xExtent : yExtent, s.orientation == 1 ? yExtent : xExtent};
        // Both arrays are now long side first. A vertical A3 with a box of 297 by 420 gives along
        // {420, 297}, which equals the expected pair.
        const int expected[2] = {s.width, s.height};
        for (int k = 0; k < 2; ++k) {
            // An extent of 0 counts as not given and is not compared. A mismatch is only recorded;
            // the sheet keeps its nominal size and the mapping still succeeds.
            if (along[k] != 0 && along[k] != expected[k]) {
                ZTKRecordError(msg::kFreeSheetLengthGiven, "DRAWING_SHEET_REVISION_USAGE", along[k]);
            }
        }
    } else if (s.sheet_size == 9) {
        s.width = xExtent;
        s.height = yExtent;
    }
    code_ = kZTKMapSheet;
    holder_ = std::move(h);
    return 0;
}

// The curve instance does not carry its own style, so the read manager looks up the styled item
// that refers to it. Without a read manager the style id stays 0. The segments are not mapped
// here; they are items of the assembly, handled one by one by the geometry mapper.
int ZTKMapAssemblyC::MapCompositeCurve() {
    ZTKMapE_COMPOSITE_CURVEC curve(instances_);
    ZTKMapTop(curve, instanceId_);
    auto h = std::make_unique<ZTKMapF_COMPOSITEC>();
    int styleId = 0;
    int styledItemId = 0;
    if (readManager_) readManager_->FindCurveStyle(instanceId_, &styleId, &styledItemId);
    ZTKMapE_PRESENTATION_STYLE_ASSIGNMENTC assignment(instances_);
    if (ZTKMapTop(assignment, styleId) < 0) {
        return ZTKFail(msg::kEntityOutsideSubset, "COMPOSITE_CURVE", instanceId_, BoundName());
    }
    ZTKMapA_CURVE_STYLEC style;
    style.Resolve(assignment.curveStyle.get(), tables_);
    h->SetStyle({0, style.colourCode, style.lineTypeCode, style.widthCode});
    // The visibility belongs to the styled item, not to the curve: 0 when the table manager lists
    // that item as invisible, else 1, also without a table manager.
    h->f.flag = tables_ && tables_->IsInvisible(styledItemId) ? 0 : 1;
    code_ = kZTKMapComposite;
    holder_ = std::move(h);
    return 0;
}

// Everything that can refuse is tested before the allocation, so a refused call leaves nothing to
// free. The caller owns the structure from then on; the mapper keeps a plain pointer and does not
// release it.
int ZTKMapAssemblyC::BuildStruct(int code, ZTKMapHolderC* holder) {
    const int type = AssemblyType(code);
    if (!type || !holder) return 0;
    void* s = ZTKAllocAssembly(type);
    if (!s) return 0;
    holder->GetStruct(s);
    structure_ = s;
    return 1;
}

// The structure is null until BuildStruct has succeeded; the id returned is the bound one in
// either case.
int ZTKMapAssemblyC::GetResult(void** structure) const {
    *structure = structure_;
    return instanceId_;
}

// ---- Geometry mapper ----

ZTKMapGeometryC::ZTKMapGeometryC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo,
                                 ZTKReadLookup* readManager)
    : ZTKMapEntityBaseC(instances), tables_(tables), openInfo_(openInfo), readManager_(readManager) {}

ZTKMapGeometryC::~ZTKMapGeometryC() = default;

// Takes the id as a parameter because the callout may be the bound instance itself or the item
// wrapped in a bound styled item. The body is kept in a member, since the holder handed out
// belongs to it and is read after this call, in BuildFeature.
int ZTKMapGeometryC::RunCallout(int id, int* code, ZTKMapFeatureBaseC** holder) {
    bodyKind = 2;
    callout_ = std::make_unique<ZTKMapCalloutBodyC>(instances_, tables_, readManager_);
    if (int r = callout_->SetInstance(id); r < 0) return r;
    if (int r = callout_->MapEntity(); r < 0) return r;
    *code = callout_->code;
    *holder = callout_->holder.get();
    return 0;
}

// Three outcomes must be told apart: a negative code for a failure, 0 with a code or holder for a
// feature, and 0 with neither for an item that is passed over. The attribute is the one case with
// a code but no holder.
int ZTKMapGeometryC::Classify(int* code, ZTKMapFeatureBaseC** holder) {
    *code = 0;
    *holder = nullptr;
    const std::string_view t = paramText_;
    auto has = [&](const char* word) { return t.find(word) != std::string::npos; };
    if (entityName_ == ZTK_COMPLEX_INSTANCE) {
        // An occurrence is tested before the callouts, so a complex instance whose text holds both
        // words is mapped as an annotation.
        if (has("ANNOTATION_OCCURRENCE")) {
            bodyKind = 1;
            annotation_.emplace(instances_, tables_, readManager_);
            if (int r = annotation_->SetInstance(instanceId_); r < 0) return r;
            if (int r = annotation_->MapEntity(); r < 0) return r;
            *code = annotation_->code;
            *holder = annotation_->holder.get();
            return 0;
        }
        if (has("DRAUGHTING_CALLOUT") && !has("STRUCTURED_DIMENSION_CALLOUT")) {
            return RunCallout(instanceId_, code, holder);
        }
        // A structured dimension callout is passed over without an error, here and when wrapped in
        // a styled item.
        if (has("STRUCTURED_DIMENSION_CALLOUT")) return 0;
        return ZTKFail(msg::kEntityOutsideSubset, ZTK_COMPLEX_INSTANCE, instanceId_, BoundName());
    }
    if (entityName_ == "STYLED_ITEM") {
        // A callout on the sheet, wrapped in a styled item of the null style.
        ZTKMapE_STYLED_ITEMC styled(instances_);
        ZTKMapTop(styled, instanceId_);
        // A second binding reads the wrapped item's text while this mapper stays bound to the
        // styled item. GetResult therefore reports the styled item's id for such a callout, not
        // the callout's own.
        ZTKMapEntityBaseC item(instances_);
        item.SetInstance(styled.itemId);
        const std::string_view text = item.GetBoundParameterText();
        const bool structured = text.find("STRUCTURED_DIMENSION_CALLOUT") != std::string::npos;
        if (text.find("DRAUGHTING_CALLOUT") != std::string::npos && !structured) {
            return RunCallout(styled.itemId, code, holder);
        }
        if (structured) return 0;
        const std::string itemEntity(item.GetBoundEntityName());
        return ZTKFail(msg::kEntityOutsideSubset, itemEntity, styled.itemId, itemEntity);
    }
    if (entityName_ == "COMPOSITE_CURVE_SEGMENT") {
        bodyKind = 3;
        composite_ = std::make_unique<ZTKMapCompBodyC>(instances_, tables_, readManager_);
        if (int r = composite_->SetInstance(instanceId_); r < 0) return r;
        if (int r = composite_->MapEntity(); r < 0) return r;
        *code = composite_->code;
        *holder = composite_->holder.get();
        return 0;
    }
    // Placements and boxes can stand among the items of an assembly but are no features, so they
    // are passed over.
    if (entityName_ == "AXIS2_PLACEMENT_2D" || entityName_ == "PLANAR_BOX") return 0;
    if (entityName_ == "DRAUGHTING_CONTRACT_ASSIGNMENT") {
        *code = kZTKMapAttribute;
        return 0;
    }
    // Any other entity is an error, unlike the silent cases above.
    return ZTKFail(msg::kEntityOutsideSubset, BoundName(), instanceId_, BoundName());
}

int ZTKMapGeometryC::BuildFeature(int code, ZTKMapFeatureBaseC* holder) {
    const char* name = FeatureName(code);
    if (!name) return 0;
    // The attribute block has no holder: its values come from the table manager, which fills the
    // new structure directly. It must be handled before the holder test, which would refuse it.
    if (code == kZTKMapAttribute) {
        void* s = ZTKAllocFeature(name);
        if (!s) return 0;
        if (tables_) tables_->GetAttributeData(static_cast<ZTKF_ATTRIBUTE*>(s));
        featureName_ = name;
        structure_ = s;
        return 1;
    }
    // Every holder of a feature code 9..33 copies itself out; the terminator (37) is none.
    if (!holder || !holder->CopiesOut()) return 0;
    // The downcast is unchecked and relies on the CopiesOut test above, which must stay in front
    // of it.
    auto* h = static_cast<ZTKMapHolderC*>(holder);
    void* s = ZTKAllocFeature(name);
    if (!s) return 0;
    h->GetStruct(s);
    featureName_ = name;
    structure_ = s;
    return 1;
}

int ZTKMapGeometryC::GetResult(const char** name, void** structure) const {
    *name = structure_ ? featureName_ : "";
    *structure = structure_;
    return instanceId_;
}

// ---- Map manager ----

ZTKReadAP202MapManagerC::ZTKReadAP202MapManagerC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables,
                                                 ZTKOpenInfo* openInfo, ZTKReadLookup* readManager)
    : instances_(instances), tables_(tables), openInfo_(openInfo), readManager_(readManager) {}

ZTKReadAP202MapManagerC::~ZTKReadAP202MapManagerC() = default;

// Each call replaces the previous mapper and the holder it owns; a structure handed out earlier is
// not affected. False means the id could not be bound.
bool ZTKReadAP202MapManagerC::MapAssembly(int instanceId) {
    assembly_ = std::make_unique<ZTKMapAssemblyC>(instances_, tables_, openInfo_, readManager_);
    return assembly_->SetInstance(instanceId) >= 0;
}

void* ZTKReadAP202MapManagerC::GetAssembly() {
    if (!assembly_) return nullptr;
    int code = 0;
    ZTKMapHolderC* holder = nullptr;
    // The result is not looked at, because MapEntity leaves the holder null on every failure and
    // the next test catches that.
    assembly_->MapEntity(&code, &holder);
    if (!holder || !assembly_->BuildStruct(code, holder)) return nullptr;
    void* structure = nullptr;
    assembly_->GetResult(&structure);
    return structure;
}

bool ZTKReadAP202MapManagerC::MapFeature(int instanceId) {
    // Destroys the mapper of the previous item, with its bodies, and builds the new one in the
    // same storage.
    geometry_.emplace(instances_, tables_, openInfo_, readManager_);
    return geometry_->SetInstance(instanceId) >= 0;
}

void* ZTKReadAP202MapManagerC::GetFeature(char* name) {
    // Cleared first so that every early return leaves an empty name in the buffer.
    if (name) name[0] = '\0';
    if (!geometry_) return nullptr;
    int code = 0;
    ZTKMapFeatureBaseC* holder = nullptr;
    geometry_->Classify(&code, &holder);
    // Both must be missing to give up here, since an attribute arrives with a code and a null
    // holder.
    if (code == 0 && !holder) return nullptr;
    // A refusal needs no test: the structure then stays null and GetResult gives an empty name
    // with it.
    geometry_->BuildFeature(code, holder);
    const char* featureName = "";
    void* structure = nullptr;
    geometry_->GetResult(&featureName, &structure);
    if (name) {
        // The buffer must hold kZTKFeatureNameSize bytes, as strncpy fills up the rest with zeros.
        // It adds no terminator to a name that is too long, so the last byte is set separately.
        std::strncpy(name, featureName, kZTKFeatureNameSize - 1);
        name[kZTKFeatureNameSize - 1] = '\0';
    }
    return structure;
}

}  // namespace ztk
