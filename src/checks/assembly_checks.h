// The checks of the assemblies (sheet, subfigure definition, composite curve), of the drawing's
// attribute block, of the values of a subfigure placement, of the hatch and fill areas and of
// the table elements.
#pragma once

#include <string>

#include "checks/check_info.h"

namespace ztk {

class ZTKDrawingQuery;

// ---- assemblies ----

class ZTKSheet_checkC : public ZTKCheckInfoC {
public:
    // Run only when writing. An empty name (kNoDrawingName) and lengths given with a standard size
    // (kFreeSheetLengthGiven) are recorded without failing the check.
    int Check(ZTKA_SHEET* sheet);
};

class ZTKSfigorg_checkC : public ZTKCheckInfoC {
public:
    int Check(ZTKA_SFIG_ORG* definition, const std::string& featureId);
};

class ZTKCcurveorg_checkC : public ZTKTableCheckC {
public:
    int Check(ZTKA_COMPOSITE_CURVE_ORG* curve, ZTKTableManagerC* tables, const std::string& featureId);
};

// ---- attribute block and placement values ----

class ZTKAttribute_checkC : public ZTKTableCheckC {
public:
    int Check(ZTKF_ATTRIBUTE* attribute, ZTKTableManagerC* tables, const std::string& featureId);
};

class ZTKSfigloc_checkC : public ZTKTableCheckC {
public:
    // The values only; the hub applies the placement rules before.
    int Check(ZTKF_SFIG_LOCATE* placement, ZTKTableManagerC* tables, const std::string& featureId);
};

// ---- hatch and fill areas ----

// The boundary rules shared by the four area kinds: the outline and the holes name composite
// curves, asked of the drawing of the open direction.
class ZTKAreaBoundaryCheckC : public ZTKTableCheckC {
protected:
    // Stores the drawing and the context of one call.
    void SetAreaContext(const char* label, ZTKTableManagerC* tables, ZTKDrawingQuery* drawing,
                        const std::string& featureId, ZTKOpenInfo* openInfo);
    // The outline, the hole count and the holes. `tilesOrder`: the count is compared with the
    // hole list after the outline and the sign of the count, also when writing.
    int CheckBoundary(const ZTKHoleFields& boundary, bool tilesOrder);

    ZTKDrawingQuery* drawing_ = nullptr;

private:
    bool IsValidCurve(int number) const;
};

class ZTKExhatch_checkC : public ZTKAreaBoundaryCheckC {
public:
    int Check(ZTKF_EXTERNALLY_DEFINED_HATCH* hatch, ZTKTableManagerC* tables, ZTKDrawingQuery* drawing,
              const std::string& featureId, ZTKOpenInfo* openInfo);
};

class ZTKFillColour_checkC : public ZTKAreaBoundaryCheckC {
public:
    int Check(ZTKF_FILL_AREA_STYLE_COLOUR* fill, ZTKTableManagerC* tables, ZTKDrawingQuery* drawing,
              const std::string& featureId, ZTKOpenInfo* openInfo);
};

class ZTKFillHatching_checkC : public ZTKAreaBoundaryCheckC {
public:
    int Check(ZTKF_FILL_AREA_STYLE_HATCHING* fill, ZTKTableManagerC* tables, ZTKDrawingQuery* drawing,
              const std::string& featureId, ZTKOpenInfo* openInfo);
};

class ZTKFillTiles_checkC : public ZTKAreaBoundaryCheckC {
public:
    int Check(ZTKF_FILL_AREA_STYLE_TILES* fill, ZTKTableManagerC* tables, ZTKDrawingQuery* drawing,
              const std::string& featureId, ZTKOpenInfo* openInfo);
};

// ---- table elements ----
// Each takes the table manager and the open information (the user colour takes neither);
// uniqueness is tested only when writing.

class ZTKLayer_checkC : public ZTKTableUniqueCheckC {
public:
    int Check(ZTKT_LAYER* layer, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo);
};

class ZTKPreColour_checkC : public ZTKTableUniqueCheckC {
public:
    int Check(ZTKT_PREDEF_COLOUR* colour, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo);
};

class ZTKUserdefined_color_checkC : public ZTKCheckInfoC {
public:
    int Check(ZTKT_USER_COLOUR* colour);
};

class ZTKPreType_checkC : public ZTKTableUniqueCheckC {
public:
    int Check(ZTKT_PREDEF_LINETYPE* lineType, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo);
};

class ZTKUsertype_checkC : public ZTKTableUniqueCheckC {
public:
    int Check(ZTKT_USER_LINETYPE* lineType, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo);
};

class ZTKWidth_checkC : public ZTKTableUniqueCheckC {
public:
    int Check(ZTKT_LINE_WIDTH* width, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo);
};

class ZTKTextFont_checkC : public ZTKTableUniqueCheckC {
public:
    int Check(ZTKT_TEXT_FONT* font, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo);
};

}  // namespace ztk
