// Owner of the drawing's tables: layers, colours, line types, widths and text fonts.
//
// On writing every element gets its table code and its instances are written at once, except
// layers, which are written at close with the member lists gathered from every styled item.
#pragma once

#include <array>
#include <memory>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/open_table.h"
#include "instances/arena.h"
#include "p21/instance_table.h"
#include "tables/layer_visibility.h"
#include "tables/table_elements.h"
#include "ztk_ap202_types.h"

namespace ztk {

class ZTKInstanceIDC;
class ZTKPart21FileC;
class ZTKPart21WriterC;
struct ZTKOpenInfo;
struct ZTKTableDesc;

// One entry of the code map of a read file: the element an instance id stands for.
struct ZTKTableCodeElem {
    int instanceId;
    int code;
    int tableType;
};

// The two references of one PRESENTATION_SIZE.
struct ZTKPresentationSizeC {
    int representationId;
    int sizeId;
};

// One DRAUGHTING_TITLE: its items and its contents.
struct ZTKDranghtingTitleC {
    std::vector<int> itemIds;
    std::string name;
};

// The attribute block of one titled drawing revision, gathered from its title and assignments.
struct tagATTRIBUTEINFO {
    int id = 0;                      // the titled DRAUGHTING_DRAWING_REVISION
    int attributeInstanceId = -1;    // the contract assignment that names it
    ZTKF_ATTRIBUTE attribute{};
};

// One APPROVAL_DATE_TIME.
struct tagAPPDATETIMEINFO {
    int calendarDateId;
    int approvalId;
};

// The name of the placeholder layer at index 0, which collects the items placed with layer 0.
inline constexpr const char* kZTKDummyLayerName = "$$ZTK_dummy_layer_for_subfigure";

class ZTKTableManagerC : public ZTKLayerVisibility {
public:
    // Read variant.
    ZTKTableManagerC(ZTKOpenInfo* openInfo, ZTKInstanceIDC* instances);
    // Write variant.
    ZTKTableManagerC(ZTKPart21FileC* file, ZTKOpenInfo* openInfo, ZTKPart21WriterC* writer, ZTKInstanceIDC* instances);
    ~ZTKTableManagerC() override;
    ZTKTableManagerC(const ZTKTableManagerC&) = delete;
    ZTKTableManagerC& operator=(const ZTKTableManagerC&) = delete;

    // Write side: the instance space of the file written, whose counter gives every instance
    // built for the file its ids (from 20) and which every write mapping builds in.
    ZTKInstanceSpaceC& InstanceSpace() { return space_; }

    // Write side: registers one table element (a ZTKT_ structure of the type, already checked)
    // and writes its instances: its code, or a negative code (recorded when a limit or a name
    // refuses it; -1 for another type). A refused element leaves the tables unchanged.
    int WriteTable(int type, void* data);
    // At close: the layers that have members and a sheet id, each as its assignment and usage;
    // the hidden ones are remembered for WriteLayerInvisibility. A layer whose write failed is
    // left out (the failure is recorded).
    void WriteLayers();
    // At close: one INVISIBILITY over the hidden layers' assignments; false when no layer is hidden.
    bool WriteLayerInvisibility();

    // Enters a styled item in a layer's member list: 0, or status::kNotFound for a code below 0 or
    // above the last layer. Layer 0 is the placeholder.
    int AddLayerItem(int layerCode, unsigned instanceId);
    // Gives every layer, the placeholder included, the sheet's representation id.
    void SetLayerSheetID(int sheetRepresentationId);
    // The instance id of an element (for a layer its display flag, an existence test only);
    // -1 when the element does not exist.
    int GetElementID(int type, int code) const;
    // The ascent and descent ratios of a font: true, or false with the outputs unchanged when no
    // font has the code.
    bool GetTextFontRatios(int fontCode, double* ascent, double* descent) const;
    // Keeps a copy of the first attribute block (a later one changes nothing): 0, or
    // status::kRefused for null.
    int SetAttribute(const ZTKF_ATTRIBUTE* attribute);
    // The kept attribute block, or null.
    const ZTKF_ATTRIBUTE* GetAttribute() const { return attribute_.get(); }

