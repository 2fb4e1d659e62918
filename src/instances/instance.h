// The write-side instance model: the instance base, the parameter values and the entity base.
//
// A graph of instances and values is written into the output file by calling WriteInstance on
// its top instances: every instance writes the instances it references first and each instance
// is written once. Values and instances never own each other: a graph is owned as a whole by a
// ZTKInstanceArenaC (instances/arena.h), so a sub-instance may be shared by any number of lists
// and is still destroyed exactly once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ztk {

class ZTKLineText;
class ZTKPart21FileC;

// The instance-id counter of one file written: ids go out ten apart, from 20, in the order in
// which the entity instances are made.
class ZTKInstanceIdCounterC {
public:
    static constexpr int kFirstId = 20;

    // Takes `count` ids: returns the first and advances the counter by 10 x count. When the
    // counter would pass the largest int, records kUnexpectedError, leaves the counter and returns -1.
    int Take(int count);
    // The id that the next instance made takes.
    int Next() const { return next_; }
    void SetNext(int next) { next_ = next; }

private:
    int next_ = kFirstId;
};

// Appends an int in decimal.
void ZTKAppendInt(std::string& out, int value);

// The "%.6f" form of a value of magnitude below 2^63, computed exactly from its binary form
// (nearest, ties to even, as the C library rounds): the sign, the integer part and the six
// decimals as a number of millionths (0..999999).
struct ZTKFixed6 {
    bool negative;
    std::uint64_t integer;
    std::uint32_t millionths;
};
// The parts of a value's form; false for any other value (non-finite, 2^63 and beyond).
bool ZTKFixed6Parts(double value, ZTKFixed6* parts);
// The "%.6f" text of a value of magnitude below 2^63: writes at most 28 bytes into `out` and
// returns their number; 0, writing nothing, for any other value.
std::size_t ZTKFormatFixed6Fast(double value, char* out);

class ZTKInstanceC {
public:
    ZTKInstanceC() = default;
    virtual ~ZTKInstanceC() = default;
    ZTKInstanceC(const ZTKInstanceC&) = delete;
    ZTKInstanceC& operator=(const ZTKInstanceC&) = delete;

    // Writes the instance lines that this value is or holds, referenced instances first and each
    // instance once: 0, or the first failure: kDiskWriteFailed (recorded) when a line could not be
    // written, kUnexpectedError when an instance to be written got no id (recorded when it was built).
    // Writing stops at the first failure.
    virtual int WriteInstance(ZTKPart21FileC* file);
    // Appends the value in parameter position to a text. The base writes nothing.
    virtual void WriteValue(std::string& out) const;
    // Appends the value in parameter position to an instance line. The value kinds of the
    // library write straight into the line; for any other kind this is its WriteValue.
    virtual void PutValue(ZTKLineText& out) const;
};

// Appends an int in decimal to a line.
void ZTKPutInt(ZTKLineText& out, int value);

// A list of value pointers with room for a few in place. It does not own what it points to.
class ZTKValueList {
public:
    ZTKValueList() = default;
    ZTKValueList(const ZTKValueList&) = delete;
    ZTKValueList& operator=(const ZTKValueList&) = delete;

    void push_back(ZTKInstanceC* value) {
        if (size_ == capacity_) Grow();
        data_[size_++] = value;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ZTKInstanceC* operator[](std::size_t i) const { return data_[i]; }
    ZTKInstanceC* const* begin() const { return data_; }
    ZTKInstanceC* const* end() const { return data_ + size_; }
    void clear() { size_ = 0; }

    // Appends the values' parameter forms separated by ','; a null value is written as $.
    void WriteValues(ZTKLineText& out) const;
    // Writes the values' instances from the last to the first, or from the first to the last.
    int WriteInstancesBackward(ZTKPart21FileC* file) const;
    int WriteInstancesForward(ZTKPart21FileC* file) const;

private:
    static constexpr std::size_t kInPlace = 7;
    void Grow();

    ZTKInstanceC* inPlace_[kInPlace] = {};
    ZTKInstanceC** data_ = inPlace_;
    std::size_t size_ = 0;
    std::size_t capacity_ = kInPlace;
    std::unique_ptr<ZTKInstanceC*[]> heap_;
};

// INTEGER: "%d".
class ZTKD_IntC : public ZTKInstanceC {
public:
    explicit ZTKD_IntC(int v) : value(v) {}
    void WriteValue(std::string& out) const override;
    void PutValue(ZTKLineText& out) const override;
    int value;
};

// REAL: "%16.6lf" without blanks, so always six decimals (12.5 gives 12.500000).
class ZTKD_RealC : public ZTKInstanceC {
public:
    explicit ZTKD_RealC(double v) : value(v) {}
    void WriteValue(std::string& out) const override;
    void PutValue(ZTKLineText& out) const override;
    double value;
};

// A plane-angle value (also direction ratios computed from angles and symbol scales): the
// 15-significant-digit form of ZTKFormatReal.
class ZTKD_AngleC : public ZTKD_RealC {
public:
    explicit ZTKD_AngleC(double v) : ZTKD_RealC(v) {}
    void WriteValue(std::string& out) const override;
    void PutValue(ZTKLineText& out) const override;
};

// A STRING value: the text quoted and encoded. The omitted form, which only the library itself
// makes, writes a bare $; a caller's text "$" is an ordinary string and writes '$'.
class ZTKD_StrC : public ZTKInstanceC {
public:
    struct OmittedTag {};
    explicit ZTKD_StrC(std::string_view text) : text_(text) {}
    explicit ZTKD_StrC(OmittedTag) : omitted_(true) {}
    // A shared omitted value for lists that leave an optional attribute out. It is never
    // destroyed before the end of the process and may stand in any number of lists.
    static ZTKD_StrC* Omitted();

