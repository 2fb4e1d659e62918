#include "readbase/map_base.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "base/errors.h"
#include "p21/instance_table.h"
#include "p21/split_params.h"
#include "p21/text_forms.h"

namespace ztk {

namespace {

// The blanks of the runtime's space test.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// None of the characters trimmed here (blanks, parentheses, '#', ASCII letters) can be the
// second byte of a CP932 character when it stands at either end after a trim, and a CP932 lead
// byte is none of them, so byte steps stop where character steps would.
void TrimBlanksLeft(std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    s.erase(0, i);
}
void TrimBlanksRight(std::string& s) {
    std::size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    s.resize(n);
}
void TrimCharLeft(std::string& s, char c) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == c) ++i;
    s.erase(0, i);
}
void TrimCharRight(std::string& s, char c) {
    std::size_t n = s.size();
    while (n > 0 && s[n - 1] == c) --n;
    s.resize(n);
}
// Removes the leading run of characters that each occur in the name (a set of characters).
void TrimNameCharsLeft(std::string& s, const char* name) {
    std::size_t i = 0;
    while (i < s.size() && s[i] != '\0' && static_cast<unsigned char>(s[i]) < 0x80 && std::strchr(name, s[i])) ++i;
    s.erase(0, i);
}

// The number inside TYPE(...): the characters of the type name, blanks and the parentheses
// trimmed off.
void StripTypedValue(std::string& s, const char* typeName) {
    TrimNameCharsLeft(s, typeName);
    TrimBlanksLeft(s);
    TrimCharLeft(s, '(');
    TrimBlanksRight(s);
    TrimCharRight(s, ')');
}

// The text-to-integer conversion: digits after optional blanks and sign, bounded to int.
int ToInt(const std::string& s) {
    long long v = std::strtoll(s.c_str(), nullptr, 10);
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}
double ToReal(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// The body between the quotes of a Part 21 string, doubled quotes kept for the decoder.
std::string StripQuotes(const std::string& s) {
    std::size_t first = s.find('\'');
    if (first == std::string::npos) return s;
    std::size_t last = s.rfind('\'');
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = first + 1; i < s.size(); ++i) {
        char c = s[i];
        if (c != '\'') {
            out.push_back(c);
            continue;
        }
        if (i + 1 >= s.size() || s[i + 1] != '\'') break;  // the closing quote
        if (i + 1 == last) {
            // The second quote is the text's last one: it closes the string.
            out.push_back('\'');
            break;
        }
        out.append("''");
        ++i;
    }
    return out;
}

bool HasText(const char* name) { return name && *name; }

}  // namespace

// ---- ZTKMapInstIDC ----

std::string ZTKMapInstIDC::GetEntityName(int id) const {
    const ZTKEntityDataC* e = instances_ ? instances_->FindEntity(id) : nullptr;
    return e ? e->GetEntityName() : std::string();
}

std::string ZTKMapInstIDC::GetParameterText(int id) const {
    const ZTKEntityDataC* e = instances_ ? instances_->FindEntity(id) : nullptr;
    return e ? std::string(e->GetParamView()) : std::string();
}

int ZTKMapInstIDC::GetParameters(int id, std::vector<std::string>& out) const {
    const ZTKEntityDataC* e = instances_ ? instances_->FindEntity(id) : nullptr;
    if (e) e->GetParamList(out);
    return 1;
}

const std::vector<int>* ZTKMapInstIDC::GetInstanceList(const char* entityName) const {
    return (instances_ && entityName) ? instances_->GetIdList(entityName) : nullptr;
}

// ---- ZTKMapEntityBaseC ----

int ZTKMapEntityBaseC::SetInstance(int id) {
    if (id == 0) {
        return ZTKFail(msg::kNoEntity, entityName_, instanceId_);
    }
    instanceId_ = id;
    entityName_ = GetEntityName(id);
    if (entityName_.empty()) {
        return ZTKFail(msg::kNoEntity, "", id);
    }
    paramText_ = GetParameterText(id);
    params_.clear();
    GetParameters(id, params_);
    return 0;
}

int ZTKMapEntityBaseC::ReloadInstance() {
    if (instanceId_ == 0) return kZTKMapNoKind;
    entityName_ = GetEntityName(instanceId_);
    if (entityName_.empty()) return kZTKMapNoRecord;
    paramText_ = GetParameterText(instanceId_);
    params_.clear();
    GetParameters(instanceId_, params_);
    return 0;
}

int ZTKMapEntityBaseC::SetInstanceText(int id, const std::string& entityName, const std::vector<std::string>& params) {
    instanceId_ = id;
    entityName_ = entityName;
    params_ = params;
    return 0;
}

// ---- ZTKMapEntDConvC ----

int ZTKMapEntDConvC::DecodeLogical(int* out) {
    if (value_.find(".T.") != std::string::npos) {
        *out = 1;
    } else if (value_.find(".F.") != std::string::npos) {
        *out = 0;
    } else if (value_.find(".UNSPECIFIED.") != std::string::npos) {
        *out = 1;
    } else {
        return kZTKMapNoKind;
    }
    return 0;
}

int ZTKMapEntDConvC::DecodeString(std::string* out) {
    value_ = ZTKDecodeP21String(StripQuotes(value_));
    *out = value_;
    return 0;
}

int ZTKMapEntDConvC::DecodeReference(int* out) {
    TrimBlanksLeft(value_);
    if (value_.empty() || value_[0] != '#') return kZTKMapNoKind;
    TrimCharLeft(value_, '#');
    *out = ToInt(value_);
    return 0;
}