    // Uniqueness tests for the checks: true when new, false when taken; names compared byte for
    // byte (as far as a 257-byte field holds them).
    bool IsNewLayerName(const char* name) const;
    bool IsNewPreColourName(const char* name) const;
    bool IsNewPreTypeName(const char* name) const;
    bool IsNewTextFontName(const char* name) const;
    bool IsNewUserTypeName(const char* name) const;
    // False when the width matches a fixed width that is already registered.
    bool IsNewWidth(double width) const;

    // ---- Read side ----

    // Load callback for the table instances (kind 12): keeps the id, in file order. 1.
    int AddTableInstance(int instanceId) {
        tableInstanceIds_.push_back(static_cast<unsigned>(instanceId));
        return 1;
    }
    // Load callback for INVISIBILITY: keeps the ids of its list: 1, or 0 (nothing kept) when the
    // list does not parse.
    int ReadInvisibility(const ZTKInstanceRecord& record);
    // The ids of a reference list "((#a,#b))": 1, or 0 when the text is no such list.
    static int ParseIdList(const std::string& text, std::vector<unsigned>& ids);
    // Rebuilds the tables from the table instances, in file order; an instance that cannot be
    // mapped or registered is left out with its error recorded. Always 1.
    int BuildTables();
    // Registers one mapped element from its caller structure: 1 stored (the map manager is taken
    // over), 0 ignored, or a negative code (recorded) when refused.
    int RegisterElement(int instanceId, int type, const void* structure,
                        std::unique_ptr<ZTKTableMapManagerC>& mapManager);
    // Hands out the next element of a table into the caller's ZTKT_ structure of the type: its
    // code, or a negative code: the table's end code as a notice when the table is empty and as
    // an error past its end, kBadTableType for a bad type.
    int ReadTable(int type, void* data, int* end);
    // The code of the element (for a styled item, its layer) an instance id stands for, with its
    // table type; -1 with the type unchanged when it stands for none. An instance dropped as a
    // duplicate stands for the element it repeats.
    int GetCodeOfInstance(int instanceId, int* type);
    // 1 when an INVISIBILITY instance of the file lists the id, else 0.
    int IsInvisible(int instanceId) const override { return invisibleSet_.count(static_cast<unsigned>(instanceId)) ? 1 : 0; }

    // Load callback for PRESENTATION_SIZE: keeps its two references: 1, or 0 (nothing kept) when
    // it has other parameters.
    int ReadPresentationSize(const ZTKInstanceRecord& record);
    // Load callback for DRAUGHTING_TITLE and the title assignments and approval date-times: notes
    // the record, whose references are followed by GatherTitleData. 1.
    int NoteTitleRecord(const ZTKInstanceRecord& record);
    // Once every instance is in the instance table: the drawing titles, then the approval
    // date-times, then the contract, approval and organization assignments, each group in file
    // order. What a record refers to may stand anywhere in the file, so any order of the
    // instances gives the same attribute blocks. A second call gathers afresh.
    void GatherTitleData();
    // The size id of the first presentation size of the representation, else -1.
    int FindPresentationSize(int representationId) const;
    // 1 with the contents of the first title that lists the item, else 0 (name unchanged).
    int FindDrawingTitle(int itemId, std::string* name) const;
    // The drawing revision of the sheet being read.
    void SetTitleID(int itemId) { titleId_ = itemId; }
    // The first attribute record of the titled item, or null.
    const tagATTRIBUTEINFO* FindAttributeInfo(int itemId) const;
    // The attribute block of the sheet being read (all zero when it has none).
    void GetAttributeData(ZTKF_ATTRIBUTE* out) const;
    // The contract assignment that carries the sheet's attribute block, else -1.
    int GetAttributeID() const;

