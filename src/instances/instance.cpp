#include "instances/instance.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <cstring>

#include "core/errors.h"
#include "p21/part21_file.h"
#include "p21/text_forms.h"

namespace ztk {

int g_ZTKNextInstanceId = 0;

namespace {

constexpr int kIdStep = 10;

// Appends text without the blanks at both of its ends.
void AppendTrimmed(std::string& out, std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    out.append(text.data() + b, e - b);
}

// True when a text can stand in a string body as it is: ASCII without quote or backslash.
bool IsPlainText(std::string_view text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\'' || c == '\\') return false;
    }
    return true;
}

}  // namespace

int ZTKTakeInstanceIds(int count) {
    const int first = g_ZTKNextInstanceId;
    if (count < 1 || first > INT_MAX - kIdStep * count) {
        ZTKRecordError(-10003, "");
        return -1;
    }
    g_ZTKNextInstanceId = first + kIdStep * count;
    return first;
}

void ZTKAppendInt(std::string& out, int value) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

// ---- ZTKInstanceC ----

int ZTKInstanceC::WriteInstance(ZTKPart21FileC*) { return 0; }
void ZTKInstanceC::WriteValue(std::string&) const {}

// ---- ZTKValueList ----

void ZTKValueList::Grow() {
    const std::size_t capacity = capacity_ * 2;
    auto heap = std::make_unique<ZTKInstanceC*[]>(capacity);
    std::memcpy(heap.get(), data_, size_ * sizeof(ZTKInstanceC*));
    heap_ = std::move(heap);
    data_ = heap_.get();
    capacity_ = capacity;
}

void ZTKValueList::WriteValues(std::string& out) const {
    for (std::size_t i = 0; i < size_; ++i) {
        if (i) out += ',';
        if (data_[i]) {
            data_[i]->WriteValue(out);
        } else {
            out += '$';
        }
    }
}

int ZTKValueList::WriteInstancesBackward(ZTKPart21FileC* file) const {
    for (std::size_t i = size_; i-- > 0;) {
        if (!data_[i]) continue;
        if (const int rc = data_[i]->WriteInstance(file)) return rc;
    }
    return 0;
}

int ZTKValueList::WriteInstancesForward(ZTKPart21FileC* file) const {
    for (std::size_t i = 0; i < size_; ++i) {
        if (!data_[i]) continue;
        if (const int rc = data_[i]->WriteInstance(file)) return rc;
    }
    return 0;
}

// ---- simple values ----

void ZTKD_IntC::WriteValue(std::string& out) const { ZTKAppendInt(out, value); }

void ZTKD_RealC::WriteValue(std::string& out) const {
    // The "%16.6lf" form without its padding blanks: a double printed in fixed notation with six
    // decimals takes at most 309 integer digits, the sign, the point and the decimals.
    char buf[400];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 6);
    out.append(buf, r.ptr);
#else
    const int n = std::snprintf(buf, sizeof buf, "%16.6lf", value);
    AppendTrimmed(out, std::string_view(buf, n > 0 ? std::min<std::size_t>(n, sizeof buf - 1) : 0));
#endif
}

void ZTKD_AngleC::WriteValue(std::string& out) const {
    static std::string scratch;  // one thread; reused so that writing an angle does not allocate
    AppendTrimmed(out, ZTKFormatReal(scratch, value));
}

ZTKD_StrC* ZTKD_StrC::Omitted() {
    static ZTKD_StrC omitted{OmittedTag{}};
    return &omitted;
}

void ZTKD_StrC::WriteValue(std::string& out) const {
    if (omitted_) {
        out += '$';
        return;
    }
    out += '\'';
    if (IsPlainText(text_)) {
        out += text_;
    } else {
        out += ZTKEncodeP21String(text_);
    }
    out += '\'';
}

void ZTKD_EnumC::WriteValue(std::string& out) const {
    out += '.';
    out += word;
    out += '.';
}

ZTKD_BoolC::ZTKD_BoolC(int flag) : flag(flag), text(flag ? "TRUE" : "FALSE") {}

ZTKD_BoolC::ZTKD_BoolC(const char* text) : flag(0), text(text ? text : "") { flag = this->text == "TRUE"; }

void ZTKD_BoolC::WriteValue(std::string& out) const {
    if (text == "UNKNOWN") {
        out += ".U.";
    } else if (text == "UNSPECIFIED") {
        out += ".UNSPECIFIED.";
    } else if (text == "NULL") {
        out += ".NULL.";
    } else {
        out += flag ? ".T." : ".F.";
    }
}

// ---- typed values and aggregates ----

int ZTKD_TypeC::WriteInstance(ZTKPart21FileC* file) { return value_ ? value_->WriteInstance(file) : 0; }

void ZTKD_TypeC::WriteValue(std::string& out) const {
    out += typeName_;
    out += '(';
    if (value_) value_->WriteValue(out);
    out += ')';
}

int ZTKD_AggrC::WriteInstance(ZTKPart21FileC* file) { return values_.WriteInstancesBackward(file); }

void ZTKD_AggrC::WriteValue(std::string& out) const {
    out += '(';
    values_.WriteValues(out);
    out += ')';
}

int ZTKD_ListAggrC::WriteInstance(ZTKPart21FileC* file) { return values_.WriteInstancesForward(file); }

// ---- entity instances ----

ZTKD_InstC::ZTKD_InstC(const char* entityName, int idCount) : pending_(1), id_(-1), entity_(entityName) {
    const int first = ZTKTakeInstanceIds(idCount);
    if (first >= 0) id_ = first + kIdStep * (idCount - 1);
}

int ZTKD_InstC::StartWrite(ZTKPart21FileC* file, bool writeReferenced) {
    if (!pending_) return 0;
    if (id_ < 0) return -10003;
    if (writeReferenced) {
        if (const int rc = values_.WriteInstancesBackward(file)) return rc;
    }
    return 1;
}

void ZTKD_InstC::AppendComplexStart(std::string& out) const {
    out += '#';
    ZTKAppendInt(out, id_);
    out += "=(\n";
}

void ZTKD_InstC::AppendLayout(std::string& out, const char* layout) const {
    const char* p = layout;
    while (*p) {
        const char* mark = std::strchr(p, '%');
        if (!mark) {
            out += p;
            return;
        }
        out.append(p, mark);
        if (mark[1] >= '0' && mark[1] <= '9') {
            if (ZTKInstanceC* v = Value(static_cast<std::size_t>(mark[1] - '0'))) {
                v->WriteValue(out);
            } else {
                out += '$';
            }
            p = mark + 2;
        } else {
            out += '%';
            p = mark + 1;
        }
    }
}

int ZTKD_InstC::WritePlainLine(ZTKPart21FileC* file) {
    std::string& line = file->StartLine();
    line += '#';
    ZTKAppendInt(line, id_);
    line += '=';
    line += entity_;
    line += '(';
    values_.WriteValues(line);
    line += ");\n";
    pending_ = 0;
    return file->WriteLine();
}

int ZTKD_InstC::WriteInstance(ZTKPart21FileC* file) {
    const int rc = StartWrite(file, true);
    return rc == 1 ? WritePlainLine(file) : rc;
}

void ZTKD_InstC::WriteValue(std::string& out) const {
    out += '#';
    ZTKAppendInt(out, id_);
}

}  // namespace ztk
