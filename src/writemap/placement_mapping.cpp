/*
 * Places a subfigure by mapping a definition that was written earlier onto a target at the
 * placement point. The build function copies the caller's structure, hands the new mapping to the
 * call and then runs it. The mapping finds the definition by name in the shared registry, and ties
 * its symbol, a null style and the layer together in one styled item.
 */
#include "writemap/placement_mapping.h"

#include "base/status.h"

#include <memory>
#include <string>

#include "writemap/assembly_mappings.h"
#include "writemap/feature_build.h"

namespace ztk {

ZTKSfiglocMappingC::ZTKSfiglocMappingC(ZTKTableManagerC* tables, const ZTKSubfigureMap* registry)
    : ZTKSymbolMappingC(tables, "SFIG_LOCATE"), registry_(registry) {}

int ZTKSfiglocMappingC::BuildInstances(const ZTKF_SFIG_LOCATE& placement) {
    auto* target = SymbolTarget(AngleDirection(placement.angle), placement.x, placement.y, placement.scale_x,
                                placement.scale_y);

    // The placed definition; the placement check has made sure that it was written.
    const std::string name = ZTKFieldText(placement.name);
    // Being in the registry is not enough: a definition that is pending or was dropped has a
    // record too. Status 1 is set together with the instance id, so the test below keeps Ref from
    // pointing at an entity that was not written.
    const sfigorgcheck* record = nullptr;
    if (registry_) {
        const auto it = registry_->find(name);
        if (it != registry_->end()) record = it->second;
    }
    if (!record || record->status != 1) return status::kRefused;

    auto* symbol = arena_.New<ZTKE_annotation_symbolC>(Ref(record->instanceId), target, Blank());
    auto* assignment = arena_.New<ZTKE_presentation_style_assignmentC>(
        arena_.Aggr({arena_.Typed("NULL_STYLE", arena_.Logical("NULL"))}));
    // The prefix has to be tested before it is joined to the name, because building a string from
    // a null pointer is undefined.
    const char* prefix = ZTKSubfigurePrefix(record->type);
    if (!prefix) return status::kRefused;
    // The occurrence bears the definition's own name in the file.
    auto* styled = arena_.New<ZTKE_styled_itemC>(
        Str(prefix + name), arena_.Aggr({assignment}), symbol,
        std::initializer_list<const char*>{"ANNOTATION_OCCURRENCE", "ANNOTATION_SUBFIGURE_OCCURRENCE",
                                           "ANNOTATION_SYMBOL_OCCURRENCE", "DRAUGHTING_ANNOTATION_OCCURRENCE",
                                           "GEOMETRIC_REPRESENTATION_ITEM"});
    RegisterOnLayer(placement.layer, styled->GetInstanceId());
    return EndSymbol(styled, styled->GetInstanceId());
}

int ZTKBuildSfigLocate(ZTKFeatureBuildCall& call) {
    const ZTKF_SFIG_LOCATE copy = ZTKCopyFeature(*static_cast<const ZTKF_SFIG_LOCATE*>(call.structure));
    auto mapping = std::make_unique<ZTKSfiglocMappingC>(call.tables, call.registry);
    // The reference is taken before the move, which leaves `mapping` null. The object itself stays
    // where it is, so the reference remains good while the call owns it.
    ZTKSfiglocMappingC& placement = *mapping;
    call.mapping = std::move(mapping);
    return placement.BuildInstances(copy);
}

}  // namespace ztk
