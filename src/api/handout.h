// Structures handed out by reading: allocated here, registered with their kind, and freed only
// through the delete exports.
#pragma once

namespace ztk {

// Frees a feature structure handed out by reading (its array members first) and nulls data.
void ZTKReleaseFeature(const char* typeName, void*& data);
// Frees an assembly structure handed out by reading and nulls data.
void ZTKReleaseAssembly(int type, void*& data);

}  // namespace ztk
