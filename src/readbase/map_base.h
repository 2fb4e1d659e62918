// The bases of the read mappers and the converters that read the parameters of one instance.
//
// Every read mapper works on the instance table of the file opened for reading: it is bound to
// one instance id and holds that instance's entity name, parameter text and parameter list. The
// converters turn one parameter's Part 21 text into a value; their rules are the read side's
// whole notion of value syntax.
#pragma once

#include <memory>
#include <climits>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/status.h"
#include "p21/split_params.h"

namespace ztk {

class ZTKInstanceIDC;
class ZTKEntityDataC;

// The parameters of one instance as views into the instance table's storage: a record is split
// where it is bound, and nothing of it is copied until a converter decodes a value. The
// parameters of an ordinary record fit in the list itself, so a binding takes no heap.
using ZTKParamList = ZTKViewList;

// The internal statuses of the read mapping (base/status.h), by the names the mappers use.
inline constexpr int kZTKMapPastEnd = status::kPastEnd;    // a parameter past the end of the list
inline constexpr int kZTKMapNoKind = status::kNoKind;      // a value or instance of no expected kind, no id
inline constexpr int kZTKMapNoRecord = status::kNoRecord;  // a bound id without an instance

// The most of a string value that the converters decode: well beyond what any caller's field
// keeps (so a text still shows that it is too long), and a huge string in the file costs no
// more than this.
inline constexpr std::size_t kZTKReadTextLimit = 4096;

// Root of the mappers: lookups in the instance table by instance id.
class ZTKMapInstIDC {
public:
    explicit ZTKMapInstIDC(const ZTKInstanceIDC* instances) : instances_(instances) {}
    virtual ~ZTKMapInstIDC() = default;

    // The entity name of the record of id, in the instance table; empty when no record has that id.
    // The record is remembered, for a mapper bound to the same id next (FindRecord).
    std::string_view GetEntityName(int id) const;
    // The record of id: the one GetEntityName found last when it asked for the same id (the
    // records of the table stay where they are while it is read), else looked up; null for none.
    const ZTKEntityDataC* FindRecord(int id) const;
    // The record's parameter text, from its opening parenthesis; empty when there is none. It
    // lives in the instance table and stays valid as long as the table does.
    std::string_view GetParameterText(int id) const;
    // Fills out with the record's parameters (for a complex record its partial entities), views
    // into the instance table: 1.
    int GetParameters(int id, ZTKParamList& out) const;
    // The instance table's id list for the name (complex instances, styled items), else null.
    const std::vector<int>* GetInstanceList(const char* entityName) const;

    const ZTKInstanceIDC* GetInstanceTable() const { return instances_; }

protected:
    const ZTKInstanceIDC* instances_;

private:
    // The record GetEntityName found last, and its id.
    mutable const ZTKEntityDataC* named_ = nullptr;
    mutable int namedId_ = 0;
};

// A mapper bound to one instance id (0 while unbound).
class ZTKMapBaseC : public ZTKMapInstIDC {
public:
    using ZTKMapInstIDC::ZTKMapInstIDC;
    ~ZTKMapBaseC() override = default;

    // Stores the id: 0.
    virtual int SetInstance(int id) {
        instanceId_ = id;
        return 0;
    }
    int GetInstanceId() const { return instanceId_; }

protected:
    int instanceId_ = 0;
};

// A mapper that holds the bound instance's entity name, parameter text and parameter list.
class ZTKMapEntityBaseC : public ZTKMapBaseC {
public:
    using ZTKMapBaseC::ZTKMapBaseC;
    ~ZTKMapEntityBaseC() override = default;

    // Binds the mapper: 0, or kNoEntity (recorded) for id 0 or an id without a record.
    int SetInstance(int id) override;
    // Binds the mapper as SetInstance does, to the record that the finder (a mapper over the same
    // table) finds for the id: the one it just named, mostly.
    int SetInstanceFrom(const ZTKMapInstIDC& finder, int id);
    // Loads the bound instance again: 0, kZTKMapNoKind when no id is bound, kZTKMapNoRecord when the id has no
    // record. Nothing is recorded.
    int ReloadInstance();
    // Binds the mapper to values the caller already holds: id, entity name and the parameters
    // (views, like the name, that must outlive the mapper's use of them); the parameter text is
    // left as it is. 0.
    int SetInstanceText(int id, std::string_view entityName, ZTKParamList params);

    // The bound entity name; it lives in the instance table (or is the preset name).
    std::string_view GetBoundEntityName() const { return entityName_; }
    std::string_view GetBoundParameterText() const { return paramText_; }
    // The bound instance's parameters. A record is split the first time they are asked for, so
    // a mapper that binds an instance only to look at its name or text never splits it.
    const ZTKParamList& GetParameterList() const;
    // The bound record while its parameters are not split yet, else null.
    const ZTKEntityDataC* GetUnsplitRecord() const { return unsplit_; }

protected:
    // Loads the record of the bound id: 0, or kZTKMapNoRecord when it has none.
    int Load();
    // Loads the record found for the bound id (null when it has none), as Load does.
    int LoadRecord(const ZTKEntityDataC* e);
    // Lets the parameters go: the list is empty from then on.
    void DropParameterList() {
        params_.release();
        unsplit_ = nullptr;
    }
    // The bound entity name as a text of its own, for messages.
    std::string BoundName() const { return std::string(entityName_); }

