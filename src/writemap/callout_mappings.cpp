#include "writemap/callout_mappings.h"

#include "base/errors.h"
#include "tables/table_elements.h"
#include "tables/table_manager.h"
#include "writemap/write_state.h"

namespace ztk {

// ---- what every callout shares ----

bool ZTKCalloutMappingC::TakePart(ZTKWriteMappingC& part, int built) {
    if (built != 1) return false;
    AdoptPart(part);
    contents_.push_back(part.GetInstanceIds());
    return true;
}

int ZTKCalloutMappingC::ValueText(int layer, int colour, const ZTKTextFields& fields, bool empty) {
    ZTKF_TEXT text = ZTKTextOfFields(layer, colour, fields);
    if (!empty) {
        auto* part = MakePart<ZTKTextStringMappingC>(tables_, 1, featureName_);
        return TakePart(*part, part->BuildInstances(text)) ? 1 : 0;
    }
    // Nothing checked these fields: the empty text is made when they can be mapped, and left
    // out otherwise (a base point, direction or font that does not exist, a value that is not
    // finite), so that no reference to a missing font reaches the file.
    text.str[0] = '\0';
    if (text.base_point < 1 || text.base_point > 9 || (text.direction != 1 && text.direction != 2) ||
        tables_->GetElementID(kZTKTableTextFont, text.font) < 1) {
        return 1;
    }
    auto* part = MakePart<ZTKTextStringMappingC>(tables_, 1, featureName_);
    part->FailWithoutRecord();
    const int built = part->BuildInstances(text);
    if (built != 1) return part->IdFailed() ? 0 : 1;
    return TakePart(*part, built) ? 1 : 0;
}

ZTKD_AggrC* ZTKCalloutMappingC::Contents() {
    ZTKD_AggrC* contents = arena_.Aggr();
    for (int id : contents_) contents->Add(Ref(id));
    return contents;
}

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
    if (vertexCount < 0 || vertexCount > x.GetSize() || vertexCount > y.GetSize()) {
        ZTKRecordError(msg::kBadVertexCount, featureName_, kZTKWritingFeatureId, vertexCount, featureName_);
        return 0;
    }
    // The arrow points along the leader's first segment, so a leader needs two vertices.
    if (vertexCount < 2) {
        ZTKRecordError(msg::kFewerThanTwoVertices, featureName_, kZTKWritingFeatureId, vertexCount, featureName_);
        return 0;
    }

    ZTKF_POLYLINE leaderLine{};
    leaderLine.style = style;
    leaderLine.number = vertexCount;
    for (int i = 0; i < vertexCount; ++i) {
        if (!leaderLine.x.Add(x[i]) || !leaderLine.y.Add(y[i])) return 0;
    }
    auto* leader = MakePart<ZTKPolylineMappingC>(tables_, 1, featureName_);
    if (!TakePart(*leader, leader->BuildInstances(leaderLine))) return 0;
    const int leaderId = leader->GetInstanceIds();

    if (circle) {
        // The circle shares the leader's style.
        auto* ring = MakePart<ZTKCircleMappingC>(tables_, 1, featureName_);
        ring->SetStyleId(leader->GetStyleId());
        if (!TakePart(*ring, ring->BuildInstances(*circle))) return 0;
    }
    if (text.text_flag != 0 && !ValueText(style.layer, style.color, text, false)) return 0;

    auto* arrow = MakePart<ZTKTermSymbolMappingC>(tables_, 0, 0, featureName_);
    if (!TakePart(*arrow, arrow->BuildInstances(leaderId, 1, style.color, arrowCode, x[1] - x[0], y[1] - y[0], x[0],
                                                y[0], arrowScale))) {
        return 0;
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
    const ZTKF_CIRCLE circle{balloon.style, balloon.center_x, balloon.center_y, balloon.radius};
    return BuildCallout(balloon.style, balloon.vertex_count, balloon.x, balloon.y, &circle, balloon.arrow_code,
                        balloon.arrow_scale, balloon.text, assemblyType);
}

}  // namespace ztk
