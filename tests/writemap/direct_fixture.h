// A write manager and its table manager over an output file of their own, without the exports:
// for the lists of the writing state and for single mappings.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "base/errors.h"
#include "base/open_info.h"
#include "instances/instance.h"
#include "p21/output_file.h"
#include "support/test_support.h"
#include "tables/table_manager.h"
#include "writemap/write_fixture.h"
#include "writemap/write_manager.h"

namespace writetest {

class DirectWrite : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared, because Written() reads the file while it is still open.
        ASSERT_EQ(file_.Open(path_, false), ztk::ZTKFileError::None);
        info_.readWrite = 1;
        info_.tolerance1 = 0.01;
        info_.tolerance2 = 0.01;
        tables_ = std::make_unique<ztk::ZTKTableManagerC>(&file_, &info_, nullptr, nullptr);
        ZTKT_PREDEF_COLOUR colour{};
        std::snprintf(colour.name, sizeof colour.name, "black");
        ASSERT_EQ(tables_->WriteTable(2, &colour), 1);
        ZTKT_PREDEF_LINETYPE type{};
        std::snprintf(type.name, sizeof type.name, "continuous");
        ASSERT_EQ(tables_->WriteTable(4, &type), 1);
        ZTKT_LINE_WIDTH width{0.35};
        ASSERT_EQ(tables_->WriteTable(6, &width), 4);
        ZTKT_LAYER layer{};
        std::snprintf(layer.name, sizeof layer.name, "BASE");
        layer.flag = 1;
        ASSERT_EQ(tables_->WriteTable(1, &layer), 1);
        manager_ = std::make_unique<ztk::ZTKWriteManagerC>(&file_, tables_.get(), &info_);
        while (ztk::ZTKPopErrorRecord()) {
        }
    }

    // What the file holds so far, with '\n' line ends.
    std::string Written() {
        file_.Flush();
        std::string text;
        for (char c : ztktest::ReadFile(path_)) {
            if (c != '\r') text += c;
        }
        return text;
    }
    bool WrittenHolds(const std::string& part) { return Written().find(part) != std::string::npos; }

    // The codes of the pending records, newest first, taken out.
    std::vector<int> Codes() {
        std::vector<int> codes;
        while (auto record = ztk::ZTKPopErrorRecord()) codes.push_back(record->code);
        return codes;
    }

    const char* path_ = "direct.p21";
    ztk::ZTKPart21FileC file_;
    ztk::ZTKOpenInfo info_;
    std::unique_ptr<ztk::ZTKTableManagerC> tables_;
    std::unique_ptr<ztk::ZTKWriteManagerC> manager_;
};

}  // namespace writetest
