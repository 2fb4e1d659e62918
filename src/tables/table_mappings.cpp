/*
 * Turns table elements such as layers, colours, line types and widths into small instance graphs
 * and writes them out. A BuildInstances creates its instances bottom up in the arena, so that a
 * parent can take pointers to its children, and ends in Built, which keeps the root and the id.
 * WriteInstances then writes from that root, so a build has to succeed first.
 */
#include "tables/table_mappings.h"

#include <algorithm>

#include "base/message_codes.h"
#include "base/status.h"
#include "instances/entities.h"
#include "p21/output_file.h"
#include "tables/table_elements.h"

namespace ztk {

// The root is stored only after the id check, so when the first build of a mapping fails, root_
// stays null and WriteInstances answers kNotBuilt.
int ZTKTableMappingBase::Built(ZTKInstanceC* root, int instanceId) {
    if (arena_.IdFailed()) return msg::kUnexpectedError.value();
    root_ = root;
    instanceId_ = instanceId;
    return 0;
}

int ZTKTableMappingBase::WriteInstances(ZTKPart21FileC* file) {
    if (!root_) return status::kNotBuilt;
    if (refersToLengthUnit_) {
        if (int r = file->WriteLengthUnit()) return r;
    }
    return root_->WriteInstance(file);
}

int ZTKLayerMappingC::BuildInstances(const ZTKLayerC& layer) {
    ZTKD_AggrC* items = arena_.Aggr();
    for (unsigned id : layer.memberIds) items->Add(arena_.Ref(static_cast<int>(id)));
    auto* assignment =
        arena_.New<ZTKE_presentation_layer_assignmentC>(arena_.Str(layer.name), arena_.Blank(), items);
    auto* usage = arena_.New<ZTKE_presentation_layer_usageC>(assignment, arena_.Ref(layer.sheetRepresentationId));
    // Nothing in the graph points at the usage, so it has to be the root; the id handed out is
    // that of the assignment, which carries the name and the members.
    return Built(usage, assignment->GetInstanceId());
}

int ZTKPreColourMappingC::BuildInstances(const ZTKPreDefColorC& colour) {
    ZTKD_InstC* top;
    if (colour.code <= 8) {
        top = arena_.New<ZTKE_draughting_pre_defined_colourC>(arena_.Str(colour.name));
    } else {
        // The colours beyond the eight of the schema travel as RGB under a reserved name.
        top = arena_.New<ZTKE_colour_rgbC>(arena_.Str("$$ZTK_" + colour.name), arena_.Real(colour.red / 255.0),
                                           arena_.Real(colour.green / 255.0), arena_.Real(colour.blue / 255.0));
    }
    return Built(top, top->GetInstanceId());
}

// Dividing by 255.0 keeps the fraction: a channel of 128 becomes about 0.502, and 255 becomes 1.
int ZTKUserColourMappingC::BuildInstances(const ZTKT_USER_COLOUR& data) {
    auto* top = arena_.New<ZTKE_colour_rgbC>(arena_.Str(""), arena_.Real(data.red / 255.0),
                                             arena_.Real(data.green / 255.0), arena_.Real(data.blue / 255.0));
    return Built(top, top->GetInstanceId());
}

int ZTKPreTypeMappingC::BuildInstances(const ZTKT_PREDEF_LINETYPE& data) {
    auto* top = arena_.New<ZTKE_draughting_pre_defined_curve_fontC>(arena_.Str(ZTKFieldText(data.name)));
    return Built(top, top->GetInstanceId());
}

int ZTKUserTypeMappingC::BuildInstances(const ZTKT_USER_LINETYPE& data) {
    // One pattern per pair of pitches; an odd last pitch is left out, and no pitch beyond the
    // structure's eight is read.
    const int pairs = std::clamp(data.segment, 0, kZTKMaxPitches) / 2;
    ZTKD_ListAggrC* patterns = arena_.ListAggr();
    // A segment of 5 gives two patterns from pitches 0 to 3; 12 is clamped to 8 and gives four;
    // zero or a negative value leaves the list empty.
    for (int i = 0; i < pairs; ++i) {
        patterns->Add(arena_.New<ZTKE_curve_style_font_patternC>(arena_.Real(data.pitch[2 * i]),
                                                                 arena_.Real(data.pitch[2 * i + 1])));
    }
    auto* top = arena_.New<ZTKE_curve_style_fontC>(arena_.Str(ZTKFieldText(data.name)), patterns);
    return Built(top, top->GetInstanceId());
}

int ZTKLineWidthMappingC::BuildInstances(const ZTKT_LINE_WIDTH& data) {
    auto* top = arena_.New<ZTKE_length_measure_with_unitC>(
        arena_.Typed("POSITIVE_LENGTH_MEASURE", arena_.Real(data.width)), arena_.Ref(kZTKLengthUnitId));
    // The graph holds the unit only as a reference by number, so WriteInstances needs this flag to
    // put the unit into the file ahead of the width.
    refersToLengthUnit_ = true;
    return Built(top, top->GetInstanceId());
}

int ZTKTextFontMappingC::BuildInstances(const ZTKT_TEXT_FONT& data) {
    auto* source = arena_.New<ZTKE_external_sourceC>(arena_.Typed("IDENTIFIER", arena_.Str("talvek")));
    auto* top = arena_.New<ZTKE_externally_defined_text_fontC>(
        arena_.Typed("IDENTIFIER", arena_.Str(ZTKFieldText(data.name))), source);
    return Built(top, top->GetInstanceId());
}

// An empty list is accepted and builds an INVISIBILITY with no items.
int ZTKInvisibilityMappingC::BuildInstances(const std::vector<unsigned>& ids) {
    ZTKD_AggrC* items = arena_.Aggr();
    for (unsigned id : ids) items->Add(arena_.Ref(static_cast<int>(id)));
    auto* top = arena_.New<ZTKE_invisibilityC>(items);
    return Built(top, top->GetInstanceId());
}

}  // namespace ztk
