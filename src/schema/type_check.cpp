// The check of one parameter value against each kind of type, and of whole records.
#include <algorithm>
#include <charconv>
#include <climits>
#include <string>

#include "base/errors.h"
#include "schema/param_reader.h"
#include "schema/type_model.h"

namespace ztk {

namespace {

// Records of complex instances carry this name in place of an entity name; the checks compare
// against it to choose the part-by-part check.
const char kComplexName[] = "ZTK_COMPLEX_INSTANCE";

bool IsComplex(std::string_view name) { return name == kComplexName; }

}  // namespace

MyContextC::MyContextC() = default;

void MyContextC::ReportError(int id, const std::string& entityName, ZTKCKRecordCode code) {
    ZTKRecordError(code, entityName, id, entityName);
}

void MyContextC::ReportError(int id, const std::string& entityName, ZTKCKParamCode code, const std::string& text) {
    ZTKRecordError(code, entityName, id, entityName, text);
}

// The fallback for a type with no check of its own: any value fails, and the token stays unread.
int ZTKCKAttrTypeC::CheckParam(const ZTKCKRecord&, ZTKCKParamReaderC& reader) {
    reader.SetError(msg::kBadCharacter, "");
    return 0;
}

// A mismatch leaves the token unread, so the next member of a select can try the same one. On
// success the reader stands on the token after the value, which is what the callers of CheckParam
// expect when they look for "," or ")".
int ZTKCKSingleTokenTypeC::CheckParam(const ZTKCKRecord&, ZTKCKParamReaderC& reader) {
    if (reader.tokenKind != tokenKind_) {
        reader.SetError(errorCode_, reader.tokenText);
        return 0;
    }
    reader.NextToken();
    return 1;
}

// The value arrives as three tokens. For .T. the first dot is passed, T is looked for in letters_,
// and the closing dot is passed. A failure after the first dot leaves the reader past it.
int ZTKCKDottedLetterTypeC::CheckParam(const ZTKCKRecord&, ZTKCKParamReaderC& reader) {
    if (!reader.TokenIs('.')) {
        reader.SetError(errorCode_, reader.tokenText);
        return 0;
    }
    reader.NextToken();
    const std::string_view t = reader.tokenText;
    // The length test comes first because the loop compares just the first character: without it,
    // a word such as TX would pass as T.
    bool allowed = reader.tokenKind == ZTKCKValueLexC::kWord && t.size() == 1;
    if (allowed) {
        allowed = false;
        for (const char* l = letters_; *l; ++l) {
            if (t[0] == *l) allowed = true;
        }
    }
    if (!allowed) {
        reader.SetError(errorCode_, t);
        return 0;
    }
    reader.NextToken();
    if (!reader.TokenIs('.')) {
        reader.SetError(errorCode_, reader.tokenText);
        return 0;
    }
    reader.NextToken();
    return 1;
}

// Checks a parenthesised list by handing each element to the element type and counting as it goes.
// An element type that was not resolved fails the list without setting a finding of its own.
int ZTKCAggrC::CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) {
    if (!reader.TokenIs('(')) {
        reader.SetError(msg::kMissingOpenParen, reader.tokenText);
        return 0;
    }
    // Holds one level until the method returns, so lists within lists add up toward the limit
    // while lists side by side do not.
    ZTKCKNestingScope nesting(reader);
    if (!nesting) return 0;
    reader.NextToken();
    long long count = 0;
    while (!reader.TokenIs(')')) {
        ++count;
        if (!element.resolvedType || !element.resolvedType->CheckParam(record, reader)) return 0;
        if (reader.TokenIs(')')) break;
        if (!reader.TokenIs(',')) {
            reader.SetError(msg::kMissingCommaOrCloseParen, reader.tokenText);
            return 0;
        }
        reader.NextToken();
    }
    // A negative bound means no bound on that side. The bounds are compared after the whole list
    // is read: three elements against an upper bound of 2 are all checked first, then give
    // kTooManyElements, so a bad element is found ahead of a bad count.
    if (lowerBound >= 0 && count < lowerBound) {
        reader.SetError(msg::kTooFewElements, "");
        return 0;
    }
    if (upperBound >= 0 && count > upperBound) {
        reader.SetError(msg::kTooManyElements, "");
        return 0;
    }
    reader.NextToken();
    return 1;
}

