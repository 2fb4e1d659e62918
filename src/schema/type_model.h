// The EXPRESS type model of the schema check and the dictionary of the supported AP202 subset.
//
// Every type can bind the type texts of its links to type objects (Resolve) and check one
// parameter value of a record against itself (CheckParam, in type_check.cpp). The dictionary
// registers every type under its EXPRESS name; its entries come from the rows in schema_dict.inc.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/message_codes.h"
#include "base/open_table.h"

namespace ztk {

class ZTKCKDictionaryC;
class ZTKCKParamReaderC;
class ZTKCKAttrTypeC;
class ZTKCKEntityC;
class MyContextC;

// The codes of the check's findings: those whose message shows the record's id and entity name,
// and those that show the parameter text as well.
using ZTKCKRecordCode = ZTKCodeOf<ZTKInt, ZTKText>;
using ZTKCKParamCode = ZTKCodeOf<ZTKInt, ZTKText, ZTKText>;

// One record of the file under check, as the check sees it.
struct ZTKCKRecord {
    int id = -1;
    std::string_view name;          // entity name, "ZTK_COMPLEX_INSTANCE" for a complex instance
    std::string_view text;          // parameter text from "(" to ")"
    std::size_t position = 0;       // where the record stands in the stored order
};

// The records of the file under check: lookup by id and a walk in stored order.
class ZTKCKRecordSource {
public:
    virtual ~ZTKCKRecordSource() = default;
    // The record of that id: true and *out filled, or false.
    virtual bool FindRecord(int id, ZTKCKRecord* out) const = 0;
    // Calls visit for every record, in the order in which the records were stored.
    template <class F>
    void ForEachRecord(F&& visit) const {
        const std::size_t n = RecordCount();
        for (std::size_t i = 0; i < n; ++i) visit(RecordAt(i));
    }
    virtual std::size_t RecordCount() const = 0;
    virtual ZTKCKRecord RecordAt(std::size_t index) const = 0;
};

// The link through which an entity names a supertype or an attribute, a select a member, an
// enumeration an item and a defined type its underlying type.
struct ZTKCKAttrLink {
    ZTKCKAttrLink(std::string linkName, std::string text, int isOptional)
        : name(std::move(linkName)), typeText(std::move(text)), optional(isOptional) {}
    ZTKCKAttrLink(const ZTKCKAttrLink&) = delete;
    ZTKCKAttrLink& operator=(const ZTKCKAttrLink&) = delete;
    ~ZTKCKAttrLink();

    std::string name;       // attribute name; empty for a supertype or an underlying type
    std::string typeText;   // referenced type name, aggregate text, or the enumeration item
    ZTKCKAttrTypeC* resolvedType = nullptr;   // null until bound; enumeration items stay unbound
    std::unique_ptr<ZTKCKAttrTypeC> ownedType;  // the aggregate made for this link, if any
    int optional = 0;       // bit 0: the attribute is OPTIONAL

    int OwnsType() const { return ownedType ? 1 : 0; }
};

using ZTKCKLinkList = std::vector<std::unique_ptr<ZTKCKAttrLink>>;

enum class ZTKCKTypeKind { Basic, Aggregate, Entity, Select, Enumeration, DefinedType };

class ZTKCKAttrTypeC {
public:
    ZTKCKAttrTypeC(std::string name, ZTKCKDictionaryC* owner, ZTKCKTypeKind kind)
        : name_(std::move(name)), owner_(owner), kind_(kind) {}
    ZTKCKAttrTypeC(const ZTKCKAttrTypeC&) = delete;
    ZTKCKAttrTypeC& operator=(const ZTKCKAttrTypeC&) = delete;
    virtual ~ZTKCKAttrTypeC() = default;

    // Binds the type texts of the type's links: 1 when every link was bound, else 0.
    virtual int Resolve() { return 1; }
    // Checks the value at the reader's current token: 1 with the reader past the value, or 0
    // with code and text in the reader.
    virtual int CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader);

    const std::string& Name() const { return name_; }
    ZTKCKDictionaryC* Owner() const { return owner_; }
    ZTKCKTypeKind Kind() const { return kind_; }

private:
    std::string name_;
    ZTKCKDictionaryC* owner_;
    ZTKCKTypeKind kind_;
};

// Basic types.
class ZTKCKBasicTypeC : public ZTKCKAttrTypeC {
public:
    ZTKCKBasicTypeC(std::string name, ZTKCKDictionaryC* owner, ZTKCKTypeKind kind = ZTKCKTypeKind::Basic)
        : ZTKCKAttrTypeC(std::move(name), owner, kind) {}
};

// INTEGER, REAL and STRING: one token of one kind.
class ZTKCKSingleTokenTypeC : public ZTKCKBasicTypeC {
public:
    ZTKCKSingleTokenTypeC(const char* name, ZTKCKDictionaryC* owner, int tokenKind, ZTKCKParamCode errorCode)
        : ZTKCKBasicTypeC(name, owner), tokenKind_(tokenKind), errorCode_(errorCode) {}
    int CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) override;