    const std::vector<unsigned>& GetTableInstanceIds() const { return tableInstanceIds_; }
    // The records that the load handed to the table manager (kinds 14 to 17), in file order,
    // without their parameter texts, which stay in the instance table.
    const std::vector<ZTKInstanceRecord>& GetLoadRecords() const { return loadRecords_; }

    // Counts, for callers and tests.
    int GetLayerCount() const { return static_cast<int>(layers_.size()); }
    int GetUserColourCount() const { return static_cast<int>(userColours_.size()); }
    int GetUserLineTypeCount() const { return static_cast<int>(userLineTypes_.size()); }
    int GetTextFontCount() const { return static_cast<int>(fonts_.size()); }
    // The layer entry of a code, or null.
    const ZTKLayerC* GetLayer(int code) const;

private:
    double WidthTolerance() const;
    std::unique_ptr<ZTKTableMapManagerC> NewMapManager();
    // Maps the element of a caller structure (types 3..7) and writes it: the instance id, or a
    // negative code; the map manager is handed to the element only when this succeeds.
    int RegisterStructure(int type, const void* data, std::unique_ptr<ZTKTableMapManagerC>* mapManager);
    // True (recorded) when a list table of the description holds its limit already.
    static bool IsFull(const ZTKTableDesc& desc, std::size_t count);

    // A predefined element: looked up by name in its built-in table, mapped by `map` and stored
    // in the slot of its code.
    template <class E, class Map>
    int WriteBuiltIn(int type, const char* field, std::array<E, kZTKBuiltInCodeCount>& slots, Map map);
    // A listed element: the next code of its table, filled by `fill`, mapped from the caller's
    // structure and appended.
    template <class E, class Fill>
    int WriteListed(int type, const void* data, std::vector<E>& list, Fill fill);

    // A width that matches the fixed width `fixed`: the element takes that code and its built-in
    // width, 0; or the duplicate code (recorded) when that fixed width is registered already.
    int ClaimFixedWidth(int fixed, double w, ZTKWidthC* width) const;

    int WriteLayer(const ZTKT_LAYER& data);
    int WritePreColour(const ZTKT_PREDEF_COLOUR& data);
    int WriteUserColour(const ZTKT_USER_COLOUR& data);
    int WritePreLineType(const ZTKT_PREDEF_LINETYPE& data);
    int WriteUserLineType(const ZTKT_USER_LINETYPE& data);
    int WriteLineWidth(const ZTKT_LINE_WIDTH& data);
    int WriteTextFont(const ZTKT_TEXT_FONT& data);

    ZTKPart21FileC* file_ = nullptr;
    ZTKOpenInfo* openInfo_ = nullptr;
    ZTKPart21WriterC* writer_ = nullptr;
    ZTKInstanceIDC* instances_ = nullptr;
    bool writing_ = false;
    // Write side: the ids and the memory of the instances built for the file. Declared before the
    // elements, whose mappings hold arenas of it.
    ZTKInstanceSpaceC space_;

    std::vector<ZTKLayerC> layers_;                     // index = code; 0 the placeholder
    std::array<ZTKPreDefFontC, kZTKBuiltInCodeCount> preLineTypes_{};  // slot = code - 1
    std::vector<ZTKUserDefFontC> userLineTypes_;        // code = kZTKFirstUserCode + index
    std::array<ZTKPreDefColorC, kZTKBuiltInCodeCount> preColours_{};  // slot = code - 1
    std::vector<ZTKUserDefColorC> userColours_;         // code = kZTKFirstUserCode + index
    std::array<ZTKWidthC, kZTKBuiltInCodeCount> widths_{};  // slot = code - 1
    std::vector<ZTKTextFontC> fonts_;                   // code = index + 1
    std::vector<unsigned> invisibleIds_;                // assignments of hidden layers

    int firstLayer_ = 1;
    std::array<int, 10> fixedWidthRegistered_{};        // by fixed code 1..9
    int furtherWidthCounter_ = 11;
    std::unique_ptr<ZTKF_ATTRIBUTE> attribute_;
    std::vector<unsigned> tableInstanceIds_;            // read: kind-12 ids in file order
    std::vector<ZTKInstanceRecord> loadRecords_;        // read: kinds 14 to 17, without texts

