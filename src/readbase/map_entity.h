// The per-entity read mappers: the common form of every ZTKMapE_ member, and the
// externally-defined-item conversion that the symbol, hatch and text-font members share.
//
// A member is bound to one instance (SetInstance, or SetInstanceText by the table mapper),
// converts it once (MapEntity) by reading its parameters by position, and owns the child mappers
// it creates for the references it follows; its stored values are plain data that the user
// reads after the conversion. Nothing is undone when a conversion ends early: values stored and
// children made stay, and so does every error recorded.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "base/scratch_arena.h"
#include "p21/instance_table.h"
#include "readbase/map_base.h"

namespace ztk {

// Children are followed at most this deep below a top mapper. The entity graph of a drawing is
// shallow; a file whose references run in a cycle would otherwise recurse without end.
inline constexpr int kZTKMaxMapDepth = 200;

class ZTKMapEntityMemberC;

// Destroys a child mapper and gives its room back to where it came from.
struct ZTKMapChildDeleter {
    void operator()(ZTKMapEntityMemberC* child) const;
};
// A child mapper, owned by the mapper that followed a reference to it.
template <class T>
using ZTKMapChild = std::unique_ptr<T, ZTKMapChildDeleter>;

// Base of every ZTKMapE_ member.
class ZTKMapEntityMemberC : public ZTKMapEntityBaseC {
public:
    // The preset entity name is the one a kNoEntity record carries when the mapper is bound to id 0.
    // The name is kept as a view: it must outlive the mapper (the callers give string literals).
    ZTKMapEntityMemberC(const ZTKInstanceIDC* instances, std::string_view presetName) : ZTKMapEntityBaseC(instances) {
        entityName_ = presetName;
    }
    ~ZTKMapEntityMemberC() override;
    ZTKMapEntityMemberC(const ZTKMapEntityMemberC&) = delete;
    ZTKMapEntityMemberC& operator=(const ZTKMapEntityMemberC&) = delete;

    // Converts the bound instance: 0, or the first negative code met. Called once.
    virtual int MapEntity() = 0;

protected:
    // An accessor over the bound instance's parameters.
    ZTKMapEntAConvC Params() const { return ZTKMapEntAConvC(&GetParameterList()); }
    // For a required read: kTooFewArguments (recorded under the entity name, with the instance id and the
    // entity name as values) when the accessor found the position missing, else 0.
    int Require(int accessorResult);
    // Records kTooFewArguments for this instance and returns it.
    int RecordMissing();

    // Creates a child for the id, stores it in the slot (it is owned from then on), binds and
    // converts it: 0, or the child's first negative result. Beyond the depth bound no child is
    // made and kZTKMapNoKind is returned.
    template <class Child>
    int Follow(ZTKMapChild<Child>& slot, int id) {
        if (depth_ >= kZTKMaxMapDepth) return kZTKMapNoKind;
        slot = MakeChild<Child>();
        return BindAndMap(*slot, id);
    }
    // One child per id, in list order, each appended, bound and converted before the next one is
    // made: 0, or the first negative result.
    template <class Child>
    int FollowList(std::vector<ZTKMapChild<Child>>& list, const std::vector<int>& ids) {
        // Room for every child at once: the ids are a list already read, so no growth step.
        list.reserve(list.size() + ids.size());
        for (int id : ids) {
            if (depth_ >= kZTKMaxMapDepth) return kZTKMapNoKind;
            list.push_back(MakeChild<Child>());
            if (int r = BindAndMap(*list.back(), id); r < 0) return r;
        }
        return 0;
    }
    // A new unbound child over the same instance table: in the arena the table lends, if any.
    template <class Child>
    ZTKMapChild<Child> MakeChild() const {
        ZTKScratchArena* arena = instances_ ? instances_->GetScratch() : nullptr;
        Child* child = arena ? new (arena->Allocate(sizeof(Child))) Child(instances_) : new Child(instances_);
        child->arena_ = arena;
        return ZTKMapChild<Child>(child);
    }

private:
    friend struct ZTKMapChildDeleter;
    int BindAndMap(ZTKMapEntityMemberC& child, int id);
    int depth_ = 0;  // 0 for a top mapper
    ZTKScratchArena* arena_ = nullptr;  // where the mapper's room came from; null for the heap
};

// EXTERNAL_SOURCE: the source id, IDENTIFIER('...') as read.
class ZTKMapE_EXTERNAL_SOURCEC : public ZTKMapEntityMemberC {
public:
    explicit ZTKMapE_EXTERNAL_SOURCEC(const ZTKInstanceIDC* instances);
    int MapEntity() override;

    std::string sourceId;
};

// The externally-defined-item conversion: the item id (the string of IDENTIFIER('...'), decoded),
// the source id and its EXTERNAL_SOURCE child.
class ZTKMapExternalItemC : public ZTKMapEntityMemberC {
public:
    using ZTKMapEntityMemberC::ZTKMapEntityMemberC;
    int MapEntity() override;

    std::string itemId;
    int sourceId = 0;
    ZTKMapChild<ZTKMapE_EXTERNAL_SOURCEC> source;
};

}  // namespace ztk