private:
    int tokenKind_;
    ZTKCKParamCode errorCode_;
};

class ZTKCKIntegerC : public ZTKCKSingleTokenTypeC {
public:
    explicit ZTKCKIntegerC(ZTKCKDictionaryC* owner);
};
class ZTKCKRealC : public ZTKCKSingleTokenTypeC {
public:
    explicit ZTKCKRealC(ZTKCKDictionaryC* owner);
};
class ZTKCStringC : public ZTKCKSingleTokenTypeC {
public:
    explicit ZTKCStringC(ZTKCKDictionaryC* owner);
};

// BOOLEAN and LOGICAL: ".", one of the allowed letters, ".".
class ZTKCKDottedLetterTypeC : public ZTKCKBasicTypeC {
public:
    ZTKCKDottedLetterTypeC(const char* name, ZTKCKDictionaryC* owner, const char* letters, ZTKCKParamCode errorCode)
        : ZTKCKBasicTypeC(name, owner), letters_(letters), errorCode_(errorCode) {}
    int CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) override;

private:
    const char* letters_;
    ZTKCKParamCode errorCode_;
};

class ZTKCBooleanC : public ZTKCKDottedLetterTypeC {
public:
    explicit ZTKCBooleanC(ZTKCKDictionaryC* owner);
};
class ZTKCLogicalC : public ZTKCKDottedLetterTypeC {
public:
    explicit ZTKCLogicalC(ZTKCKDictionaryC* owner);
};

// Aggregates: SET, BAG, ARRAY and LIST differ only in their name.
class ZTKCAggrC : public ZTKCKBasicTypeC {
public:
    ZTKCAggrC(const char* name, ZTKCKDictionaryC* owner)
        : ZTKCKBasicTypeC(name, owner, ZTKCKTypeKind::Aggregate), element("", "", 0) {}
    int CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) override;

    int lowerBound = -1;
    int upperBound = -1;  // -1 when unbounded
    ZTKCKAttrLink element;
};

class ZTKCSetC : public ZTKCAggrC {
public:
    explicit ZTKCSetC(ZTKCKDictionaryC* owner) : ZTKCAggrC("SET", owner) {}
};
class ZTKCBagC : public ZTKCAggrC {
public:
    explicit ZTKCBagC(ZTKCKDictionaryC* owner) : ZTKCAggrC("BAG", owner) {}
};
class ZTKCArrayC : public ZTKCAggrC {
public:
    explicit ZTKCArrayC(ZTKCKDictionaryC* owner) : ZTKCAggrC("ARRAY", owner) {}
};
class ZTKCListC : public ZTKCAggrC {
public:
    explicit ZTKCListC(ZTKCKDictionaryC* owner) : ZTKCAggrC("LIST", owner) {}
};

// The two ways an entity reads a parenthesised list: a plain record (all attributes collected
// over the supertypes) or one part of a complex instance (only its own attributes).
enum class ZTKCKMode { Record, Part };

class ZTKCKEntityC : public ZTKCKAttrTypeC {
public:
    ZTKCKEntityC(std::string name, ZTKCKDictionaryC* owner)
        : ZTKCKAttrTypeC(std::move(name), owner, ZTKCKTypeKind::Entity) {}
    int Resolve() override;
    int CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) override;

    int CheckParameters(const ZTKCKRecord& record, ZTKCKParamReaderC& reader, ZTKCKMode mode);
    // Appends the attributes in record-mode order: supertypes first, a name met before skipped.
    void CollectAttributes(std::vector<ZTKCKAttrLink*>& array) const;
    // True when this entity is the given one or has it among its supertypes at any depth.
    bool IsSubtypeOf(const ZTKCKEntityC* entity) const;
    // The attributes of a mode, filled at the first use.
    const std::vector<ZTKCKAttrLink*>& Attributes(ZTKCKMode mode);

    ZTKCKLinkList supertypes;
    ZTKCKLinkList attributes;

private:
    int CheckReference(ZTKCKParamReaderC& reader);
    const std::vector<const ZTKCKEntityC*>& Ancestors() const;

    std::vector<ZTKCKAttrLink*> ownArray_;
    int ownArrayUnfilled_ = 1;
    std::vector<ZTKCKAttrLink*> allArray_;
    int allArrayUnfilled_ = 1;
    // Every supertype at any depth, each once; filled at the first IsSubtypeOf, since the
    // check asks it for every reference.
    mutable std::vector<const ZTKCKEntityC*> ancestors_;
    mutable int ancestorsUnfilled_ = 1;
};

