// The table write mappings: each builds the small instance graph of one table element, writes it
// into the output file and hands back the id by which styles refer to the element.
#pragma once

#include <vector>

#include "instances/arena.h"
#include "ztk_ap202_types.h"

namespace ztk {

class ZTKPart21FileC;
struct ZTKLayerC;
struct ZTKPreDefColorC;

// What every table mapping shares: the graph (owned by the arena, destroyed with the mapping),
// the instance written as the root, and the element's instance id. Every BuildInstances returns
// what Built returns.
class ZTKTableMappingBase {
public:
    explicit ZTKTableMappingBase(ZTKInstanceSpaceC& space) : arena_(space) {}
    virtual ~ZTKTableMappingBase() = default;
    ZTKTableMappingBase(const ZTKTableMappingBase&) = delete;
    ZTKTableMappingBase& operator=(const ZTKTableMappingBase&) = delete;

    // Writes the graph, referenced instances first: 0, or the negative code of a failed write
    // (recorded); status::kNotBuilt when nothing was built.
    int WriteInstances(ZTKPart21FileC* file);
    // The element's instance id, -1 until built.
    int GetInstanceIds() const { return instanceId_; }

protected:
    // Ends a build: records the root and the element's instance; 0, or kUnexpectedError (recorded
    // at the counter) when an instance got no id (the graph is then not written).
    int Built(ZTKInstanceC* root, int instanceId);

    ZTKInstanceArenaC arena_;
    ZTKInstanceC* root_ = nullptr;
    int instanceId_ = -1;
    // The graph refers to the length unit #10, which the file must hold before it.
    bool refersToLengthUnit_ = false;
};

// PRESENTATION_LAYER_ASSIGNMENT over the members, written through its PRESENTATION_LAYER_USAGE.
class ZTKLayerMappingC : public ZTKTableMappingBase {
public:
    using ZTKTableMappingBase::ZTKTableMappingBase;
    int BuildInstances(const ZTKLayerC& layer);
};

// DRAUGHTING_PRE_DEFINED_COLOUR for codes 1..8, COLOUR_RGB named "$$ZTK_" + name for 9..16.
class ZTKPreColourMappingC : public ZTKTableMappingBase {
public:
    using ZTKTableMappingBase::ZTKTableMappingBase;
    int BuildInstances(const ZTKPreDefColorC& colour);
};

// COLOUR_RGB with the empty name.
class ZTKUserColourMappingC : public ZTKTableMappingBase {
public:
    using ZTKTableMappingBase::ZTKTableMappingBase;
    int BuildInstances(const ZTKT_USER_COLOUR& data);
};

// DRAUGHTING_PRE_DEFINED_CURVE_FONT with the caller's name.
class ZTKPreTypeMappingC : public ZTKTableMappingBase {
public:
    using ZTKTableMappingBase::ZTKTableMappingBase;
    int BuildInstances(const ZTKT_PREDEF_LINETYPE& data);
};

// CURVE_STYLE_FONT over one CURVE_STYLE_FONT_PATTERN per pair of pitches.
class ZTKUserTypeMappingC : public ZTKTableMappingBase {
public:
    using ZTKTableMappingBase::ZTKTableMappingBase;
    int BuildInstances(const ZTKT_USER_LINETYPE& data);
};

// LENGTH_MEASURE_WITH_UNIT of the caller's width in the length unit #10 (written just before the
// first width when the header left it out).
class ZTKLineWidthMappingC : public ZTKTableMappingBase {
public:
    using ZTKTableMappingBase::ZTKTableMappingBase;
    int BuildInstances(const ZTKT_LINE_WIDTH& data);
};

// EXTERNALLY_DEFINED_TEXT_FONT with an EXTERNAL_SOURCE of its own.
class ZTKTextFontMappingC : public ZTKTableMappingBase {
public:
    using ZTKTableMappingBase::ZTKTableMappingBase;
    int BuildInstances(const ZTKT_TEXT_FONT& data);
};

// One INVISIBILITY over a list of instance ids.
class ZTKInvisibilityMappingC : public ZTKTableMappingBase {
public:
    using ZTKTableMappingBase::ZTKTableMappingBase;
    int BuildInstances(const std::vector<unsigned>& ids);
};

}  // namespace ztk
