// The structures handed out to callers and not yet freed, by address: an open-addressing table
// (linear probing, a power-of-two size at most half full, deletion by backward shift), since a
// read hands out and takes back one structure per feature.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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
    void Insert(const void* p, const ZTKHandout& entry) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        Slot& s = slots_[SlotOf(slots_, p)];
        if (s.address) return;
        s = Slot{p, entry};
        ++count_;
    }
    // The entry of p, or null.
    const ZTKHandout* Find(const void* p) const {
        if (!p || slots_.empty()) return nullptr;
        const Slot& s = slots_[SlotOf(slots_, p)];
        return s.address ? &s.entry : nullptr;
    }
    // Takes p out: true when it was in.
    bool Erase(const void* p) {
        if (!p || slots_.empty()) return false;
        const std::size_t mask = slots_.size() - 1;
        std::size_t hole = SlotOf(slots_, p);
        if (!slots_[hole].address) return false;
        // Every later entry of the run that may move into the hole does, so each entry stays
        // reachable from its home slot.
        for (std::size_t j = (hole + 1) & mask; slots_[j].address; j = (j + 1) & mask) {
            const std::size_t home = Home(slots_, slots_[j].address);
            const bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (between) continue;
            slots_[hole] = slots_[j];
            hole = j;
        }
        slots_[hole] = Slot{};
        --count_;
        return true;
    }
    // Empties the table, then calls take(address, entry) for each entry it held.
    template <class F>
    void TakeAll(F&& take) {
        std::vector<Slot> held;
        held.swap(slots_);
        count_ = 0;
        for (const Slot& s : held) {
            if (s.address) take(s.address, s.entry);
        }
    }
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    struct Slot {
        const void* address = nullptr;  // null: the slot is free
        ZTKHandout entry{};
    };
    static std::size_t Home(const std::vector<Slot>& slots, const void* p) {
        const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        return static_cast<std::size_t>(((a >> 4) * 11400714819323198485ull) >> 32) & (slots.size() - 1);
    }
    static std::size_t SlotOf(const std::vector<Slot>& slots, const void* p) {
        const std::size_t mask = slots.size() - 1;
        std::size_t s = Home(slots, p);
        while (slots[s].address && slots[s].address != p) s = (s + 1) & mask;
        return s;
    }
    void Grow() {
        std::vector<Slot> bigger(slots_.empty() ? 64 : slots_.size() * 2);
        for (const Slot& s : slots_) {
            if (s.address) bigger[SlotOf(bigger, s.address)] = s;
        }
        slots_.swap(bigger);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
};

}  // namespace ztk
