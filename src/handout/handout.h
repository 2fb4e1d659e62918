// Structures handed out to callers: allocated here, registered with their kind, and freed only
// through the delete exports.
//
// A pointer that this library did not hand out, or already freed, is never freed: the release
// records kUnexpectedError and only clears the caller's pointer. The registry outlives the open file, so
// plain copies of the undecorated family can still be freed after close.
#pragma once

namespace ztk {

// A zero-filled feature structure of the array layout for a type name, registered as handed
// out; null for an unknown name or when memory runs out. The read side fills it and sizes its
// array members to the data.
void* ZTKAllocFeature(const char* typeName);
// A zero-filled assembly structure of type 1, 2 or 3, registered; null for another type.
void* ZTKAllocAssembly(int type);
// A zero-filled plain twin of a list-holding feature type, registered; null for another name.
// Its element pointers start null; give them element blocks from ZTKAllocPlainElements.
void* ZTKAllocPlainFeature(const char* typeName);
// A zero-filled block of n elements of size bytes for a plain twin (null when n <= 0 or memory
// runs out); freed with the plain structure that points to it.
void* ZTKAllocPlainElements(int n, unsigned size);

// Frees a structure handed out by reading or by the undecorated family, whatever kind it was
// handed out as (array members or element blocks first), and nulls data. Anything else: kUnexpectedError
// is recorded under the type name and data is nulled.
void ZTKReleaseFeature(const char* typeName, void*& data);
// The same for assemblies (the type has been checked to be 1 to 3 by the caller).
void ZTKReleaseAssembly(int type, void*& data);
// Frees data when it is a registered plain twin, nulls it and returns true; otherwise changes
// nothing and returns false.
bool ZTKReleasePlainFeature(void*& data);

// Whether data is a structure handed out and not yet freed.
bool ZTKIsHandedOut(const void* data);
// Frees every structure still handed out (the reset of the process state).
void ZTKReleaseAllHandouts();

}  // namespace ztk
