// What the read mappers ask of the file's assemblies while they convert a feature: the
// subfigure definition behind an instance, the assembly number of a composite curve and the style
// of a curve. The read manager answers it.
#pragma once

#include <string>

namespace ztk {

class ZTKReadLookup {
public:
    virtual ~ZTKReadLookup() = default;

    // 1 and the type and name of the definition of that instance id, else 0.
    virtual int FindSubfigureByID(int instanceId, int* type, std::string* name) const = 0;
    // The assembly number of an assembly's instance id, -1 for none.
    virtual int GetAssemblyCode(int instanceId) const = 0;
    // The first style and the styled item of a composite curve: 1, or 0 (style id 0) when none
    // styles it.
    virtual int FindCurveStyle(int curveId, int* styleId, int* styledItemId) = 0;
};

}  // namespace ztk
