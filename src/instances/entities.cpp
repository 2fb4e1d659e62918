/*
 * Puts the entities that need more than the plain one-line form into the output file. Constructors
 * add their values in the order that the %n numbers of the layouts count them, and nothing is
 * written before WriteInstance. There a nonzero StartWrite result ends the call before any text is
 * composed; otherwise the text is built in the file's line and sent by WriteLine. An instance that
 * is no longer pending is skipped, so a shared one comes out once; the representation context
 * alone has no such test.
 */
#include "instances/entities.h"

#include <cstring>

#include "base/message_codes.h"
#include "p21/output_file.h"

namespace ztk {

// The 4 are the classes outside both tables: terminator symbol, styled item, presentation size and
// representation context. With 9 layout rows that leaves 65 plain rows, so a new row or class
// needs a new total here.
static_assert(entity_rows::kPlainRowCount + entity_rows::kLayoutRowCount + 4 == 78,
              "every entity the library writes has one class");

namespace {

// Here %0 is the role and %1 to %4 are name, styles, item and curve; without a role, the second
// layout counts the same four from %0. Reordering the AddValue calls would put values into the
// wrong partial entities.
const char kTerminatorForm1[] =
    "ANNOTATION_OCCURRENCE()\nANNOTATION_SYMBOL_OCCURRENCE()\nDIMENSION_CURVE_TERMINATOR(%0)\n"
    "DRAUGHTING_ANNOTATION_OCCURRENCE()\nGEOMETRIC_REPRESENTATION_ITEM()\nREPRESENTATION_ITEM(%1)\n"
    "STYLED_ITEM(%2,%3)\nTERMINATOR_SYMBOL(%4)\n";
const char kTerminatorForm2[] =
    "ANNOTATION_OCCURRENCE()\nANNOTATION_SYMBOL_OCCURRENCE()\nDRAUGHTING_ANNOTATION_OCCURRENCE()\n"
    "GEOMETRIC_REPRESENTATION_ITEM()\nLEADER_TERMINATOR()\nREPRESENTATION_ITEM(%0)\nSTYLED_ITEM(%1,%2)\n"
    "TERMINATOR_SYMBOL(%3)\n";

}  // namespace

int ZTKComplexInstC::WriteInstance(ZTKPart21FileC* file) {
    if (!pending_) return 0;
    if (const int rc = StartWrite(file, true)) return rc;
    ZTKLineText& line = file->StartLine();
    AppendComplexStart(line);
    AppendLayout(line, layout_);
    line.Append(");\n", 3);
    // Cleared before WriteLine, so a line that fails to write is not tried again by a later call.
    pending_ = 0;
    return file->WriteLine();
}

ZTKE_terminator_symbolC::ZTKE_terminator_symbolC(ZTKInstanceC* role, ZTKInstanceC* name, ZTKInstanceC* styles,
                                                 ZTKInstanceC* item, ZTKInstanceC* annotatedCurve)
    : ZTKComplexInstC("TERMINATOR_SYMBOL", kTerminatorForm1) {
    for (ZTKInstanceC* v : {role, name, styles, item, annotatedCurve}) AddValue(v);
}

ZTKE_terminator_symbolC::ZTKE_terminator_symbolC(ZTKInstanceC* name, ZTKInstanceC* styles, ZTKInstanceC* item,
                                                 ZTKInstanceC* annotatedCurve)
    : ZTKComplexInstC("TERMINATOR_SYMBOL", kTerminatorForm2) {
    for (ZTKInstanceC* v : {name, styles, item, annotatedCurve}) AddValue(v);
}

ZTKE_styled_itemC::ZTKE_styled_itemC(ZTKInstanceC* name, ZTKInstanceC* styles, ZTKInstanceC* item,
                                     std::initializer_list<const char*> partialNames)
    : ZTKD_InstC("STYLED_ITEM"), form_(1) {
    for (ZTKInstanceC* v : {name, styles, item}) AddValue(v);
    nameCount_ = partialNames.size();
    // Eight names fit in the object; with nine, all of them go to the vector, because Names()
    // returns one array or the other.
    if (nameCount_ > kNamesInPlace) {
        moreNames_.assign(partialNames.begin(), partialNames.end());
    } else {
        std::size_t i = 0;
        for (const char* n : partialNames) names_[i++] = n;
    }
}

ZTKE_styled_itemC::ZTKE_styled_itemC(ZTKD_AggrC* partials, ZTKInstanceC* styles, ZTKInstanceC* item)
    : ZTKD_InstC("STYLED_ITEM"), partials_(partials), form_(3) {
    // The list takes place 0, which keeps styles and item at %1 and %2, so forms 1 and 3 can share
    // the closing layout.
    for (ZTKInstanceC* v : {static_cast<ZTKInstanceC*>(partials), styles, item}) AddValue(v);
}

ZTKE_styled_itemC::ZTKE_styled_itemC(ZTKInstanceC* name, ZTKInstanceC* styles, ZTKInstanceC* item)
    : ZTKD_InstC("STYLED_ITEM"), form_(4) {
    for (ZTKInstanceC* v : {name, styles, item}) AddValue(v);
}

int ZTKE_styled_itemC::WriteInstance(ZTKPart21FileC* file) {
    if (form_ == 4) return ZTKD_InstC::WriteInstance(file);
    if (!pending_) return 0;
    if (const int rc = StartWrite(file, true)) return rc;
    ZTKLineText& line = file->StartLine();
    AppendComplexStart(line);
    if (form_ == 1) {
        const char* const* names = Names();
        for (std::size_t i = 0; i < nameCount_; ++i) {
            line.Append(names[i], std::strlen(names[i]));
            line.Append("()\n", 3);
        }
        AppendLayout(line, "REPRESENTATION_ITEM(%0)\n");
        // The names are needed for this one line only.
        nameCount_ = 0;
        moreNames_.clear();
    } else if (partials_) {
        for (ZTKInstanceC* partial : partials_->GetList()) {
            if (partial) partial->PutValue(line);
            line.Append('\n');
        }
    }
    AppendLayout(line, "STYLED_ITEM(%1,%2)\n);\n");
    pending_ = 0;
    return file->WriteLine();
}

ZTKE_presentation_sizeC::ZTKE_presentation_sizeC(ZTKInstanceC* unit, ZTKInstanceC* size)
    : ZTKD_InstC("PRESENTATION_SIZE") {
    AddValue(unit);
    AddValue(size);
}

int ZTKE_presentation_sizeC::WriteInstance(ZTKPart21FileC* file) {
    if (!pending_) return 0;
    if (const int rc = StartWrite(file, false)) return rc;
    return WritePlainLine(file);
}

// The 3 reserves three ids: from a counter at 100 they are 100, 110 and 120, and id_ is the last,
// which is why the units are found by subtracting 20 and 10.
ZTKE_representation_contextC::ZTKE_representation_contextC() : ZTKD_InstC("REPRESENTATION_CONTEXT", 3) {}

int ZTKE_representation_contextC::WriteInstance(ZTKPart21FileC* file) {
    if (id_ < 0) return msg::kUnexpectedError.value();
    ZTKLineText& text = file->StartLine();
    auto id = [&text](int n) {
        text.Append('#');
        ZTKPutInt(text, n);
    };
    id(id_ - 20);
    text.Append("=(\nNAMED_UNIT(*)\nPLANE_ANGLE_UNIT()\nSI_UNIT($,.RADIAN.)\n);\n");
    id(id_ - 10);
    text.Append("=(\nLENGTH_UNIT()\nNAMED_UNIT(*)\nSI_UNIT(.MILLI.,.METRE.)\n);\n");
    id(id_);
    text.Append("=(\nGEOMETRIC_REPRESENTATION_CONTEXT(2)\nGLOBAL_UNIT_ASSIGNED_CONTEXT((");
    id(id_ - 20);
    text.Append(',');
    id(id_ - 10);
    text.Append("))\nREPRESENTATION_CONTEXT('ID1','2D')\n);\n");
    return file->WriteLine();
}

}  // namespace ztk