int ZTKMapEntDConvC::DecodeTypedString(const char* typeName, std::string* out) {
    TrimBlanksLeft(value_);
    if (HasText(typeName) && value_.find(typeName) != std::string::npos) {
        StripTypedValue(value_, typeName);
        *out = value_;
    }
    *out = ZTKDecodeP21String(StripQuotes(*out));
    return 1;
}

int ZTKMapEntDConvC::DecodeTypedReal(const char* typeName, double* out) {
    TrimBlanksLeft(value_);
    if (!HasText(typeName) || value_.find(typeName) == std::string::npos) return kZTKMapNoKind;
    StripTypedValue(value_, typeName);
    *out = ToReal(value_);
    return 0;
}

int ZTKMapEntDConvC::DecodeRealList(int* count, std::vector<double>* out) {
    out->clear();
    TrimCharLeft(value_, '(');
    TrimBlanksLeft(value_);
    TrimCharRight(value_, ')');
    TrimBlanksRight(value_);
    std::vector<std::string> items;
    *count = ZTKSplitByDelimiter(value_, ',', items);
    out->reserve(items.size());
    for (const std::string& item : items) out->push_back(ToReal(item));
    return 0;
}

int ZTKMapEntDConvC::DecodeReferenceList(int* count, std::vector<int>* out) {
    out->clear();
    TrimBlanksLeft(value_);
    TrimCharLeft(value_, '(');
    TrimBlanksRight(value_);
    TrimCharRight(value_, ')');
    // An empty list has no item (splitting the empty text would give one empty piece, id 0).
    if (value_.find_first_not_of(" \t\n\r\v\f") == std::string::npos) {
        *count = 0;
        return 0;
    }
    std::vector<std::string> items;
    *count = ZTKSplitByDelimiter(value_, ',', items);
    out->reserve(items.size());
    for (std::string& item : items) {
        TrimBlanksLeft(item);
        TrimCharLeft(item, '#');
        out->push_back(ToInt(item));
    }
    return 0;
}

int ZTKMapEntDConvC::DecodeTypedList(const char* typeName, int* count, std::vector<double>* out) {
    out->clear();
    TrimBlanksLeft(value_);
    TrimCharLeft(value_, '(');
    if (!value_.empty()) value_.pop_back();  // the list's closing parenthesis
    std::vector<std::string> items;
    *count = ZTKSplitByDelimiter(value_, ',', items);
    if (!HasText(typeName)) return 0;
    for (std::string& item : items) {
        if (item.find(typeName) == std::string::npos) continue;
        TrimBlanksLeft(item);
        StripTypedValue(item, typeName);
        out->push_back(ToReal(item));
    }
    return 0;
}

// ---- ZTKMapEntAConvC ----

bool ZTKMapEntAConvC::Take(int k) {
    if (!list_ || k < 0 || k >= static_cast<int>(list_->size())) return false;
    SetText((*list_)[static_cast<std::size_t>(k)]);
    return true;
}

int ZTKMapEntAConvC::GetLogical(int k, int* out) {
    if (!Take(k)) return kZTKMapPastEnd;
    DecodeLogical(out);
    return 0;
}

int ZTKMapEntAConvC::GetString(int k, std::string* out) {
    if (!Take(k)) return kZTKMapPastEnd;
    DecodeString(out);
    return 0;
}

int ZTKMapEntAConvC::GetReal(int k, double* out) {
    if (!Take(k)) return kZTKMapPastEnd;
    *out = ToReal(value_);
    return 0;
}

int ZTKMapEntAConvC::GetReference(int k, int* out) {
    if (!Take(k)) return kZTKMapPastEnd;
    DecodeReference(out);
    return 0;
}

int ZTKMapEntAConvC::GetInteger(int k, int* out) {
    if (!Take(k)) return kZTKMapPastEnd;
    *out = ToInt(value_);
    return 0;
}

int ZTKMapEntAConvC::GetTypedString(int k, const char* typeName, std::string* out) {
    if (!Take(k)) return 0;
    DecodeTypedString(typeName, out);
    return 1;
}

int ZTKMapEntAConvC::GetTypedReal(int k, const char* typeName, double* out) {
    if (!Take(k)) return kZTKMapPastEnd;
    DecodeTypedReal(typeName, out);
    return 0;
}

int ZTKMapEntAConvC::GetRealList(int k, int* count, std::vector<double>* out) {
    if (!Take(k)) return kZTKMapPastEnd;
    DecodeRealList(count, out);
    return 0;
}

int ZTKMapEntAConvC::GetReferenceList(int k, int* count, std::vector<int>* out) {
    if (!Take(k)) return kZTKMapPastEnd;
    DecodeReferenceList(count, out);
    return 0;
}

int ZTKMapEntAConvC::GetTypedList(int k, const char* typeName, int* count, std::vector<double>* out) {
    if (!Take(k)) return kZTKMapPastEnd;
    DecodeTypedList(typeName, count, out);
    return 0;
}

// ---- ZTKMapEntCConvC ----

ZTKMapEntCConvC::ZTKMapEntCConvC(const std::vector<std::string>* parts) : ZTKMapEntAConvC(&own_), parts_(parts) {}

int ZTKMapEntCConvC::SelectPart(const char* entityName) {
    selected_ = entityName ? entityName : "";
    own_.clear();
    if (!parts_) return 0;
    for (const std::string& part : *parts_) {
        if (part.compare(0, selected_.size(), selected_) != 0) continue;
        std::string text = part;
        TrimBlanksLeft(text);
        TrimNameCharsLeft(text, selected_.c_str());
        std::vector<std::string> params;
        if (ZTKSplitParams(text, params) > 0) own_ = std::move(params);
        return 1;
    }
    return 0;
}

}  // namespace ztk
