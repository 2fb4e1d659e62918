/*
 * Builds the table of EXPRESS types that record parameters are checked against. The constructor
 * registers the basic types and one type object per dictionary row, and then has the types bind
 * the type texts of their links to those objects. Binding goes through ResolveLink, which takes a
 * registered name as it stands and otherwise reads the text as an aggregate with bounds and an
 * element. The dictionary owns the registered types; a link owns the aggregate made for it.
 */
#include "schema/type_model.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "base/message_codes.h"
#include "schema/value_lexer.h"

namespace ztk {

#include "schema/schema_dict.inc"

const ZTKDictEntryRow* ZTKDictEntryRows(int* count) {
    if (count) *count = static_cast<int>(sizeof kZTKDictEntries / sizeof kZTKDictEntries[0]);
    return kZTKDictEntries;
}

const ZTKDictLinkRow* ZTKDictLinkRows(int* count) {
    if (count) *count = static_cast<int>(sizeof kZTKDictLinks / sizeof kZTKDictLinks[0]);
    return kZTKDictLinks;
}

// Defined here because the link holds a unique_ptr to ZTKCKAttrTypeC, which is only declared, not
// yet complete, where the header defines the link.
ZTKCKAttrLink::~ZTKCKAttrLink() = default;

ZTKCKIntegerC::ZTKCKIntegerC(ZTKCKDictionaryC* owner)
    : ZTKCKSingleTokenTypeC("INTEGER", owner, ZTKCKValueLexC::kInteger, msg::kNotInteger) {}
ZTKCKRealC::ZTKCKRealC(ZTKCKDictionaryC* owner)
    : ZTKCKSingleTokenTypeC("REAL", owner, ZTKCKValueLexC::kReal, msg::kNotReal) {}
ZTKCStringC::ZTKCStringC(ZTKCKDictionaryC* owner)
    : ZTKCKSingleTokenTypeC("STRING", owner, ZTKCKValueLexC::kWord, msg::kNotString) {}
ZTKCBooleanC::ZTKCBooleanC(ZTKCKDictionaryC* owner)
    : ZTKCKDottedLetterTypeC("BOOLEAN", owner, "TF", msg::kNotBoolean) {}
ZTKCLogicalC::ZTKCLogicalC(ZTKCKDictionaryC* owner)
    : ZTKCKDottedLetterTypeC("LOGICAL", owner, "TFU", msg::kNotLogical) {}

namespace {

// Binds every link of a list in order, going on after a failure.
int ResolveAll(ZTKCKDictionaryC* dictionary, ZTKCKLinkList& links) {
    int all = 1;
    for (auto& link : links) {
        if (!dictionary->ResolveLink(*link)) all = 0;
    }
    return all;
}

// The value of a bound in an aggregate text: an integer token, else -1 ("?").
int BoundOf(const ZTKCKValueLexC& lex) {
    // In "[ 1 : ? ]" the "?" arrives as punctuation, so the lower bound is 1 and the upper -1.
    if (lex.tokenKind != ZTKCKValueLexC::kInteger) return -1;
    // The token is a view without a terminating NUL, which strtoll needs, hence the copy.
    long long v = std::strtoll(std::string(lex.tokenText).c_str(), nullptr, 10);
    // Clamped, not wrapped: with a 32-bit int, 3000000000 becomes 2147483647.
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

std::unique_ptr<ZTKCAggrC> MakeAggregate(const std::string& kind, ZTKCKDictionaryC* owner) {
    if (kind == "SET") return std::make_unique<ZTKCSetC>(owner);
    if (kind == "BAG") return std::make_unique<ZTKCBagC>(owner);
    if (kind == "ARRAY") return std::make_unique<ZTKCArrayC>(owner);
    if (kind == "LIST") return std::make_unique<ZTKCListC>(owner);
    return nullptr;
}

// The casts are unchecked, so a link row's role must fit the kind of its entry. Underlying gives
// null because a defined type holds one link and no list; BuildSchemaEntries handles that role
// before it calls here.
ZTKCKLinkList* LinkListOf(ZTKCKAttrTypeC& type, ZTKDictLinkRole role) {
    switch (role) {
    case ZTKDictLinkRole::Supertype:
        return &static_cast<ZTKCKEntityC&>(type).supertypes;
    case ZTKDictLinkRole::Attribute:
        return &static_cast<ZTKCKEntityC&>(type).attributes;
    case ZTKDictLinkRole::Member:
        return &static_cast<ZTKCKSelectC&>(type).members;
    case ZTKDictLinkRole::Item:
        return &static_cast<ZTKCKEnumerationC&>(type).items;
    case ZTKDictLinkRole::Underlying:
        break;
    }
    return nullptr;
}

}  // namespace

int ZTKCKEntityC::Resolve() {
    // Both lists are resolved before the results are combined; a direct && would leave the
    // attributes unbound after a failed supertype.
    const int a = ResolveAll(Owner(), supertypes);
    const int b = ResolveAll(Owner(), attributes);
    return a && b;
}

int ZTKCKSelectC::Resolve() { return ResolveAll(Owner(), members); }

int ZTKCKTypeDefSingleC::Resolve() { return Owner()->ResolveLink(underlying); }

ZTKCKDictionaryC::ZTKCKDictionaryC() {
    types_.reserve(256);
    byName_.Reserve(256);
    RegisterBasicTypes();
    BuildSchemaEntries();
    // Runs after all registration, since a link may name a type whose row comes later. A link that
    // fails to bind keeps a null resolvedType and does not stop the construction.
    for (auto& t : types_) t->Resolve();
}

ZTKCKDictionaryC::~ZTKCKDictionaryC() = default;

void ZTKCKDictionaryC::AddType(std::unique_ptr<ZTKCKAttrTypeC> type) {
    // Kept because the moves below empty the unique_ptr, while its name and address are still
    // needed for the insert.
    ZTKCKAttrTypeC* const added = type.get();
    if (ZTKCKAttrTypeC** held = byName_.Find(added->Name())) {
        // The first type's place in the order goes to the second; its key, a view of its own
        // name, goes before the type does.
        ZTKCKAttrTypeC* const replaced = *held;
        byName_.Erase(replaced->Name());
        for (auto& t : types_) {
            if (t.get() == replaced) t = std::move(type);
        }
    } else {
        types_.push_back(std::move(type));
    }
    // The key stays valid when types_ grows: that moves the unique_ptrs, not the types with their
    // names.
    byName_.Insert(added->Name(), added);
}

void ZTKCKDictionaryC::RegisterBasicTypes() {
    AddType(std::make_unique<ZTKCKIntegerC>(this));
    AddType(std::make_unique<ZTKCKRealC>(this));
    AddType(std::make_unique<ZTKCBooleanC>(this));
    AddType(std::make_unique<ZTKCStringC>(this));
    AddType(std::make_unique<ZTKCLogicalC>(this));
}

void ZTKCKDictionaryC::BuildSchemaEntries() {
    for (const ZTKDictEntryRow& row : kZTKDictEntries) {
        std::unique_ptr<ZTKCKAttrTypeC> type;
        // Each kind needs a case here, or type stays null when the links below are attached.
        switch (row.kind) {
        case ZTKDictKind::Entity:
            type = std::make_unique<ZTKCKEntityC>(row.Name(), this);
            break;
        case ZTKDictKind::Select:
            type = std::make_unique<ZTKCKSelectC>(row.Name(), this);
            break;
        case ZTKDictKind::Enumeration:
            type = std::make_unique<ZTKCKEnumerationC>(row.Name(), this);
            break;
        case ZTKDictKind::DefinedType:
            type = std::make_unique<ZTKCKTypeDefSingleC>(row.Name(), this);
            break;
        }
        // An entry's links are one contiguous run: firstLink 10 with linkCount 3 covers rows 10,
        // 11 and 12. They are attached in row order.
        for (int i = row.firstLink; i < row.firstLink + row.linkCount; ++i) {
            const ZTKDictLinkRow& l = kZTKDictLinks[i];
            if (l.role == ZTKDictLinkRole::Underlying) {
                static_cast<ZTKCKTypeDefSingleC&>(*type).underlying.typeText = l.typeText;
            } else {
                LinkListOf(*type, l.role)->push_back(std::make_unique<ZTKCKAttrLink>(l.name, l.typeText, l.optional));
            }
        }
        AddType(std::move(type));
    }
}

int ZTKCKDictionaryC::ResolveLink(ZTKCKAttrLink& link) {
    // Registered names come first; only a text that is no known name is read as an aggregate.
    if (ZTKCKAttrTypeC* t = Lookup(link.typeText)) {
        link.resolvedType = t;
        return 1;
    }
    // An aggregate text: KIND [ LOWER : UPPER ] OF ELEMENT, taken by position.
    ZTKCKValueLexC lex;
    lex.SetText(link.typeText);
    lex.NextToken();
    // "SET [ 1 : ? ] OF CURVE" yields a ZTKCSetC with lowerBound 1, upperBound -1 and element
    // CURVE. Another first word gives null, and the link stays unbound.
    std::unique_ptr<ZTKCAggrC> aggregate = MakeAggregate(std::string(lex.tokenText), this);
    if (!aggregate) return 0;
    lex.NextToken();  // "["
    lex.NextToken();
    aggregate->lowerBound = BoundOf(lex);
    lex.NextToken();  // ":"
    lex.NextToken();
    aggregate->upperBound = BoundOf(lex);
    lex.NextToken();  // "]"
    lex.NextToken();  // "OF"
    lex.NextToken();
    aggregate->element.typeText = lex.tokenText;
    // The element is one name, never an aggregate text of its own.
    ZTKCKAttrTypeC* element = Lookup(aggregate->element.typeText);
    // The unfinished aggregate is freed on return, and the link is left untouched.
    if (!element) return 0;
    aggregate->element.resolvedType = element;
    // The plain pointer must be taken before the move, which empties aggregate.
    link.resolvedType = aggregate.get();
    link.ownedType = std::move(aggregate);
    return 1;
}

ZTKCKAttrTypeC* ZTKCKDictionaryC::Lookup(std::string_view name) const {
    ZTKCKAttrTypeC* const* type = byName_.Find(name);
    return type ? *type : nullptr;
}

ZTKCKEntityC* ZTKCKDictionaryC::LookupEntity(std::string_view name) const {
    ZTKCKAttrTypeC* t = Lookup(name);
    // The kind is tested before the cast, so the name of a select, say, gives null just as an
    // unknown name does.
    return t && t->Kind() == ZTKCKTypeKind::Entity ? static_cast<ZTKCKEntityC*>(t) : nullptr;
}

}  // namespace ztk
