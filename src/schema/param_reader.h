// The state of the schema check: the sink of its findings with the set of referenced ids, and the
// reader of one record's parameter text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schema/value_lexer.h"

namespace ztk {

class ZTKCKEntityC;

// A set of instance ids: open addressing in a table that doubles as it fills, so each
// reference costs one probe sequence and no allocation of its own.
class ZTKCKIdSet {
public:
    explicit ZTKCKIdSet(std::size_t startSize = 4096) : slots_(startSize, kFree) {}
    void insert(int id) {
        if (id == kFree) {
            hasFree_ = true;
            return;
        }
        if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
        if (Place(slots_, id)) ++used_;
    }
    bool contains(int id) const {
        if (id == kFree) return hasFree_;
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
            if (slots_[i] == id) return true;
            if (slots_[i] == kFree) return false;
        }
    }

private:
    static constexpr int kFree = -1;
    static std::size_t Hash(int id) { return static_cast<std::size_t>(static_cast<unsigned>(id) * 2654435761u); }
    static bool Place(std::vector<int>& slots, int id) {
        const std::size_t mask = slots.size() - 1;
        for (std::size_t i = Hash(id) & mask;; i = (i + 1) & mask) {
            if (slots[i] == id) return false;
            if (slots[i] == kFree) {
                slots[i] = id;
                return true;
            }
        }
    }
    void Grow() {
        std::vector<int> bigger(slots_.size() * 2, kFree);
        for (int id : slots_) {
            if (id != kFree) Place(bigger, id);
        }
        slots_.swap(bigger);
    }

    std::vector<int> slots_;  // size a power of two
    std::size_t used_ = 0;
    bool hasFree_ = false;
};

// Where the check's findings go.
class ZTKMainContextC {
public:
    virtual ~ZTKMainContextC() = default;
    virtual void ReportError(int id, const std::string& entityName, int code, const std::string& text) = 0;
};

// The sink of one check: records each finding as an error and keeps the referenced ids.
class MyContextC : public ZTKMainContextC {
public:
    MyContextC();
    void ReportError(int id, const std::string& entityName, int code, const std::string& text) override;

    // Every id that some parameter of the file referenced; grows with the file.
    ZTKCKIdSet referenced;

    // The result of checking a complex instance reached by reference. Each complex instance is
    // checked once per check: a further reference reuses the result, and a reference to one whose
    // check is still under way (a cycle) passes, so cyclic files end and no file costs more than
    // one walk of each complex instance.
    struct ComplexResult {
        bool done = false;   // false while its check is under way
        int passed = 0;
        std::vector<ZTKCKEntityC*> parts;
    };
    std::unordered_map<int, ComplexResult> complexResults;
};

// The reader of one record's parameter text, with the state of that record's check.
class ZTKCKParamReaderC : public ZTKCKValueLexC {
public:
    // Values and complex references nest at most this deep; past it the record gets -50001.
    static constexpr int kMaxNesting = 256;

    ZTKCKParamReaderC(MyContextC* ctx, int nesting = 0) : context(ctx), nesting_(nesting) {}

    // Sets the finding; once the nesting limit stopped the record, the finding stays.
    void SetError(int code, std::string_view text) {
        if (stopped_) return;
        errorCode = code;
        messageText.assign(text.data(), text.size());
    }
    // Enters one more level of nesting: false (and the record stopped with -50001) past the limit.
    bool EnterNesting() {
        if (stopped_) return false;
        if (nesting_ >= kMaxNesting) {
            Stop();
            return false;
        }
        ++nesting_;
        return true;
    }
    void LeaveNesting() { --nesting_; }
    // Stops the record's check with -50001: every check after this fails at once.
    void Stop() {
        errorCode = -50001;
        messageText.clear();
        stopped_ = true;
    }
    bool Stopped() const { return stopped_; }
    int Nesting() const { return nesting_; }

    MyContextC* context;
    int instanceId = -1;
    int errorCode = 0;
    std::string messageText;
    std::string_view entityName;  // a view of the record's own name

private:
    int nesting_;
    bool stopped_ = false;
};

// Holds one level of nesting for the life of a scope.
class ZTKCKNestingScope {
public:
    explicit ZTKCKNestingScope(ZTKCKParamReaderC& reader) : reader_(reader), entered_(reader.EnterNesting()) {}
    ~ZTKCKNestingScope() {
        if (entered_) reader_.LeaveNesting();
    }
    ZTKCKNestingScope(const ZTKCKNestingScope&) = delete;
    ZTKCKNestingScope& operator=(const ZTKCKNestingScope&) = delete;
    explicit operator bool() const { return entered_; }

private:
    ZTKCKParamReaderC& reader_;
    bool entered_;
};

}  // namespace ztk