    // Read side.
    void NoteLoadRecord(const ZTKInstanceRecord& record);
    int RegisterLayer(int instanceId, const ZTKT_LAYER& data, std::unique_ptr<ZTKTableMapManagerC>& mapManager);
    template <class E>
    int RegisterBuiltIn(int type, const char* field, std::array<E, kZTKBuiltInCodeCount>& slots, int instanceId,
                        std::unique_ptr<ZTKTableMapManagerC>& mapManager);
    int RegisterWidth(int instanceId, const ZTKT_LINE_WIDTH& data, std::unique_ptr<ZTKTableMapManagerC>& mapManager);
    // The number of entries read_table hands out of a table, and the code and structure of one.
    int EntryCount(int type) const;
    bool Entry(int type, int index, int* code, const void** structure) const;
    void BuildCodeMap();
    // Text field of an attribute record, cut to 256 bytes with kTextCut recorded.
    void TakeTitleText(char* field, const std::string& text, const std::string& entityName, int id);
    // The steps of GatherTitleData, each given a noted record (its id and entity name) and its
    // parameter text from the instance table: 1 kept, 0 when a chain of references breaks.
    int ReadDraughtingTitle(const ZTKInstanceRecord& record, std::string_view text);
    int ReadTitleInstance(const ZTKInstanceRecord& record, std::string_view text);
    int ReadTitle(const ZTKInstanceRecord& record, std::string_view text);
    int ReadContractAssignment(const ZTKInstanceRecord& record, std::string_view text);
    int ReadApprovalDateTime(const ZTKInstanceRecord& record, std::string_view text);
    int ReadApprovalAssignment(const ZTKInstanceRecord& record, std::string_view text);
    int ReadOrganizationAssignment(const ZTKInstanceRecord& record, std::string_view text);
    tagATTRIBUTEINFO* FindAttributeRecord(int itemId);

    // The code map, each id once with what was entered last for it, in two parts: the table
    // elements (a few, asked for by every feature: a hash table by id), which stand over the
    // members of the layers (one for nearly every feature, asked for in the order of the
    // features: an array sorted by id, looked for first where the last one was found).
    ZTKOpenTable<int, ZTKTableCodeElem> elementCodes_;
    std::vector<ZTKTableCodeElem> memberCodes_;
    std::size_t memberFinger_ = 0;
    bool codeMapBuilt_ = false;
    const ZTKTableCodeElem* FindMemberCode(int instanceId);
    std::unordered_set<unsigned> invisibleSet_;         // read: the invisible ids, for lookups
    std::unordered_map<std::string, int> readFontNames_;  // read: name -> code of the font registered under it
    // read: the table instances dropped as duplicates of an element registered before them, each
    // with that element's code and table type: a style that names one reads as naming its first
    // equal. The code map takes them in with the elements.
    std::vector<ZTKTableCodeElem> duplicateCodes_;
    // Records that the instance was dropped as a duplicate of the element of that code.
    void NoteDuplicate(int instanceId, int tableType, int code);
    int cursorType_ = 0;
    int cursorIndex_ = 0;

    std::vector<ZTKPresentationSizeC> presentationSizes_;
    std::unordered_map<int, std::size_t> presentationIndex_;   // representation id -> first
    std::vector<ZTKDranghtingTitleC> titles_;
    std::unordered_map<int, std::size_t> titleItemIndex_;      // item id -> first title
    std::vector<tagATTRIBUTEINFO> attributeInfos_;
    std::unordered_map<int, std::size_t> attributeIndex_;      // item id -> first record
    std::vector<tagAPPDATETIMEINFO> approvalDates_;
    std::unordered_map<int, std::size_t> approvalIndex_;       // approval id -> first
    int titleId_ = -1;
};

}  // namespace ztk
