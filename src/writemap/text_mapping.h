// The write mapping of a text: a TEXT_LITERAL_WITH_EXTENT with a box-characteristics text style
// in an annotation text occurrence. Dimensions, labels and balloons use it as a part for their
// value text (part flag 1), whose occurrence is named "dimension value".
//
// The caller's anchor is one of nine points of the text (base point 1..9: baseline, middle line
// or top line, each left, centre or right). The file always receives a baseline alignment, the
// base point in the literal's name, and the placement point moved from the anchor across the
// baseline by the font's ascent and descent ratios.
#pragma once

#include "writemap/write_mapping.h"
#include "ztk_ap202_types.h"

namespace ztk {

class ZTKTextStringMappingC : public ZTKWriteMappingC {
public:
    // `featureName` names the feature in the records of a failed build: a dimension, label or
    // balloon gives its own for its value text.
    ZTKTextStringMappingC(ZTKTableManagerC* tables, int partFlag, const char* featureName = "TEXT");
    // 0, or status::kRefused for a base point outside 1..9 or a direction outside 1 and 2 (nothing
    // recorded; the checks refuse both before), or the code of a placement that is not finite
    // (recorded).
    int BuildInstances(const ZTKF_TEXT& text);

private:
    int partFlag_;
};

// The text structure of a callout's value text, from its style codes and text fields.
ZTKF_TEXT ZTKTextOfFields(int layer, int colour, const ZTKTextFields& fields);

}  // namespace ztk
