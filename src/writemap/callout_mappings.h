// The write mappings of the draughting callouts: what every callout shares (the part mappings it
// owns and the list of their ids, the value text, the null-style wrapping on a sheet) and the two
// leader-directed callouts, the label and the balloon. The dimensions (dimension_mappings.h)
// stand on the same base.
//
// A callout builds its parts first: each part is another write mapping (a curve, a text, an
// arrow) whose graph is written with the callout's and whose styled items enter their layers
// only once the whole callout is in the file. The callout refers to the parts by bare
// references. On a sheet it is wrapped in a plain STYLED_ITEM whose style is NULL_STYLE(.NULL.);
// inside a subfigure definition it carries no styled item and its own id is handed back.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "writemap/curve_mappings.h"
#include "writemap/feature_build.h"
#include "writemap/polyline_mappings.h"
#include "writemap/symbol_mappings.h"
#include "writemap/text_mapping.h"
#include "writemap/write_mapping.h"
#include "ztk_ap202_types.h"

namespace ztk {

class ZTKCalloutMappingC : public ZTKWriteMappingC {
protected:
    using ZTKWriteMappingC::ZTKWriteMappingC;

    // Keeps a part mapping for the life of the callout.
    template <class P, class... A>
    P* MakePart(A&&... args) {
        auto part = std::make_unique<P>(std::forward<A>(args)...);
        P* made = part.get();
        parts_.push_back(std::move(part));
        return made;
    }
    // A part's build has ended with `built`: when it is 0, the part's graph joins the callout's
    // and its id the contents, 0. Else the part failed: its result (its record, if any, is made).
    int TakePart(ZTKWriteMappingC& part, int built);

    // The value text of the callout from its text fields, with an empty string when `empty`: 0
    // when made, the failure of the build otherwise. An empty text is left out (still 0, the
    // contents unchanged) when its fields, which no check looked at, cannot be mapped.
    int ValueText(int layer, int colour, const ZTKTextFields& fields, bool empty);

    // The references to the parts' ids, in the order they were taken.
    ZTKD_AggrC* Contents();
    // On a sheet: the PRESENTATION_STYLE_ASSIGNMENT of NULL_STYLE(.NULL.) that the callout's
    // plain styled items share; null in any other assembly.
    ZTKE_presentation_style_assignmentC* NullStyle(int assemblyType);
    // A plain STYLED_ITEM(' ',(assignment),item).
    ZTKE_styled_itemC* NullStyled(ZTKE_presentation_style_assignmentC* assignment, ZTKInstanceC* item);

    std::vector<int> contents_;

private:
    std::vector<std::unique_ptr<ZTKWriteMappingC>> parts_;
};

// What the label and the balloon share: leader, [circle,] [text,] arrow, callout.
class ZTKLeaderCalloutMappingC : public ZTKCalloutMappingC {
protected:
    using ZTKCalloutMappingC::ZTKCalloutMappingC;

    // `circle` is the balloon's circle, null for a label.
    int BuildCallout(const ZTKStyleCodes& style, int vertexCount, const ZTKDoubleArray& x, const ZTKDoubleArray& y,
                     const ZTKF_CIRCLE* circle, int arrowCode, double arrowScale, const ZTKTextFields& text,
                     int assemblyType);
};

// "LABEL": a LEADER_DIRECTED_CALLOUT of a leader, an optional text and an arrow at the leader's
// first vertex pointing along its first segment.
class ZTKLabelMappingC : public ZTKLeaderCalloutMappingC {
public:
    explicit ZTKLabelMappingC(ZTKTableManagerC* tables);
    // Fails when the vertex count does not fit the arrays (kBadVertexCount recorded) or the leader
    // has fewer than two vertices, leaving the arrow no direction (kFewerThanTwoVertices recorded).
    int BuildInstances(const ZTKF_LABEL& label, int assemblyType);
};

// "BALLOON": the label with a circle after the leader, sharing the leader's style.
class ZTKBalloonMappingC : public ZTKLeaderCalloutMappingC {
public:
    explicit ZTKBalloonMappingC(ZTKTableManagerC* tables);
    int BuildInstances(const ZTKF_BALLOON& balloon, int assemblyType);
};

// The dispatch's build function of a callout kind: mapping M made with the table manager,
// built from a copy of structure S and the open assembly's type.
template <class M, class S>
int ZTKBuildCallout(ZTKFeatureBuildCall& call) {
    const S copy = ZTKCopyFeature(*static_cast<const S*>(call.structure));
    auto owned = std::make_unique<M>(call.tables);
    M& mapping = *owned;
    call.mapping = std::move(owned);
    return mapping.BuildInstances(copy, call.assemblyType);
}

}  // namespace ztk