class ZTKCKTypeDefC : public ZTKCKAttrTypeC {
public:
    ZTKCKTypeDefC(std::string name, ZTKCKDictionaryC* owner, ZTKCKTypeKind kind)
        : ZTKCKAttrTypeC(std::move(name), owner, kind) {}
};

class ZTKCKSelectC : public ZTKCKTypeDefC {
public:
    ZTKCKSelectC(std::string name, ZTKCKDictionaryC* owner)
        : ZTKCKTypeDefC(std::move(name), owner, ZTKCKTypeKind::Select) {}
    int Resolve() override;
    int CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) override;

    ZTKCKLinkList members;
};

class ZTKCKEnumerationC : public ZTKCKTypeDefC {
public:
    ZTKCKEnumerationC(std::string name, ZTKCKDictionaryC* owner)
        : ZTKCKTypeDefC(std::move(name), owner, ZTKCKTypeKind::Enumeration) {}
    int CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) override;

    ZTKCKLinkList items;
};

class ZTKCKTypeDefSingleC : public ZTKCKTypeDefC {
public:
    ZTKCKTypeDefSingleC(std::string name, ZTKCKDictionaryC* owner)
        : ZTKCKTypeDefC(std::move(name), owner, ZTKCKTypeKind::DefinedType), underlying("", "", 0) {}
    int Resolve() override;
    int CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) override;

    ZTKCKAttrLink underlying;
};

// The rows from which the dictionary entries are built (schema_dict.inc).
enum class ZTKDictKind { Entity, Select, DefinedType, Enumeration };
enum class ZTKDictLinkRole { Supertype, Attribute, Member, Item, Underlying };
struct ZTKDictLinkRow {
    ZTKDictLinkRole role;
    const char* name;
    const char* typeText;
    int optional;
};
struct ZTKDictEntryRow {
    const char* entry;  // "ZTKDict_" and the EXPRESS name
    ZTKDictKind kind;
    int firstLink;
    int linkCount;
    const char* Name() const { return entry + 8; }
};
// The entry rows of the supported subset, and their number.
const ZTKDictEntryRow* ZTKDictEntryRows(int* count);
const ZTKDictLinkRow* ZTKDictLinkRows(int* count);

class ZTKCKDictionaryC {
public:
    // Registers the basic types and the entries, then resolves every type.
    ZTKCKDictionaryC();
    ZTKCKDictionaryC(const ZTKCKDictionaryC&) = delete;
    ZTKCKDictionaryC& operator=(const ZTKCKDictionaryC&) = delete;
    ~ZTKCKDictionaryC();

    // Stores a type under its name; a second type of the same name replaces the first.
    void AddType(std::unique_ptr<ZTKCKAttrTypeC> type);
    void RegisterBasicTypes();
    void BuildSchemaEntries();
    // Binds one link to a registered type or to a new aggregate: 1 bound, 0 not.
    int ResolveLink(ZTKCKAttrLink& link);
    // The type registered under a name, or null.
    ZTKCKAttrTypeC* Lookup(std::string_view name) const;
    ZTKCKEntityC* LookupEntity(std::string_view name) const;
    std::size_t Size() const { return types_.size(); }
    template <class F>
    void ForEachType(F&& visit) const {
        for (const auto& t : types_) visit(*t);
    }

    // The records of the file under check; set before the first check.
    void SetInstanceTable(const ZTKCKRecordSource* records) { instanceTable_ = records; }
    const ZTKCKRecordSource* InstanceTable() const { return instanceTable_; }

    // Checks one record and reports its finding: 1 passed, 0 a finding was reported.
    int CheckInstance(MyContextC& context, const ZTKCKRecord& record);
    // Checks the parts of a complex instance at the reader's position; parts, when given,
    // receives the entity of each part in text order.
    int CheckComplexInstance(const ZTKCKRecord& record, ZTKCKParamReaderC& reader,
                             std::vector<ZTKCKEntityC*>* parts);

private:
    // The check looks names up for every record, reference and part, so a name is hashed by its
    // length and three of its bytes, which is cheap and tells the few names of the dictionary
    // apart well enough; the table compares the whole name.
    struct NameKey : ZTKOpenKey<std::string_view> {
        static std::uint64_t Hash(std::string_view name) {
            std::uint64_t key = name.size();
            if (!name.empty()) {
                key = key * 31 + static_cast<unsigned char>(name[0]);
                key = key * 31 + static_cast<unsigned char>(name[name.size() / 2]);
                key = key * 31 + static_cast<unsigned char>(name.back());
            }
            return key;
        }
    };
    // The types in the order registered, and by a view of each type's own name, which lives as
    // long as the type.
    std::vector<std::unique_ptr<ZTKCKAttrTypeC>> types_;
    ZTKOpenTable<std::string_view, ZTKCKAttrTypeC*, NameKey> byName_;
    const ZTKCKRecordSource* instanceTable_ = nullptr;
};

}  // namespace ztk
