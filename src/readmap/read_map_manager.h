// The map manager of one read call: binds an assembly mapper to an assembly or a geometry mapper
// to one item, and builds the newly allocated caller structure of what it found.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "readmap/read_bodies.h"

namespace ztk {

class ZTKReadLookup;
class ZTKTableManagerC;
struct ZTKOpenInfo;

// The assembly mapper: a sheet, a subfigure definition or a composite curve into its holder.
class ZTKMapAssemblyC : public ZTKMapEntityBaseC {
public:
    ZTKMapAssemblyC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo,
                    ZTKReadLookup* readManager);
    ~ZTKMapAssemblyC() override;

    // The holder and its code (1, 21 or 34): 0, or kEntityOutsideSubset (recorded).
    int MapEntity(int* code, ZTKMapHolderC** holder);
    // The caller structure of the code, filled by the holder: 1, or 0 for another code.
    int BuildStruct(int code, ZTKMapHolderC* holder);
    // The structure built (handed out, not owned) and the bound id.
    int GetResult(void** structure) const;

    int kind = 0;  // 1 sheet, 2 subfigure definition, 3 composite curve

private:
    int MapSheet();
    int MapCompositeCurve();

    ZTKTableManagerC* tables_;
    [[maybe_unused]] ZTKOpenInfo* openInfo_;  // the open file's arguments, for mappings that need them
    ZTKReadLookup* readManager_;
    int code_ = 0;
    std::unique_ptr<ZTKMapHolderC> holder_;
    void* structure_ = nullptr;
};

// The geometry mapper: classifies one item of an assembly and runs its body.
class ZTKMapGeometryC : public ZTKMapEntityBaseC {
public:
    ZTKMapGeometryC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo,
                    ZTKReadLookup* readManager);
    ~ZTKMapGeometryC() override;

    // The code and holder of the item's body (none for an item that is passed over): 0, or a
    // negative code.
    int Classify(int* code, ZTKMapFeatureBaseC** holder);
    // The caller structure of a feature code 9..33 (not 21): 1, or 0 without one.
    int BuildFeature(int code, ZTKMapFeatureBaseC* holder);
    // The feature name (empty without a structure) and the structure; the bound id.
    int GetResult(const char** name, void** structure) const;

    int bodyKind = 0;  // 1 annotation, 2 callout, 3 composite-curve segment

private:
    int RunCallout(int id, int* code, ZTKMapFeatureBaseC** holder);

    ZTKTableManagerC* tables_;
    [[maybe_unused]] ZTKOpenInfo* openInfo_;  // the open file's arguments, for mappings that need them
    ZTKReadLookup* readManager_;
    const char* featureName_ = "";  // the feature type name, one of the kinds' own
    void* structure_ = nullptr;
    std::unique_ptr<ZTKMapCalloutBodyC> callout_;
    std::optional<ZTKMapAnnoBodyC> annotation_;  // held in place: one is made for nearly every item
    std::unique_ptr<ZTKMapCompBodyC> composite_;
};

class ZTKReadAP202MapManagerC {
public:
    ZTKReadAP202MapManagerC(const ZTKInstanceIDC* instances, ZTKTableManagerC* tables, ZTKOpenInfo* openInfo,
                            ZTKReadLookup* readManager);
    virtual ~ZTKReadAP202MapManagerC();

    // True when an assembly mapper could be bound to the id.
    bool MapAssembly(int instanceId);
    // The newly allocated assembly structure of the bound instance, or null.
    void* GetAssembly();
    // True when a geometry mapper could be bound to the id.
    bool MapFeature(int instanceId);
    // The newly allocated feature structure of the bound item with its type name written into
    // the 64-byte buffer, or null (the buffer then holds an empty name).
    void* GetFeature(char* name);

private:
    const ZTKInstanceIDC* instances_;
    ZTKTableManagerC* tables_;
    ZTKOpenInfo* openInfo_;
    ZTKReadLookup* readManager_;
    std::unique_ptr<ZTKMapAssemblyC> assembly_;
    std::optional<ZTKMapGeometryC> geometry_;  // held in place: one is made for every feature
};

// The size of the feature name buffers of read_next_feature.
inline constexpr int kZTKFeatureNameSize = 64;

}  // namespace ztk
