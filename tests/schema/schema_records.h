// Records for the schema check built in memory, and the findings it records.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/errors.h"
#include "base/process_state.h"
#include "schema/schema_check.h"

namespace schematest {

struct Rec {
    int id;
    std::string name;
    std::string text;
};

class FakeRecords : public ztk::ZTKCKRecordSource {
public:
    explicit FakeRecords(std::vector<Rec> records) : records_(std::move(records)) {
        for (std::size_t i = 0; i < records_.size(); ++i) index_.emplace(records_[i].id, i);
    }
    bool FindRecord(int id, ztk::ZTKCKRecord* out) const override {
        auto it = index_.find(id);
        if (it == index_.end()) return false;
        *out = RecordAt(it->second);
        return true;
    }
    std::size_t RecordCount() const override { return records_.size(); }
    ztk::ZTKCKRecord RecordAt(std::size_t i) const override {
        return ztk::ZTKCKRecord{records_[i].id, records_[i].name, records_[i].text, i};
    }

private:
    std::vector<Rec> records_;
    std::unordered_map<int, std::size_t> index_;
};

struct Finding {
    int code;
    std::string name;
    std::string message;
    bool operator==(const Finding& o) const { return code == o.code && name == o.name && message == o.message; }
};

// The message the check records for a finding: id, entity name and, where the code's message
// has a third placeholder, the text.
inline std::string MessageOf(int code, int id, const std::string& name, const std::string& text) {
    const char* m = ztk::ZTKMessageText(code);
    std::vector<ztk::ZTKMsgValue> two{ztk::ZTKMsgValue(id), ztk::ZTKMsgValue(name)};
    if (ztk::ZTKMessageValuesMatch(m, two)) return ztk::ZTKFormatMessage(m, two);
    return ztk::ZTKFormatMessage(m, {ztk::ZTKMsgValue(id), ztk::ZTKMsgValue(name), ztk::ZTKMsgValue(text)});
}
inline Finding F(int code, int id, const std::string& name, const std::string& text = "") {
    return Finding{code, name, MessageOf(code, id, name, text)};
}

// Runs the check over the records and takes out what it recorded, oldest first.
inline std::vector<Finding> RunCheck(const std::vector<Rec>& records) {
    ztk::ZTKClearErrorList();
    FakeRecords source(records);
    ztk::ZTKCheckSchemaRecords(source);
    std::vector<Finding> out;
    for (const auto& r : ztk::ZTKProcess().errors) out.push_back(Finding{r->code, r->name, r->message});
    ztk::ZTKClearErrorList();
    return out;
}

}  // namespace schematest
