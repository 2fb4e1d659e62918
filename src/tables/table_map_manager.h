// The mapper of one table element. On writing it builds the element's instances through the
// table mapping of its type and writes them into the output file; on reading it maps one table
// instance through the table mapper and holds the caller structure made from it. The element
// keeps it (and with it those instances or that structure) until the table manager is deleted at
// close.
#pragma once

#include <array>
#include <memory>
#include <vector>

namespace ztk {

class ZTKInstanceIDC;
class ZTKPart21FileC;
class ZTKInstanceSpaceC;
class ZTKTableMappingBase;
class ZTKInvisibilityMappingC;
class ZTKMapTableC;
class ZTKTableFeatureC;
class ZTKLayerVisibility;
struct ZTKOpenInfo;
struct ZTKLayerC;
struct ZTKPreDefColorC;

class ZTKTableMapManagerC {
public:
    // Write variant: the mappings build their instances in the space of the file written.
    ZTKTableMapManagerC(ZTKPart21FileC* file, ZTKInstanceSpaceC* space, ZTKOpenInfo* openInfo,
                        ZTKInstanceIDC* instances);
    // Read variant.
    ZTKTableMapManagerC(const ZTKLayerVisibility* visibility, ZTKInstanceIDC* instances, ZTKOpenInfo* openInfo);
    ~ZTKTableMapManagerC();
    ZTKTableMapManagerC(const ZTKTableMapManagerC&) = delete;
    ZTKTableMapManagerC& operator=(const ZTKTableMapManagerC&) = delete;

    // The builds below give 0, or kUnexpectedError (recorded at the counter) when an instance got
    // no id.
    // Builds the mapping of a table type 3..7 from the caller's ZTKT_ structure of that type:
    // status::kRefused for another type or no structure.
    int MapElement(int type, const void* data);
    // Builds the layer mapping: status::kRefused when the layer has no sheet representation id or
    // no member (it is not written).
    int MapLayer(const ZTKLayerC& layer);
    // Builds the predefined-colour mapping from the element's code, name and built-in RGB.
    int MapPreDefColour(const ZTKPreDefColorC& colour);
    // Writes the instances of the type's mapping into the output file: 0; status::kNotBuilt for a
    // type outside 1..7 or a type not mapped; kDiskWriteFailed (recorded) when the file could not
    // be written.
    int WriteElement(int type);
    // The instance id of the type's mapping (for a layer its PRESENTATION_LAYER_ASSIGNMENT);
    // -1 for a type outside 1..7 or not mapped.
    int GetInstanceId(int type) const;
    // Builds one INVISIBILITY over the ids and writes it at once: 0, or the failure of the build or
    // the write (recorded).
    int MapInvisibility(const std::vector<unsigned>& ids);

    // Read side: makes the table mapper of the instance and binds it: 1, or 0 when the binding
    // failed (recorded by the mapper; GetElement then gives nothing).
    int MapInstance(int instanceId);
    // Converts the bound instance and makes the caller structure of its element: the structure
    // and its table type, or null when the instance yields no element.
    void* GetElement(int* type);
    // The structure made by GetElement (null before) and its table type.
    void* GetStruct(int* type) const;
    // The member items of a mapped layer.
    const std::vector<int>& GetMemberIds() const;

private:
    ZTKPart21FileC* file_ = nullptr;
    // Kept for the mappings of the read side, which the write mappings do not need.
    ZTKOpenInfo* openInfo_ = nullptr;
    ZTKInstanceSpaceC* space_ = nullptr;
    ZTKInstanceIDC* instances_ = nullptr;
    std::array<std::unique_ptr<ZTKTableMappingBase>, 8> mappings_;  // by table type 1..7
    std::unique_ptr<ZTKInvisibilityMappingC> invisibility_;
    // Read side.
    const ZTKLayerVisibility* visibility_ = nullptr;
    std::unique_ptr<ZTKMapTableC> mapper_;
    std::unique_ptr<ZTKTableFeatureC> feature_;
};

}  // namespace ztk
