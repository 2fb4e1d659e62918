// A small hash table by open addressing, for the lookups the reader makes once or more per
// instance (ids, names, addresses of handed-out structures): the slots are one array, probed
// linearly from a key's home slot; their number is a power of two, at most half of them are
// taken, and a key is taken out by shifting the later keys of its run back, so that no slot is
// ever left marked as deleted.
//
// A key type's traits give its hash and the key that marks a free slot, which is never entered:
// the lowest value of an integer type, the null pointer, a view without data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ztk {

template <class Key, class = void>
struct ZTKOpenKey;

template <class Key>
struct ZTKOpenKey<Key, std::enable_if_t<std::is_integral_v<Key>>> {
    static constexpr Key Free() { return std::numeric_limits<Key>::min(); }
    static bool IsFree(Key key) { return key == Free(); }
    static std::uint64_t Hash(Key key) { return static_cast<std::uint64_t>(key); }
};

template <class T>
struct ZTKOpenKey<T*> {
    static constexpr T* Free() { return nullptr; }
    static bool IsFree(T* key) { return key == nullptr; }
    static std::uint64_t Hash(T* key) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)); }
};

// Names: eight bytes at a time, each word mixed in by a multiply and a shift; the last word is the
// last eight bytes (it may overlap the one before), a name shorter than a word its bytes. The
// empty name is a view of "" (it has data), so it can be entered.
template <>
struct ZTKOpenKey<std::string_view> {
    static constexpr std::string_view Free() { return std::string_view(); }
    static bool IsFree(std::string_view key) { return key.data() == nullptr; }
    static std::uint64_t Hash(std::string_view key) {
        constexpr std::uint64_t kMix = 0x9E3779B97F4A7C15ull;
        const std::size_t size = key.size();
        std::uint64_t h = (size + 1) * kMix;
        const auto mix = [&h](std::uint64_t w) {
            h = (h ^ w) * kMix;
            h ^= h >> 29;
        };
        if (size < 8) {
            std::uint64_t w = 0;
            for (std::size_t i = 0; i < size; ++i) w = (w << 8) | static_cast<unsigned char>(key[i]);
            mix(w);
            return h;
        }
        for (std::size_t i = 0; i + 8 < size; i += 8) mix(Word(key.data() + i));
        mix(Word(key.data() + size - 8));
        return h;
    }

private:
    static std::uint64_t Word(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return w;
    }
};

template <class Key, class Value, class Traits = ZTKOpenKey<Key>>
class ZTKOpenTable {
public:
    ZTKOpenTable() = default;

    // The value held for key, or null.
    Value* Find(const Key& key) {
        if (slots_.empty()) return nullptr;
        Slot& s = slots_[SlotOf(key)];
        return Traits::IsFree(s.key) ? nullptr : &s.value;
    }
    const Value* Find(const Key& key) const { return const_cast<ZTKOpenTable*>(this)->Find(key); }

    // Enters key with value unless the table holds key already: the value held for key, and
    // whether it was entered now. The free key is not entered (null, false).
    std::pair<Value*, bool> Insert(const Key& key, const Value& value) {
        if (Traits::IsFree(key)) return {nullptr, false};
        if ((count_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? kFirstSize : slots_.size() * 2);
        Slot& s = slots_[SlotOf(key)];
        if (!Traits::IsFree(s.key)) return {&s.value, false};
        s.key = key;
        s.value = value;
        ++count_;
        return {&s.value, true};
    }
    // Enters key with value, in place of what the table held for it.
    void Assign(const Key& key, const Value& value) {
        auto [held, entered] = Insert(key, value);
        if (held && !entered) *held = value;
    }

    // Takes key out: true when the table held it.
    bool Erase(const Key& key) {
        if (slots_.empty()) return false;
        const std::size_t mask = slots_.size() - 1;
        std::size_t hole = SlotOf(key);
        if (Traits::IsFree(slots_[hole].key)) return false;
        // Every later key of the run that may move into the hole does, so each key stays
        // reachable from its home slot.
        for (std::size_t j = (hole + 1) & mask; !Traits::IsFree(slots_[j].key); j = (j + 1) & mask) {
            const std::size_t home = Home(slots_[j].key);
            const bool between = hole <= j ? (hole < home && home <= j) : (hole < home || home <= j);
            if (between) continue;
            slots_[hole] = std::move(slots_[j]);
            hole = j;
        }
        slots_[hole] = Slot{};
        --count_;
        return true;
    }

    // Makes room for count keys, so that entering them does not grow the table.
    void Reserve(std::size_t count) {
        std::size_t size = kFirstSize;
        while (size < count * 2) size *= 2;
        if (size > slots_.size()) Rehash(size);
    }
    // Empties the table and gives back its room.
    void Clear() {
        std::vector<Slot>().swap(slots_);
        count_ = 0;
        shift_ = 64;
    }
    void Swap(ZTKOpenTable& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(count_, other.count_);
        std::swap(shift_, other.shift_);
    }

    // Calls visit(key, value) for every key held, in slot order.
    template <class F>
    void ForEach(F&& visit) const {
        for (const Slot& s : slots_) {
            if (!Traits::IsFree(s.key)) visit(s.key, s.value);
        }
    }

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The number of slots.
    std::size_t capacity() const { return slots_.size(); }

private:
    struct Slot {
        Key key = Traits::Free();
        Value value{};
    };
    static constexpr std::size_t kFirstSize = 16;

    // Fibonacci hashing: the high bits of the product spread keys of any pattern over the slots.
    std::size_t Home(const Key& key) const {
        return static_cast<std::size_t>((Traits::Hash(key) * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    // The slot of key, or the free slot where it would go (the table has slots).
    std::size_t SlotOf(const Key& key) const {
        const std::size_t mask = slots_.size() - 1;
        std::size_t s = Home(key);
        while (!Traits::IsFree(slots_[s].key) && !(slots_[s].key == key)) s = (s + 1) & mask;
        return s;
    }
    void Rehash(std::size_t size) {
        std::vector<Slot> old(size);
        old.swap(slots_);
        int bits = 0;
        while ((std::size_t{1} << bits) < size) ++bits;
        shift_ = 64 - bits;
        for (Slot& o : old) {
            if (!Traits::IsFree(o.key)) slots_[SlotOf(o.key)] = std::move(o);
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    int shift_ = 64;  // 64 less the bits of the number of slots
};

}  // namespace ztk