int ZTKCKEntityC::CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) {
    return CheckParameters(record, reader, ZTKCKMode::Record);
}

// Builds each list on its first request and returns a reference to the entity's own vector. Part
// mode gives just the attributes the entity declares, as a part of a complex instance lists no
// inherited values; Record mode adds those of the supertypes, which must be resolved by then.
const std::vector<ZTKCKAttrLink*>& ZTKCKEntityC::Attributes(ZTKCKMode mode) {
    if (mode == ZTKCKMode::Part) {
        if (ownArrayUnfilled_) {
            ownArrayUnfilled_ = 0;
            for (auto& link : attributes) ownArray_.push_back(link.get());
        }
        return ownArray_;
    }
    if (allArrayUnfilled_) {
        allArrayUnfilled_ = 0;
        CollectAttributes(allArray_);
    }
    return allArray_;
}

// Puts inherited attributes ahead of the entity's own, in the order of the supertypes. The order
// matters, since CheckParameters pairs attributes with values by position. If C has supertypes A
// and B, which share a root R, and each declares one attribute, the result is r, a, b, c: the
// second visit to R finds r already there.
void ZTKCKEntityC::CollectAttributes(std::vector<ZTKCKAttrLink*>& array) const {
    for (const auto& s : supertypes) {
        if (s->resolvedType && s->resolvedType->Kind() == ZTKCKTypeKind::Entity) {
            static_cast<const ZTKCKEntityC*>(s->resolvedType)->CollectAttributes(array);
        }
    }
    for (const auto& link : attributes) {
        bool seen = false;
        for (const ZTKCKAttrLink* a : array) {
            // The first link of a name wins, so an attribute declared again lower down keeps the
            // inherited place and is checked against the inherited type.
            if (a->name == link->name) seen = true;
        }
        if (!seen) array.push_back(link.get());
    }
}

const std::vector<const ZTKCKEntityC*>& ZTKCKEntityC::Ancestors() const {
    if (ancestorsUnfilled_) {
        // Cleared before the recursion, so a call that comes back to this entity returns the list
        // as filled so far and does not start over.
        ancestorsUnfilled_ = 0;
        const auto add = [this](const ZTKCKEntityC* a) {
            if (std::find(ancestors_.begin(), ancestors_.end(), a) == ancestors_.end()) ancestors_.push_back(a);
        };
        for (const auto& s : supertypes) {
            if (!s->resolvedType || s->resolvedType->Kind() != ZTKCKTypeKind::Entity) continue;
            const auto* super = static_cast<const ZTKCKEntityC*>(s->resolvedType);
            add(super);
            for (const ZTKCKEntityC* a : super->Ancestors()) add(a);
        }
    }
    return ancestors_;
}

// An entity counts as a subtype of itself, which lets a reference to exactly the declared entity
// pass. Entities are compared by address, so both must come from the same dictionary.
bool ZTKCKEntityC::IsSubtypeOf(const ZTKCKEntityC* entity) const {
    if (this == entity) return true;
    const std::vector<const ZTKCKEntityC*>& all = Ancestors();
    return std::find(all.begin(), all.end(), entity) != all.end();
}

