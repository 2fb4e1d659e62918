// What the checks ask of the drawing being written or read, beyond the tables: the subfigure
// definitions met so far and the composite curves that fill areas may name. The manager of each
// direction answers it.
#pragma once

namespace ztk {

class ZTKDrawingQuery {
public:
    virtual ~ZTKDrawingQuery() = default;

    // True when no subfigure definition of the name has been met.
    virtual bool IsNewSubfigureName(const char* name) const = 0;
    // The subfigure type and the placed flag of the definition of the name: true, or false when
    // there is none.
    virtual bool FindSubfigure(const char* name, int* type, int* placed) const = 0;
    // Notes that a placement of the definition was accepted: 0, or status::kNotFound when none
    // has the name.
    virtual int MarkSubfigurePlaced(const char* name) = 0;
    // True when the number names a composite curve that a fill area's outline or hole may name.
    virtual bool IsValidCompositeCurveCode(int number) const = 0;
};

}  // namespace ztk