    void WriteValue(std::string& out) const override;
    void PutValue(ZTKLineText& out) const override;

private:
    std::string text_;
    bool omitted_ = false;
};

// An enumeration value: ".%s.".
class ZTKD_EnumC : public ZTKInstanceC {
public:
    explicit ZTKD_EnumC(std::string_view w) : word(w) {}
    void WriteValue(std::string& out) const override;
    void PutValue(ZTKLineText& out) const override;
    std::string word;
};

// A BOOLEAN or LOGICAL value. Made from a flag it has the text "TRUE" or "FALSE"; made from a
// text it keeps the text and its flag is set when the text is "TRUE". The texts "UNKNOWN",
// "UNSPECIFIED" and "NULL" write .U., .UNSPECIFIED. and .NULL.; any other writes .T. or .F. by
// the flag.
class ZTKD_BoolC : public ZTKInstanceC {
public:
    explicit ZTKD_BoolC(int flag);
    explicit ZTKD_BoolC(const char* text);
    void WriteValue(std::string& out) const override;
    void PutValue(ZTKLineText& out) const override;
    int flag;
    std::string text;
};

// A typed value: the type name with the value in parentheses, PARAMETER_VALUE(1.57079632679490).
// The value is not owned; writing the typed value's instances writes the value's.
class ZTKD_TypeC : public ZTKInstanceC {
public:
    explicit ZTKD_TypeC(std::string_view typeName, ZTKInstanceC* value = nullptr)
        : typeName_(typeName), value_(value) {}
    int WriteInstance(ZTKPart21FileC* file) override;
    void WriteValue(std::string& out) const override;
    void PutValue(ZTKLineText& out) const override;

private:
    std::string typeName_;
    ZTKInstanceC* value_;
};

// An aggregate: "(" the values separated by "," ")". Its instances are written from the last
// element to the first.
class ZTKD_AggrC : public ZTKInstanceC {
public:
    ZTKD_AggrC() = default;
    ZTKD_AggrC(std::initializer_list<ZTKInstanceC*> values) {
        for (ZTKInstanceC* v : values) values_.push_back(v);
    }
    void Add(ZTKInstanceC* value) { values_.push_back(value); }
    ZTKValueList& GetList() { return values_; }
    const ZTKValueList& GetList() const { return values_; }
    int WriteInstance(ZTKPart21FileC* file) override;
    void WriteValue(std::string& out) const override;
    void PutValue(ZTKLineText& out) const override;

protected:
    ZTKValueList values_;
};

// The aggregate of point lists and curve-font pattern lists: written as ZTKD_AggrC, but its
// instances are written from the first element to the last.
class ZTKD_ListAggrC : public ZTKD_AggrC {
public:
    using ZTKD_AggrC::ZTKD_AggrC;
    int WriteInstance(ZTKPart21FileC* file) override;
};

// An entity instance (the base of every ZTKE_ class), or, made from an id alone, a bare
// reference to an instance written elsewhere: "#%d" and never a line of its own.
class ZTKD_InstC : public ZTKInstanceC {
public:
    explicit ZTKD_InstC(int instanceId) : id_(instanceId) {}

    // The plain form: the referenced instances first (the last value first), then
    // "#id=ENTITY(values);" and a line end; once.
    int WriteInstance(ZTKPart21FileC* file) override;
    void WriteValue(std::string& out) const override;
    void PutValue(ZTKLineText& out) const override;

    int GetInstanceId() const { return id_; }
    // Gives an entity instance made by an arena its ids, from the counter of the file written.
    void TakeIds(ZTKInstanceIdCounterC& ids);
    const char* GetEntityName() const { return entity_; }
    bool IsPending() const { return pending_; }

protected:
    // An entity instance: pending, named by a text that lives as long as the program. It takes
    // `idCount` ids, the last of them its own, when the arena that made it calls TakeIds; until
    // then id_ holds minus that count.
    explicit ZTKD_InstC(const char* entityName, int idCount = 1);

    void AddValue(ZTKInstanceC* value) { values_.push_back(value); }
    ZTKInstanceC* Value(std::size_t i) const { return i < values_.size() ? values_[i] : nullptr; }

    // Shared pieces of the writers, for an instance still pending. Start: the id test and, when
    // asked, the referenced instances written first; 0 to go on, or the failure.
    int StartWrite(ZTKPart21FileC* file, bool writeReferenced);
    // Appends "#id=(" and a line end, then a layout: each '\n'-ended line copied, with "%0" to
    // "%9" replaced by that value's parameter form.
    void AppendComplexStart(ZTKLineText& out) const;
    void AppendLayout(ZTKLineText& out, const char* layout) const;
    // Writes "#id=ENTITY(values);" into the file's line.
    int WritePlainLine(ZTKPart21FileC* file);

    int pending_ = 0;
    int id_;
    const char* entity_ = "";
    ZTKValueList values_;
};

}  // namespace ztk