    std::string_view entityName_;  // in the instance table, or the mapper's preset name
    std::string_view paramText_;  // in the instance table

private:
    mutable ZTKParamList params_;
    mutable const ZTKEntityDataC* unsplit_ = nullptr;  // the record whose parameters are not split yet
};

// Base of the feature holders.
class ZTKMapFeatureBaseC : public ZTKMapBaseC {
public:
    using ZTKMapBaseC::ZTKMapBaseC;
    ~ZTKMapFeatureBaseC() override = default;
    // True for the holders that copy a feature structure out (every one but the terminator).
    virtual bool CopiesOut() const { return false; }
};

// The base of the parameter converters. Each value is decoded by the functions of map_base.cpp
// where it stands in the parameter list, so the base holds no text of its own.
class ZTKMapEntDConvC {
public:
    virtual ~ZTKMapEntDConvC() = default;
};

// Access to the parameters of one read instance by position (from 0). Every accessor returns
// kZTKMapPastEnd for a position past the end of the list, writing nothing, and 0 otherwise, whether or
// not the value decoded: a value that does not decode leaves the output as the caller set it,
// which callers rely on for omitted values ("$"). GetTypedString answers 0 past the end and 1
// otherwise.
class ZTKMapEntAConvC : public ZTKMapEntDConvC {
public:
    // Reads the list; the list (and what its views show) is neither owned nor copied and must
    // outlive the converter.
    explicit ZTKMapEntAConvC(const ZTKParamList* params) : list_(params) {}
    // Reads a list of texts through views of its own; the texts must outlive the converter.
    explicit ZTKMapEntAConvC(const std::vector<std::string>* params);
    ~ZTKMapEntAConvC() override = default;
    ZTKMapEntAConvC(const ZTKMapEntAConvC& other);
    ZTKMapEntAConvC& operator=(const ZTKMapEntAConvC&) = delete;

    int GetLogical(int k, int* out);
    int GetString(int k, std::string* out);
    // The text-to-double conversion of the raw text ("$" gives 0.0).
    int GetReal(int k, double* out);
    int GetReference(int k, int* out);
    // The text-to-integer conversion of the raw text ("$" gives 0), bounded to the int range.
    int GetInteger(int k, int* out);
    int GetTypedString(int k, const char* typeName, std::string* out);
    int GetTypedReal(int k, const char* typeName, double* out);
    // Converts the first `most` items at most (a reader that needs a few values of a huge list
    // does not hold them all); the count is the number of items all the same.
    int GetRealList(int k, int* count, std::vector<double>* out, int most = INT_MAX);
    int GetReferenceList(int k, int* count, std::vector<int>* out);
    // The numbers of the first `most` items of a list, as GetRealList converts them, into values
    // (room for `most`); *taken is how many were written. For a reader that keeps a few.
    int GetReals(int k, int* count, double* values, int most, int* taken);
    // The first id of a list, as GetReferenceList gives it, written only when the list has an
    // item (the count is then above 0).
    int GetFirstReference(int k, int* count, int* first);
    int GetTypedList(int k, const char* typeName, int* count, std::vector<double>* out);
    // For each of the n type names, the value of the first item of the list that GetTypedList
    // would give for it, in out[i], with found[i] true; found[i] false where it gives none.
    int GetFirstTypedReals(int k, const char* const* typeNames, int n, double* out, bool* found);

    // The number of parameters.
    int GetCount() const { return list_ ? static_cast<int>(list_->size()) : 0; }

protected:
    // Parameter k, or null when k is past the end.
    const std::string_view* Param(int k) const;
    const ZTKParamList* list_;
    ZTKParamList own_;  // the views of a list of texts, or a selected part's parameters
};

// Access to one partial entity of a complex instance: the accessors read the parameters of the
// part selected by SelectPart, and answer kZTKMapPastEnd until one is selected.
class ZTKMapEntCConvC : public ZTKMapEntAConvC {
public:
    // The partial entities, as GetParameters gives them for a complex record; not owned.
    explicit ZTKMapEntCConvC(const ZTKParamList* parts);
    // The partial entities of the mapper's bound record. A record not split yet is split here,
    // with the parameters of its parts, so that selecting a part does not walk it again.
    explicit ZTKMapEntCConvC(const ZTKMapEntityBaseC& bound);
    explicit ZTKMapEntCConvC(const std::vector<std::string>* parts);
    ~ZTKMapEntCConvC() override = default;
    // The inherited accessors read the own list, so a copy would read another object's list.
    ZTKMapEntCConvC(const ZTKMapEntCConvC&) = delete;
    ZTKMapEntCConvC& operator=(const ZTKMapEntCConvC&) = delete;

    // Selects the first part that begins with the name: 1, or 0 (the list is then empty).
    int SelectPart(const char* entityName);

private:
    const ZTKParamList* parts_;
    ZTKParamList ownParts_;  // the views of a list of texts, or the parts of the bound record
    ZTKPartParams partParams_;  // the parameters of ownParts_, where it was split here
};

}  // namespace ztk
