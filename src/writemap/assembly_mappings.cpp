/*
 * Turns a finished assembly into its closing instances, built over the ids of features that are in
 * the file already. A sheet yields its drawing identification, size box and sheet revision, and it
 * keeps the drawing revision's id. The attribute block takes that id from the sheet mapping, so
 * the sheet has to be built first. A subfigure definition and a composite curve each wrap their
 * items in one representation or curve and hand back the id that later references use. Each build
 * creates instances in the arena, names its roots and finishes with EndBuild, which supplies the
 * result.
 */
#include "writemap/assembly_mappings.h"

#include "base/status.h"

#include <string>

#include "tables/table_manager.h"

namespace ztk {

namespace {

// The standard sheet sizes in millimetres, long side first, and their name prefixes.
struct ZTKSheetSizeRow {
    int sheetSize;
    double longSide;
    double shortSide;
    const char* prefix;
};
// Both sides and the prefix of a size stand in one row, so a new size needs only a new row here.
// The prefixes end in an underscore because the orientation word is appended to them.
constexpr ZTKSheetSizeRow kSheetSizes[] = {
    {0, 1189.0, 841.0, "A0_"}, {1, 841.0, 594.0, "A1_"}, {2, 594.0, 420.0, "A2_"},
    {3, 420.0, 297.0, "A3_"},  {4, 297.0, 210.0, "A4_"},
};

// Compares the stored code, not the position in the table, so the order of the rows is free. Null
// means no standard size and sends the sheet to its own width and height. The pointer refers to
// the constant table and stays valid.
const ZTKSheetSizeRow* FindSheetSize(int sheetSize) {
    for (const ZTKSheetSizeRow& row : kSheetSizes) {
        if (row.sheetSize == sheetSize) return &row;
    }
    return nullptr;
}

// The items of a representation: references to the features, then its own last item.
ZTKItemRefListC* ItemList(ZTKInstanceArenaC& arena, const std::vector<int>& itemIds, ZTKInstanceC* last) {
    return arena.New<ZTKItemRefListC>(itemIds, last);
}

}  // namespace

// The null for any other kind must be tested before the prefix is joined to a name, since a null
// pointer cannot be made into a string.
const char* ZTKSubfigurePrefix(int kind) {
    switch (kind) {
        case 1:
            return "$$ZTK_FM_";
        case 2:
            return "$$ZTK_FG_";
        case 3:
            return "$$ZTK_G_";
        case 4:
            return "$$ZTK_P_";
        default:
            return nullptr;
    }
}

// ---- sheet ----

ZTKSheetMappingC::ZTKSheetMappingC(ZTKTableManagerC* tables) : ZTKWriteMappingC(tables, "SHEET") {}

// Builds the identification first, because the title and the sheet usage both refer to the drawing
// revision. The sheet revision and the size then share one box instance.
int ZTKSheetMappingC::BuildInstances(const ZTKA_SHEET& sheet, const std::vector<int>& itemIds,
                                     const ZTKF_ATTRIBUTE* attribute) {
    // The drawing identification, from the attribute block when there is one.
    ZTKE_drawing_definitionC* definition;
    ZTKE_draughting_drawing_revisionC* revision;
    ZTKD_StrC* contents;
    if (attribute) {
        definition = arena_.New<ZTKE_drawing_definitionC>(Str(ZTKFieldText(attribute->drawing_number)),
                                                          Str(ZTKFieldText(attribute->drawing_type)));
        revision = arena_.New<ZTKE_draughting_drawing_revisionC>(Str("01"), definition,
                                                                 Str(ZTKFieldText(attribute->revision)));
        contents = Str(ZTKFieldText(attribute->title));
    } else {
        // Without an attribute block the drawing number and the revision are both "01", and the
        // sheet's own name becomes the title text.
        definition = arena_.New<ZTKE_drawing_definitionC>(Str("01"));
        revision = arena_.New<ZTKE_draughting_drawing_revisionC>(Str("01"), definition);
        contents = Str(ZTKFieldText(sheet.name));
    }
    auto* title = arena_.New<ZTKE_draughting_titleC>(arena_.Aggr({revision}), Str("JAPANESE"), contents);

    // The sheet: its size box and its representation over the features.
    double sizeX;
    double sizeY;
    std::string name;
    // Orientation 0 is vertical and puts the short side on x; any other value is horizontal. Size
    // code 3 with orientation 0 gives 297 by 420 and the name "A3_vertical", and with orientation
    // 1 it gives 420 by 297 and "A3_horizontal". A code outside 0..4 takes the sheet's width and
    // height and the name "FREE".
    if (const ZTKSheetSizeRow* row = FindSheetSize(sheet.sheet_size)) {
        const bool vertical = sheet.orientation == 0;
        sizeX = vertical ? row->shortSide : row->longSide;
        sizeY = vertical ? row->longSide : row->shortSide;
        name = std::string(row->prefix) + (vertical ? "vertical" : "horizontal");
    } else {
        sizeX = static_cast<double>(sheet.width);
        sizeY = static_cast<double>(sheet.height);
        name = "FREE";
    }
    auto* direction = arena_.New<ZTKE_directionC>(Blank(), Coords(1.0, 0.0));
    auto* origin = Point(0.0, 0.0);
    auto* placement = arena_.New<ZTKE_axis2_placement_2dC>(Blank(), origin, direction);
    auto* box = arena_.New<ZTKE_planar_boxC>(Blank(), Real(sizeX), Real(sizeY), placement);
    auto* context = arena_.New<ZTKE_representation_contextC>();
    auto* sheetRevision = arena_.New<ZTKE_drawing_sheet_revisionC>(Str(name), ItemList(arena_, itemIds, box),
                                                                   context, Str("01"));
    auto* usage = arena_.New<ZTKE_drawing_sheet_revision_usageC>(sheetRevision, revision, Str("01"));
    auto* size = arena_.New<ZTKE_presentation_sizeC>(sheetRevision, box);

    // Kept for the attribute block, whose assignments name this revision by id. Until a build gets
    // this far the value is -1.
    revisionId_ = revision->GetInstanceId();
    AddRoot(title);
    AddRoot(box);
    AddRoot(usage);
    AddRoot(size);
    return EndBuild(sheetRevision->GetInstanceId());
}

// Passes on the id of the sheet revision, the result of the build, not that of the drawing
// revision.
void ZTKSheetMappingC::Written() { tables_->SetLayerSheetID(GetInstanceIds()); }

// ---- attribute block ----

ZTKAttrMappingC::ZTKAttrMappingC(const ZTKSheetMappingC* sheet)
    : ZTKWriteMappingC(sheet->Space(), "ATTRIBUTE"), sheet_(sheet) {}

// Makes a fresh list at each call, so no two assignments share an aggregate.
ZTKD_AggrC* ZTKAttrMappingC::Items() {
    ZTKD_AggrC* items = arena_.Aggr();
    if (sheet_) items->Add(Ref(sheet_->GetDrawingRevisionId()));
    return items;
}

int ZTKAttrMappingC::BuildInstances(const ZTKF_ATTRIBUTE& a) {
    auto* contractType = arena_.New<ZTKE_contract_typeC>(Str(ZTKFieldText(a.contract_type)));
    auto* contract = arena_.New<ZTKE_contractC>(Str(ZTKFieldText(a.contract_name)),
                                                Str(ZTKFieldText(a.contract_purpose)), contractType);
    auto* contractAssignment = arena_.New<ZTKE_draughting_contract_assignmentC>(contract, Items());
    auto* status = arena_.New<ZTKE_approval_statusC>(Blank());
    auto* approval = arena_.New<ZTKE_approvalC>(status, Blank());
    // The order is year, day, month, as CALENDAR_DATE has its attributes. Swapping the last two
    // would still compile and would store a wrong date.
    auto* date = arena_.New<ZTKE_calendar_dateC>(arena_.Int(a.year), arena_.Int(a.day), arena_.Int(a.month));
    auto* approvalDate = arena_.New<ZTKE_approval_date_timeC>(date, approval);
    // Names the approval only by id. The approval itself is held by the approval date above, which
    // is why that date is among the roots.
    auto* approvalAssignment =
        arena_.New<ZTKE_draughting_approval_assignmentC>(Ref(approval->GetInstanceId()), Items());
    auto* creatorRole = arena_.New<ZTKE_organization_roleC>(Str("creator"));
    auto* creator = arena_.New<ZTKE_organizationC>(arena_.Omitted(), Str(ZTKFieldText(a.creator_name)), Blank());
    auto* creatorAssignment = arena_.New<ZTKE_draughting_organization_assignmentC>(creator, creatorRole, Items());
    auto* ownerRole = arena_.New<ZTKE_organization_roleC>(Str("owner"));
    auto* owner = arena_.New<ZTKE_organizationC>(arena_.Omitted(), Str(ZTKFieldText(a.owner_name)), Blank());
    auto* ownerAssignment = arena_.New<ZTKE_draughting_organization_assignmentC>(owner, ownerRole, Items());

    for (ZTKInstanceC* root : {static_cast<ZTKInstanceC*>(contractAssignment), static_cast<ZTKInstanceC*>(approvalDate),
                               static_cast<ZTKInstanceC*>(approvalAssignment),
                               static_cast<ZTKInstanceC*>(creatorAssignment),
                               static_cast<ZTKInstanceC*>(ownerAssignment)}) {
        AddRoot(root);
    }
    return EndBuild(contractAssignment->GetInstanceId());
}

// ---- subfigure definition ----

ZTKSfigMappingC::ZTKSfigMappingC(ZTKInstanceSpaceC& space) : ZTKWriteMappingC(space, "SFIG_ORG") {}

// The placement at 0,0 serves twice: as the last item of the representation and as the origin of
// the map, so the origin belongs to the representation it maps. Kind 2 with the name "P1" gives
// "$$ZTK_FG_P1".
int ZTKSfigMappingC::BuildInstances(const ZTKA_SFIG_ORG& definition, const std::vector<int>& itemIds) {
    auto* context = arena_.New<ZTKE_representation_contextC>();
    auto* origin = Point(0.0, 0.0);
    auto* placement = arena_.New<ZTKE_axis2_placement_2dC>(Blank(), origin, arena_.Omitted());
    const char* prefix = ZTKSubfigurePrefix(definition.kind);
    if (!prefix) return status::kRefused;
    auto* representation = arena_.New<ZTKE_draughting_subfigure_representationC>(
        Str(prefix + ZTKFieldText(definition.name)), ItemList(arena_, itemIds, placement), context);
    auto* map = arena_.New<ZTKE_symbol_representation_mapC>(placement, representation);
    return EndBuild(map, map->GetInstanceId());
}

// ---- composite curve ----

ZTKCompCurveMappingC::ZTKCompCurveMappingC(ZTKTableManagerC* tables)
    : ZTKWriteMappingC(tables, "COMPOSITE_CURVE_ORG") {}

int ZTKCompCurveMappingC::BuildInstances(const ZTKA_COMPOSITE_CURVE_ORG& curve, const std::vector<int>& segmentIds) {
    // The segments are the whole list; null says that the curve adds no item of its own, unlike
    // the sheet with its box and the subfigure with its placement.
    auto* composite = arena_.New<ZTKE_composite_curveC>(Blank(), ItemList(arena_, segmentIds, nullptr), arena_.Bool(1));
    // Kept apart because the build's result is the styled item, while other instances may need the
    // bare curve.
    curveId_ = composite->GetInstanceId();
    auto* styled = StyledCurveTail(curve.color, curve.type, curve.line_width, composite);
    return EndBuild(styled, styled->GetInstanceId());
}

// Writes through all three pointers without a test, so none may be null. Before a build id2 is -1.
void ZTKCompCurveMappingC::GetInstanceIds(int* id1, int* id2, int* id3) const {
    *id1 = GetInstanceIds();
    *id2 = curveId_;
    *id3 = -1;
}

}  // namespace ztk
