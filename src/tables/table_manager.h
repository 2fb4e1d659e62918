// Owner of the drawing's tables: layers, colours, line types, widths and text fonts.
//
// On writing every element gets its table code and its instances are written at once, except
// layers, which are written at close with the member lists gathered from every styled item.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "p21/instance_table.h"
#include "tables/table_elements.h"
#include "ztk_ap202_types.h"

namespace ztk {

class ZTKInstanceIDC;
class ZTKPart21FileC;
class ZTKPart21WriterC;
struct ZTKOpenInfo;
struct ZTKTableDesc;

// The name of the placeholder layer at index 0, which collects the items placed with layer 0.
inline constexpr const char* kZTKDummyLayerName = "$$ZTK_dummy_layer_for_subfigure";

class ZTKTableManagerC {
public:
    // Read variant.
    ZTKTableManagerC(ZTKOpenInfo* openInfo, ZTKInstanceIDC* instances);
    // Write variant.
    ZTKTableManagerC(ZTKPart21FileC* file, ZTKOpenInfo* openInfo, ZTKPart21WriterC* writer, ZTKInstanceIDC* instances);
    virtual ~ZTKTableManagerC();
    ZTKTableManagerC(const ZTKTableManagerC&) = delete;
    ZTKTableManagerC& operator=(const ZTKTableManagerC&) = delete;

    // Write side: registers one table element (a ZTKT_ structure of the type, already checked)
    // and writes its instances: its code, or a negative code (recorded when a limit or a name
    // refuses it; -1 for another type). A refused element leaves the tables unchanged.
    int WriteTable(int type, void* data);
    // At close: the layers that have members and a sheet id, each as its assignment and usage;
    // the hidden ones are remembered for WriteLayerInvisibility. 1.
    int WriteLayers();
    // At close: one INVISIBILITY over the hidden layers' assignments: 1 written, 0 none.
    int WriteLayerInvisibility();

    // Enters a styled item in a layer's member list: 1, or 0 for a code below 0 or above the
    // last layer. Layer 0 is the placeholder.
    int AddLayerItem(int layerCode, unsigned instanceId);
    // Gives every layer, the placeholder included, the sheet's representation id: 1.
    int SetLayerSheetID(int sheetRepresentationId);
    // The instance id of an element (for a layer its display flag, an existence test only);
    // -1 when the element does not exist.
    int GetElementID(int type, int code) const;
    // The ascent and descent ratios of a font: 1, or 0 with the outputs unchanged.
    int GetTextFontRatios(int fontCode, double* ascent, double* descent) const;
    // Keeps a copy of the first attribute block: 0 for null, else 1.
    int SetAttribute(const ZTKF_ATTRIBUTE* attribute);
    // The kept attribute block, or null.
    const ZTKF_ATTRIBUTE* GetAttribute() const { return attribute_.get(); }

    // Uniqueness tests for the checks: 1 when new, 0 when taken; names compared byte for byte
    // (as far as a 257-byte field holds them).
    int IsNewLayerName(const char* name) const;
    int IsNewPreColourName(const char* name) const;
    int IsNewPreTypeName(const char* name) const;
    int IsNewTextFontName(const char* name) const;
    int IsNewUserTypeName(const char* name) const;
    // 0 when the width matches a fixed width that is already registered, else 1.
    int IsNewWidth(double width) const;

    // Read side: rebuilds the tables from the instances gathered at load; 1, or 0 on failure.
    int BuildTables();
    // Hands out the next element of a table: its code, or a negative code.
    int ReadTable(int type, void* data, int* end);

    // Load callbacks of the reader, by record kind, in file order: the ids of the table instances
    // (kind 12) and the invisibility, presentation-size, drawing-title and title-assignment
    // records (kinds 14 to 17), kept until the read side takes them up.
    int AddTableInstance(int instanceId) {
        tableInstanceIds_.push_back(static_cast<unsigned>(instanceId));
        return 1;
    }
    int ReadInvisibility(const ZTKInstanceRecord& record) { return KeepLoadRecord(record); }
    int ReadPresentationSize(const ZTKInstanceRecord& record) { return KeepLoadRecord(record); }
    int ReadDraughtingTitle(const ZTKInstanceRecord& record) { return KeepLoadRecord(record); }
    int ReadTitleInstance(const ZTKInstanceRecord& record) { return KeepLoadRecord(record); }
    const std::vector<unsigned>& GetTableInstanceIds() const { return tableInstanceIds_; }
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
    std::unique_ptr<ZTKTableMapManagerC> NewMapManager() const;
    // Maps the element of a caller structure (types 3..7) and writes it: the instance id, or a
    // negative code; the map manager is handed to the element only when this succeeds.
    int RegisterStructure(int type, const void* data, std::unique_ptr<ZTKTableMapManagerC>* mapManager);
    // True (recorded) when a list table of the description holds its limit already.
    static bool IsFull(const ZTKTableDesc& desc, std::size_t count);

    // A predefined element: looked up by name in its built-in table, mapped by `map` and stored
    // in the slot of its code.
    template <class E, class Map>
    int WriteBuiltIn(int type, const char* field, std::array<E, 16>& slots, Map map);
    // A listed element: the next code of its table, filled by `fill`, mapped from the caller's
    // structure and appended.
    template <class E, class Fill>
    int WriteListed(int type, const void* data, std::vector<E>& list, Fill fill);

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

    std::vector<ZTKLayerC> layers_;                     // index = code; 0 the placeholder
    std::array<ZTKPreDefFontC, 16> preLineTypes_{};     // slot = code - 1
    std::vector<ZTKUserDefFontC> userLineTypes_;        // code = 17 + index
    std::array<ZTKPreDefColorC, 16> preColours_{};      // slot = code - 1
    std::vector<ZTKUserDefColorC> userColours_;         // code = 17 + index
    std::array<ZTKWidthC, 16> widths_{};                // slot = code - 1
    std::vector<ZTKTextFontC> fonts_;                   // code = index + 1
    std::vector<unsigned> invisibleIds_;                // assignments of hidden layers

    int firstLayer_ = 1;
    std::array<int, 10> fixedWidthRegistered_{};        // by fixed code 1..9
    int furtherWidthCounter_ = 11;
    std::unique_ptr<ZTKF_ATTRIBUTE> attribute_;
    std::vector<unsigned> tableInstanceIds_;            // read: kind-12 ids in file order
    std::vector<ZTKInstanceRecord> loadRecords_;        // read: kinds 14 to 17 in file order
    int KeepLoadRecord(const ZTKInstanceRecord& record) {
        loadRecords_.push_back(record);
        return 1;
    }
};

}  // namespace ztk