// Accepts either a reference, which CheckReference resolves, or a parenthesised list whose values
// are paired with the attributes in order. The first failure ends the list and leaves the reader
// where it stopped.
int ZTKCKEntityC::CheckParameters(const ZTKCKRecord& record, ZTKCKParamReaderC& reader, ZTKCKMode mode) {
    if (reader.tokenKind == ZTKCKValueLexC::kReference) return CheckReference(reader);
    if (!reader.TokenIs('(')) {
        reader.SetError(msg::kMissingOpenParen, "");
        return 0;
    }
    ZTKCKNestingScope nesting(reader);
    if (!nesting) return 0;
    reader.NextToken();
    const std::vector<ZTKCKAttrLink*>& array = Attributes(mode);
    if (array.empty()) {
        // The token after "(" is passed over unexamined.
        reader.NextToken();
        return 1;
    }
    for (std::size_t i = 0; i < array.size(); ++i) {
        const ZTKCKAttrLink& link = *array[i];
        if (reader.TokenIs('$')) {
            // The lowest bit of optional alone says whether "$" may stand for the value.
            if (!(link.optional & 1)) {
                reader.SetError(msg::kUndeclaredOptional, "$");
                return 0;
            }
            reader.NextToken();
        } else if (reader.TokenIs('*')) {
            // "*" is accepted for any attribute, optional or not, and its type is not consulted.
            reader.NextToken();
        } else if (!link.resolvedType || !link.resolvedType->CheckParam(record, reader)) {
            return 0;
        }
        // After the last attribute a comma means surplus values; before it a closing parenthesis
        // means missing ones. With three attributes, (1,2) gives kTooFewArguments after the second
        // value, and (1,2,3,4) gives kTooManyArguments after the third.
        if (i + 1 == array.size()) {
            if (reader.TokenIs(',')) {
                reader.SetError(msg::kTooManyArguments, "");
                return 0;
            }
            if (!reader.TokenIs(')')) {
                reader.SetError(msg::kMissingCloseParen, "");
                return 0;
            }
            reader.NextToken();
            return 1;
        }
        if (reader.TokenIs(')')) {
            reader.SetError(msg::kTooFewArguments, "");
            return 0;
        }
        if (!reader.TokenIs(',')) {
            reader.SetError(msg::kMissingComma, "");
            return 0;
        }
        reader.NextToken();
    }
    return 1;
}

namespace {

// The decimal text of an id, held in place: the members of a select that a reference does not
// fit each set a finding with it, and all but the last are overwritten.
struct IdText {
    // Sixteen characters hold the longest int, which takes 11 with its sign. No terminating zero
    // is written, so the length comes from end. Because end points into the object itself, a copy
    // would point into its source; the callers use a temporary, whose text SetError copies.
    explicit IdText(int id) : end(std::to_chars(text, text + sizeof text, id).ptr) {}
    std::string_view view() const { return std::string_view(text, static_cast<std::size_t>(end - text)); }
    char text[16];
    char* end;
};

// The id of a reference token: the digits after "#" (0 when there are none), false when they do
// not fit an int.
bool ReferenceId(std::string_view token, int* id) {
    // Wider than int so that the test after each digit sees the true value: #2147483648 is refused
    // at its last digit, long before v itself could overflow. On refusal *id is left alone.
    long long v = 0;
    for (std::size_t i = 1; i < token.size(); ++i) {
        v = v * 10 + (token[i] - '0');
        if (v > INT_MAX) return false;
    }
    *id = static_cast<int>(v);
    return true;
}

}  // namespace

