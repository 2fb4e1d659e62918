// The state of the schema check: the sink of its findings with the set of referenced ids, and the
// reader of one record's parameter text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/message_codes.h"
#include "base/open_table.h"
#include "schema/type_model.h"
#include "schema/value_lexer.h"

namespace ztk {

class ZTKCKEntityC;

// A set of record positions (their places in the stored order of the records under check): one
// bit a record, so it costs an eighth of a byte a record and neighbouring records share a word.
class ZTKCKPositionSet {
public:
    // Empties the set and makes room for positions below count; others are never in it.
    void Reset(std::size_t count) {
        bits_.assign((count + 63) / 64, 0);
        count_ = count;
    }
    void insert(std::size_t position) {
        if (position < count_) bits_[position / 64] |= std::uint64_t{1} << (position % 64);
    }
    bool contains(std::size_t position) const {
        return position < count_ && (bits_[position / 64] >> (position % 64) & 1);
    }

private:
    std::vector<std::uint64_t> bits_;
    std::size_t count_ = 0;
};

// The results of checking complex instances, by id, in a hash table of 8 bytes a slot. A result
// names its list of parts among the distinct lists met, which are few (a file repeats a handful
// of combinations of partial entities).
class ZTKCKComplexResults {
public:
    enum State { kUnknown, kUnderWay, kFailed, kPassed };
    struct Result {
        State state = kUnknown;
        const std::vector<ZTKCKEntityC*>* parts = nullptr;  // for kFailed and kPassed
    };

    ZTKCKComplexResults() { values_.Reserve(kExpected); }

    Result Find(int id) const {
        const std::uint32_t* value = values_.Find(id);
        Result r;
        if (!value) return r;
        if (*value == kUnderWayValue) {
            r.state = kUnderWay;
            return r;
        }
        std::uint32_t v = *value - kFirstResult;
        r.state = (v & 1) ? kPassed : kFailed;
        r.parts = &lists_[v >> 1];
        return r;
    }
    // Marks id as under way: false (and nothing changed) when it is under way or has a result.
    bool Begin(int id) { return values_.Insert(id, kUnderWayValue).second; }
    // Sets the result of id, which Begin marked.
    void Finish(int id, bool passed, std::vector<ZTKCKEntityC*>&& parts) {
        // Files repeat one combination of parts many times over, so the list met last is tried
        // before the index.
        if (lists_.empty() || lists_[lastList_] != parts) {
            auto it = listIndex_.find(parts);
            if (it == listIndex_.end()) {
                it = listIndex_.emplace(parts, static_cast<std::uint32_t>(lists_.size())).first;
                lists_.push_back(std::move(parts));
            }
            lastList_ = it->second;
        }
        values_.Assign(id, kFirstResult + (lastList_ << 1 | (passed ? 1u : 0u)));
    }
    // Removes id: its check is to be tried again.
    void Forget(int id) { values_.Erase(id); }

private:
    static constexpr std::size_t kExpected = 128;
    static constexpr std::uint32_t kUnderWayValue = 1;
    static constexpr std::uint32_t kFirstResult = 2;

    // By id: kUnderWayValue, or kFirstResult + (list << 1 | passed).
    ZTKOpenTable<int, std::uint32_t> values_;
    std::deque<std::vector<ZTKCKEntityC*>> lists_;  // a deque: results point into it
    std::map<std::vector<ZTKCKEntityC*>, std::uint32_t> listIndex_;
    std::uint32_t lastList_ = 0;
};

// Where the check's findings go.
class ZTKMainContextC {
public:
    virtual ~ZTKMainContextC() = default;
    virtual void ReportError(int id, const std::string& entityName, ZTKCKRecordCode code) = 0;
    virtual void ReportError(int id, const std::string& entityName, ZTKCKParamCode code, const std::string& text) = 0;
};

// The sink of one check: records each finding as an error and keeps the referenced ids.
class MyContextC : public ZTKMainContextC {
public:
    MyContextC();
    void ReportError(int id, const std::string& entityName, ZTKCKRecordCode code) override;
    void ReportError(int id, const std::string& entityName, ZTKCKParamCode code, const std::string& text) override;

    // Every record that some parameter of the file referenced, by position.
    ZTKCKPositionSet referenced;

    // The results of checking complex instances. Each complex instance is checked once per check:
    // a further reference reuses the result, and a reference to one whose check is still under
    // way (a cycle) passes, so cyclic files end and no file costs more than one walk of each
    // complex instance.
    ZTKCKComplexResults complexResults;

    // The reference looked up last: its record, and the entity of that record unless it is a
    // complex instance.
    struct LastReference {
        bool valid = false;
        int id = 0;
        bool complex = false;
        ZTKCKRecord target;
        const ZTKCKEntityC* type = nullptr;
    };
    LastReference lastReference;
};

// The reader of one record's parameter text, with the state of that record's check.
class ZTKCKParamReaderC : public ZTKCKValueLexC {
public:
    // Values and complex references nest at most this deep; past it the record gets kMissingOpenParen.
    static constexpr int kMaxNesting = 256;

    ZTKCKParamReaderC(MyContextC* ctx, int nesting = 0) : context(ctx), nesting_(nesting) {}

    // Sets the finding; once the nesting limit stopped the record, the finding stays. The text
    // is shown only by the codes that show a parameter.
    void SetError(ZTKCKRecordCode code, std::string_view text) {
        if (stopped_) return;
        recordCode = code;
        paramCode = {};
        messageText.assign(text.data(), text.size());
    }
    void SetError(ZTKCKParamCode code, std::string_view text) {
        if (stopped_) return;
        recordCode = {};
        paramCode = code;
        messageText.assign(text.data(), text.size());
    }
    // Records the finding under the record's id and entity name.
    void ReportError(int id, const std::string& name) const {
        if (paramCode) {
            context->ReportError(id, name, paramCode, messageText);
        } else {
            context->ReportError(id, name, recordCode);
        }
    }
    // Enters one more level of nesting: false (and the record stopped with kMissingOpenParen) past the limit.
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
    // Stops the record's check with kMissingOpenParen: every check after this fails at once.
    void Stop() {
        recordCode = msg::kMissingOpenParen;
        paramCode = {};
        messageText.clear();
        stopped_ = true;
    }
    bool Stopped() const { return stopped_; }
    int Nesting() const { return nesting_; }

    MyContextC* context;
    int instanceId = -1;
    ZTKCKRecordCode recordCode;  // the finding, when it is of this kind
    ZTKCKParamCode paramCode;    // the finding, when it is of this kind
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
