/*
 * Assembles a callout from part mappings and gathers their ids in one contents list. A part is
 * made, built and then taken; taking it joins its graph to the callout's and appends its id, so
 * the order of taking is the order of the contents. The label and the balloon run through one
 * common build that differs only in the circle. The leader has to come first, because the circle
 * borrows its style and the arrow refers to its id.
 */
#include "writemap/callout_mappings.h"

#include "base/errors.h"
#include "base/status.h"
#include "tables/table_elements.h"
#include "tables/table_manager.h"
#include "writemap/write_state.h"

namespace ztk {

// ---- what every callout shares ----

int ZTKCalloutMappingC::TakePart(ZTKWriteMappingC& part, int built) {
    // A failed part leaves the graph and the contents as they were, and its result goes back for
    // the caller to return.
    if (built < 0) return built;
    AdoptPart(part);
    contents_.push_back(part.GetInstanceIds());
    return 0;
}

// A text that is not empty is built directly, and its failure fails the callout. Only the empty
// text may be dropped without failing it.
int ZTKCalloutMappingC::ValueText(int layer, int colour, const ZTKTextFields& fields, bool empty) {
    ZTKF_TEXT text = ZTKTextOfFields(layer, colour, fields);
    if (!empty) {
        auto* part = MakePart<ZTKTextStringMappingC>(tables_, 1, featureName_);
        return TakePart(*part, part->BuildInstances(text));
    }
    // Nothing checked these fields: the empty text is made when they can be mapped, and left
    // out otherwise (a base point, direction or font that does not exist, a value that is not
    // finite), so that no reference to a missing font reaches the file.
    text.str[0] = '\0';
    // These tests come before a part is made. A base point of 0 or 10, for example, ends here with
    // 0 and unchanged contents.
    if (text.base_point < 1 || text.base_point > 9 || (text.direction != 1 && text.direction != 2) ||
        tables_->GetElementID(kZTKTableTextFont, text.font) < 1) {
        return 0;
    }
    auto* part = MakePart<ZTKTextStringMappingC>(tables_, 1, featureName_);
    // Has to be set before the build, since a failure there may only mean that the text is left
    // out.
    part->FailWithoutRecord();
    const int built = part->BuildInstances(text);
    // A failure to get an id still fails the callout. Any other failure becomes 0: the part stays
    // owned but is not taken, so nothing refers to it.
    if (built < 0) return part->IdFailed() ? built : 0;
    return TakePart(*part, built);
}

// Reads the ids gathered so far, so it has to be called after the last part is taken.
ZTKD_AggrC* ZTKCalloutMappingC::Contents() {
    ZTKD_AggrC* contents = arena_.Aggr();
    for (int id : contents_) contents->Add(Ref(id));
    return contents;
}

// The null result also tells the caller to leave out the styled item.
ZTKE_presentation_style_assignmentC* ZTKCalloutMappingC::NullStyle(int assemblyType) {
    if (assemblyType != kZTKSheet) return nullptr;
    return arena_.New<ZTKE_presentation_style_assignmentC>(
        arena_.Aggr({arena_.Typed("NULL_STYLE", arena_.Logical("NULL"))}));
}

ZTKE_styled_itemC* ZTKCalloutMappingC::NullStyled(ZTKE_presentation_style_assignmentC* assignment,
                                                  ZTKInstanceC* item) {
    return arena_.New<ZTKE_styled_itemC>(Blank(), arena_.Aggr({assignment}), item);
}

// ---- label and balloon ----

int ZTKLeaderCalloutMappingC::BuildCallout(const ZTKStyleCodes& style, int vertexCount, const ZTKDoubleArray& x,
                                           const ZTKDoubleArray& y, const ZTKF_CIRCLE* circle, int arrowCode,
                                           double arrowScale, const ZTKTextFields& text, int assemblyType) {
    // Guards the reads of x and y below. A count of 5 with only 4 values in y is refused here, as
    // is a negative count.
    if (vertexCount < 0 || vertexCount > x.GetSize() || vertexCount > y.GetSize()) {
        return ZTKFail(msg::kBadVertexCount, featureName_, kZTKWritingFeatureId, vertexCount, featureName_);
    }
    // The arrow points along the leader's first segment, so a leader needs two vertices.
    if (vertexCount < 2) {
        return ZTKFail(msg::kFewerThanTwoVertices, featureName_, kZTKWritingFeatureId, vertexCount, featureName_);
    }

    ZTKF_POLYLINE leaderLine{};
    leaderLine.style = style;
    leaderLine.number = vertexCount;
    for (int i = 0; i < vertexCount; ++i) {
        if (!leaderLine.x.Add(x[i]) || !leaderLine.y.Add(y[i])) return status::kRefused;
    }
    auto* leader = MakePart<ZTKPolylineMappingC>(tables_, 1, featureName_);
    if (int r = TakePart(*leader, leader->BuildInstances(leaderLine))) return r;
    const int leaderId = leader->GetInstanceIds();

    if (circle) {
        // The circle shares the leader's style.
        auto* ring = MakePart<ZTKCircleMappingC>(tables_, 1, featureName_);
        // Must precede the ring's build, which uses this id as its style, and must follow the
        // leader's, which provides it.
        ring->SetStyleId(leader->GetStyleId());
        if (int r = TakePart(*ring, ring->BuildInstances(*circle))) return r;
    }
    if (text.text_flag != 0) {
        if (int r = ValueText(style.layer, style.color, text, false)) return r;
    }

    auto* arrow = MakePart<ZTKTermSymbolMappingC>(tables_, 0, 0, featureName_);
    // The direction is the first segment, not scaled to unit length: vertices (10,10) and (30,10)
    // give the direction (20,0) at the point (10,10).
    if (int r = TakePart(*arrow, arrow->BuildInstances(leaderId, 1, style.color, arrowCode, x[1] - x[0], y[1] - y[0],
                                                       x[0], y[0], arrowScale))) {
        return r;
    }

    auto* callout = arena_.New<ZTKE_leader_directed_calloutC>(Blank(), Contents());
    ZTKE_presentation_style_assignmentC* nullStyle = NullStyle(assemblyType);
    if (!nullStyle) return EndBuild(callout, callout->GetInstanceId());
    AddRoot(callout);
    ZTKE_styled_itemC* styled = NullStyled(nullStyle, callout);
    return EndBuild(styled, styled->GetInstanceId());
}

ZTKLabelMappingC::ZTKLabelMappingC(ZTKTableManagerC* tables) : ZTKLeaderCalloutMappingC(tables, "LABEL") {}

int ZTKLabelMappingC::BuildInstances(const ZTKF_LABEL& label, int assemblyType) {
    return BuildCallout(label.style, label.vertex_count, label.x, label.y, nullptr, label.arrow_code, label.arrow_scale,
                        label.text, assemblyType);
}

ZTKBalloonMappingC::ZTKBalloonMappingC(ZTKTableManagerC* tables) : ZTKLeaderCalloutMappingC(tables, "BALLOON") {}

int ZTKBalloonMappingC::BuildInstances(const ZTKF_BALLOON& balloon, int assemblyType) {
    // The style only fills the structure; as a part, the circle is drawn with the leader's style
    // id instead.
    const ZTKF_CIRCLE circle{balloon.style, balloon.center_x, balloon.center_y, balloon.radius};
    return BuildCallout(balloon.style, balloon.vertex_count, balloon.x, balloon.y, &circle, balloon.arrow_code,
                        balloon.arrow_scale, balloon.text, assemblyType);
}

}  // namespace ztk
