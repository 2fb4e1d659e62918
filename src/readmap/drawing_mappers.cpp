// The instances of the drawing's assemblies: the sheet with its revisions and definition, the
// subfigure definition with its representation, and the size box.
#include "readmap/entity_mappers.h"

namespace ztk {

ZTKMapE_DRAWING_DEFINITIONC::ZTKMapE_DRAWING_DEFINITIONC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "DRAWING_DEFINITION") {}

int ZTKMapE_DRAWING_DEFINITIONC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    // Any nonzero result ends the conversion, where the body mappers stop only at negative ones.
    // Values read before that point are kept.
    if (int r = Require(p.GetString(0, &drawingNumber))) return r;
    return Require(p.GetString(1, &drawingType));
}

ZTKMapE_DRAUGHTING_DRAWING_REVISIONC::ZTKMapE_DRAUGHTING_DRAWING_REVISIONC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "DRAUGHTING_DRAWING_REVISION") {}

int ZTKMapE_DRAUGHTING_DRAWING_REVISIONC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &revisionIdentifier))) return r;
    if (int r = Require(p.GetReference(1, &definitionId))) return r;
    // The definition is converted before the scale is read, so a failure in it leaves
    // intendedScale empty while the identifier and definitionId are already set.
    if (int r = Follow(definition, definitionId)) return r;
    return Require(p.GetString(2, &intendedScale));
}

ZTKMapE_DRAWING_SHEET_REVISIONC::ZTKMapE_DRAWING_SHEET_REVISIONC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "DRAWING_SHEET_REVISION") {}

int ZTKMapE_DRAWING_SHEET_REVISIONC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    // The count only serves the call; itemIds carries its own length afterwards.
    int count = 0;
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReferenceList(1, &count, &itemIds))) return r;
    // The context and the items stay plain ids. Converting a sheet therefore does not convert what
    // is drawn on it.
    if (int r = Require(p.GetReference(2, &contextId))) return r;
    return Require(p.GetString(3, &revisionIdentifier));
}

ZTKMapE_DRAWING_SHEET_REVISION_USAGEC::ZTKMapE_DRAWING_SHEET_REVISION_USAGEC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "DRAWING_SHEET_REVISION_USAGE") {}

// One call here converts the whole chain: the sheet, then the drawing revision, which in turn
// follows its definition. The sheet number comes last and stays empty when either child fails.
int ZTKMapE_DRAWING_SHEET_REVISION_USAGEC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetReference(0, &sheetId))) return r;
    if (int r = Follow(sheet, sheetId)) return r;
    if (int r = Require(p.GetReference(1, &drawingId))) return r;
    if (int r = Follow(drawing, drawingId)) return r;
    return Require(p.GetString(2, &sheetNumber));
}

ZTKMapE_DRAUGHTING_SUBFIGURE_REPRESENTATIONC::ZTKMapE_DRAUGHTING_SUBFIGURE_REPRESENTATIONC(
    const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "DRAUGHTING_SUBFIGURE_REPRESENTATION") {}

int ZTKMapE_DRAUGHTING_SUBFIGURE_REPRESENTATIONC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    int count = 0;
    if (int r = Require(p.GetString(0, &name))) return r;
    // The items are only listed by id, in the same way as those of a sheet.
    if (int r = Require(p.GetReferenceList(1, &count, &itemIds))) return r;
    return Require(p.GetReference(2, &contextId));
}

ZTKMapE_SYMBOL_REPRESENTATION_MAPC::ZTKMapE_SYMBOL_REPRESENTATION_MAPC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "SYMBOL_REPRESENTATION_MAP") {}

int ZTKMapE_SYMBOL_REPRESENTATION_MAPC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetReference(0, &originId))) return r;
    // Both ids are read before either is followed, so representationId is known even when the
    // origin fails to convert.
    if (int r = Require(p.GetReference(1, &representationId))) return r;
    if (int r = Follow(origin, originId)) return r;
    // The representation's result becomes the result of the map.
    return Follow(representation, representationId);
}

ZTKMapE_PLANAR_BOXC::ZTKMapE_PLANAR_BOXC(const ZTKInstanceIDC* instances)
    : ZTKMapEntityMemberC(instances, "PLANAR_BOX") {}

int ZTKMapE_PLANAR_BOXC::MapEntity() {
    ZTKMapEntAConvC p = Params();
    if (int r = Require(p.GetString(0, &name))) return r;
    if (int r = Require(p.GetReal(1, &sizeX))) return r;
    if (int r = Require(p.GetReal(2, &sizeY))) return r;
    // The sizes are stored by now, so a placement that fails still leaves them for users that go
    // on regardless.
    if (int r = Require(p.GetReference(3, &placementId))) return r;
    return Follow(placement, placementId);
}

}  // namespace ztk