// Resolves the id to its record and passes when that record's entity is this one or a subtype. For
// a complex instance the whole instance must pass its own check, and at least one of its parts
// must be such a subtype. Failures leave the reference token unread, so a select can offer it to
// its next member.
int ZTKCKEntityC::CheckReference(ZTKCKParamReaderC& reader) {
    int id = 0;
    if (!ReferenceId(reader.tokenText, &id)) {
        reader.SetError(msg::kMissingReference, reader.tokenText.substr(1));
        return 0;
    }
    MyContextC& context = *reader.context;
    // The members of a select try the same reference one after the other: the record found and
    // its type serve them all.
    MyContextC::LastReference& last = context.lastReference;
    if (!last.valid || last.id != id) {
        const ZTKCKRecordSource* table = Owner()->InstanceTable();
        // FindRecord writes straight into the remembered entry, so the entry is invalid until the
        // lookup and the type are both settled. A failed lookup then cannot be taken for a hit
        // later.
        last.valid = false;
        if (!table || !table->FindRecord(id, &last.target)) {
            reader.SetError(msg::kMissingReference, IdText(id).view());
            return 0;
        }
        last.id = id;
        last.complex = IsComplex(last.target.name);
        last.type = last.complex ? nullptr : Owner()->LookupEntity(last.target.name);
        last.valid = true;
    }
    // A copy, because the nested check below may follow further references and overwrite the
    // remembered one.
    const ZTKCKRecord target = last.target;
    // Marked before the type is tested: a record that is referenced from the wrong place still
    // counts as referenced and gets no kUnreferenced finding.
    context.referenced.insert(target.position);
    if (!last.complex) {
        const ZTKCKEntityC* type = last.type;
        if (!type || !type->IsSubtypeOf(this)) {
            reader.SetError(msg::kWrongReferencedEntity, IdText(id).view());
            return 0;
        }
        reader.NextToken();
        return 1;
    }

    ZTKCKComplexResults::Result result = context.complexResults.Find(id);
    if (result.state == ZTKCKComplexResults::kUnknown) {
        // First reference to this complex instance: check it with all its parts.
        if (reader.Nesting() >= ZTKCKParamReaderC::kMaxNesting) {
            reader.Stop();
            return 0;
        }
        context.complexResults.Begin(id);
        // The nested reader has its own tokens and finding, so this reader's place in the text is
        // kept. What it finds is not reported from here; the referring record gets
        // kBadComplexReference, and CheckInstance reports the complex record's own finding.
        ZTKCKParamReaderC nested(&context, reader.Nesting() + 1);
        nested.instanceId = target.id;
        nested.entityName = target.name;
        nested.SetText(target.text);
        nested.NextToken();
        std::vector<ZTKCKEntityC*> parts;
        parts.reserve(8);  // a complex instance has a handful of parts
        const int passed = Owner()->CheckComplexInstance(target, nested, &parts);
        if (nested.Stopped()) {
            // Too deep from here: the result is not kept, a shallower reference may try again.
            context.complexResults.Forget(id);
            reader.Stop();
            return 0;
        }
        context.complexResults.Finish(id, passed != 0, std::move(parts));
        // Looked up again because Finish took over the parts; the result now points at the list
        // kept in the table.
        result = context.complexResults.Find(id);
    }
    if (result.state != ZTKCKComplexResults::kUnderWay) {
        if (result.state == ZTKCKComplexResults::kFailed) {
            reader.SetError(msg::kBadComplexReference, IdText(id).view());
            return 0;
        }
        bool match = false;
        for (const ZTKCKEntityC* part : *result.parts) {
            if (part->IsSubtypeOf(this)) match = true;
        }
        if (!match) {
            reader.SetError(msg::kBadComplexPart, IdText(id).view());
            return 0;
        }
    }
    // A complex instance whose check is under way further up passes.
    reader.NextToken();
    return 1;
}

int ZTKCKSelectC::CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) {
    // Each member tries from where the one before it stopped; the last failure is the finding.
    for (auto& member : members) {
        if (member->resolvedType && member->resolvedType->CheckParam(record, reader)) return 1;
        // Once the record is stopped its finding can no longer change, so the remaining members
        // are not tried.
        if (reader.Stopped()) return 0;
    }
    return 0;
}

int ZTKCKEnumerationC::CheckParam(const ZTKCKRecord&, ZTKCKParamReaderC& reader) {
    if (!reader.tokenText.empty() && ZTKCKIsLetter(static_cast<unsigned char>(reader.tokenText[0]))) {
        // A typed value: its type name and "(" are passed over.
        reader.NextToken();
        reader.NextToken();
    }
    if (!reader.TokenIs('.')) {
        reader.SetError(msg::kNotEnumeration, reader.tokenText);
        return 0;
    }
    reader.NextToken();
    if (reader.tokenKind != ZTKCKValueLexC::kWord) {
        reader.SetError(msg::kNotEnumeration, reader.tokenText);
        return 0;
    }
    // Copied before the reader moves on to the closing dot, since tokenText then shows that dot.
    const std::string item(reader.tokenText);
    reader.NextToken();
    if (!reader.TokenIs('.')) {
        reader.SetError(msg::kNotEnumeration, reader.tokenText);
        return 0;
    }
    // The closing dot has been seen by now, so kNotInEnumeration speaks of a well-formed value
    // whose item is unknown. The comparison is exact, including upper and lower case.
    for (const auto& link : items) {
        if (link->typeText == item) {
            reader.NextToken();
            return 1;
        }
    }
    reader.SetError(msg::kNotInEnumeration, item);
    return 0;
}

