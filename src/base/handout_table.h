// The structures handed out to callers and not yet freed, by address, in a hash table, since a
// read hands out and takes back one structure per feature.
#pragma once

#include <cstddef>

#include "base/open_table.h"

namespace ztk {

struct ZTKFeatureKind;

// What a structure handed out was handed out as.
enum class ZTKHandoutCategory { Feature, PlainFeature, Assembly };
struct ZTKHandout {
    ZTKHandoutCategory category;
    const ZTKFeatureKind* kind;  // features and plain twins
    int assemblyType;            // assemblies
};

class ZTKHandoutTable {
public:
    // Enters p (not null) with its entry; an address entered already keeps its first entry.
    void Insert(const void* p, const ZTKHandout& entry) { table_.Insert(p, entry); }
    // The entry of p, or null.
    const ZTKHandout* Find(const void* p) const { return table_.Find(p); }
    // Takes p out: true when it was in.
    bool Erase(const void* p) { return table_.Erase(p); }
    // Empties the table, then calls take(address, entry) for each entry it held (take may enter
    // and take out addresses meanwhile).
    template <class F>
    void TakeAll(F&& take) {
        Table held;
        held.Swap(table_);
        held.ForEach(take);
    }
    std::size_t size() const { return table_.size(); }
    bool empty() const { return table_.empty(); }

private:
    using Table = ZTKOpenTable<const void*, ZTKHandout>;
    Table table_;
};

}  // namespace ztk
