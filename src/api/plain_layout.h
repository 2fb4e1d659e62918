// Conversions between the array layout of the eight list-holding feature structures and their
// plain twins, for the undecorated exports.
#pragma once

namespace ztk {

// Results of the two copying conversions.
enum ZTKPlainCopyResult {
    ZTK_COPY_NO_MEMORY = -1,  // a list-holding type, but the structure could not be allocated
    ZTK_COPY_NOT_LISTED = 0,  // not a list-holding type: out stays null
    ZTK_COPY_MADE = 1,
};

// An array-layout copy of a plain structure of a list-holding type, for one call of the
// library: every other field copied, each array sized to the count field and filled from its
// plain pointer. A negative count, or a null pointer with a positive count, gives an empty array
// and the count is kept, so that the check refuses it; nothing is read through such a pointer.
// Free the copy with ZTKFreeArrayCopy. A null plain structure copies nothing.
int ZTKToArrayStruct(void*& out, const char* typeName, const void* plain);
void ZTKFreeArrayCopy(const char* typeName, void*& copy);

// A plain copy of an array-layout structure of a list-holding type, handed out and registered
// (see handout/handout.h): each element block holds count elements, those past the end of the
// array object zero. A count of 0 or below gives null element pointers.
int ZTKToPlainStruct(void*& out, const char* typeName, const void* arrayStruct);

// For a list-holding type name: frees a registered plain copy (its element blocks, then
// itself) and nulls plain. Any other name or pointer: nothing happens.
void ZTKFreePlainStruct(const char* typeName, void*& plain);

}  // namespace ztk