int ZTKCKTypeDefSingleC::CheckParam(const ZTKCKRecord& record, ZTKCKParamReaderC& reader) {
    // A value without the type's name goes directly to the underlying type, so both the bare value
    // and NAME(value) are accepted.
    if (reader.tokenText != Name()) {
        return underlying.resolvedType && underlying.resolvedType->CheckParam(record, reader);
    }
    // A typed value: NAME ( value ).
    reader.NextToken();
    if (reader.TokenIs('(')) {
        ZTKCKNestingScope nesting(reader);
        if (!nesting) return 0;
        reader.NextToken();
        if (!underlying.resolvedType || !underlying.resolvedType->CheckParam(record, reader)) return 0;
    }
    if (!reader.TokenIs(')')) {
        reader.SetError(msg::kMissingCloseParen, "");
        return 0;
    }
    reader.NextToken();
    return 1;
}

// Reads parts written one after another with no commas. For (A(1)B(2)) it passes the outer
// parenthesis, looks up A, checks (1) against A's own attributes, sees the word B and goes round
// again, then ends at the last parenthesis.
int ZTKCKDictionaryC::CheckComplexInstance(const ZTKCKRecord& record, ZTKCKParamReaderC& reader,
                                           std::vector<ZTKCKEntityC*>* parts) {
    if (!reader.TokenIs('(')) {
        reader.SetError(msg::kMissingOpenParen, record.name);
        return 0;
    }
    reader.NextToken();
    if (reader.tokenKind != ZTKCKValueLexC::kWord) {
        reader.SetError(msg::kBadCharacter, reader.tokenText);
        return 0;
    }
    for (;;) {
        // A part names an entity; a name of another kind of type cannot be checked as a part.
        ZTKCKEntityC* entity = LookupEntity(reader.tokenText);
        if (!entity) {
            reader.SetError(msg::kImproperEntityName, record.name);
            return 0;
        }
        reader.NextToken();
        if (!entity->CheckParameters(record, reader, ZTKCKMode::Part)) return 0;
        // Added after the part has passed, so on failure the list holds just the parts before the
        // failing one.
        if (parts) parts->push_back(entity);
        if (reader.TokenIs(')')) {
            reader.NextToken();
            return 1;
        }
        if (reader.tokenKind != ZTKCKValueLexC::kWord) {
            reader.SetError(msg::kBadCharacter, reader.tokenText);
            return 0;
        }
    }
}

// Checks one record from nesting level 0 and returns nonzero when it passes. A complex instance
// goes part by part; any other name is looked up in the dictionary and that type checks the text.
int ZTKCKDictionaryC::CheckInstance(MyContextC& context, const ZTKCKRecord& record) {
    ZTKCKParamReaderC reader(&context);
    reader.instanceId = record.id;
    reader.entityName = record.name;
    reader.SetText(record.text);
    reader.NextToken();
    int passed = 0;
    if (IsComplex(record.name)) {
        // The record is under way while it is checked, so a reference back to it passes; its
        // result then serves every later reference.
        const bool began = context.complexResults.Begin(record.id);
        std::vector<ZTKCKEntityC*> parts;
        parts.reserve(8);  // a complex instance has a handful of parts
        passed = CheckComplexInstance(record, reader, &parts);
        if (began) {
            if (reader.Stopped()) {
                // A stopped check has no result to keep. If the mark stayed, later references
                // would take the instance for one still under way and pass.
                context.complexResults.Forget(record.id);
            } else {
                context.complexResults.Finish(record.id, passed != 0, std::move(parts));
            }
        }
    } else if (ZTKCKAttrTypeC* type = Lookup(reader.entityName)) {
        passed = type->CheckParam(record, reader);
    } else {
        reader.SetError(msg::kImproperEntityName, reader.entityName);
    }
    // Findings set along the way replace one another in the reader and are recorded here alone, so
    // a record gets at most one from this pass.
    if (!passed) reader.ReportError(record.id, std::string(reader.entityName));
    return passed;
}

}  // namespace ztk
