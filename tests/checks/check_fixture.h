// A rule checker over a table manager that holds a few elements, written through the table
// manager's own write interface, and helpers that compare the record a check made.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/errors.h"
#include "base/log.h"
#include "base/open_info.h"
#include "base/process_state.h"
#include "checks/rule_check.h"
#include "instances/instance.h"
#include "p21/writer.h"
#include "support/test_support.h"
#include "tables/table_manager.h"
#include "writemap/write_manager.h"
#include "ztk_ap202_types.h"

namespace checktest {

// Registered codes: layer 1, colour 2 ("red"), user colour 17, line type 1 ("continuous"),
// width 1 (0.13), font 1. Tolerance 1 is 0.01, tolerance 2 0.001.
constexpr int kLayer = 1;
constexpr int kColour = 2;
constexpr int kUserColour = 17;
constexpr int kLineType = 1;
constexpr int kWidth = 1;
constexpr int kFont = 1;
constexpr double kTol1 = 0.01;
constexpr double kTol2 = 0.001;

// Fills a caller's coordinate list.
inline void SetList(ZTKDoubleArray& list, const std::vector<double>& values) {
    list.SetSize(static_cast<int>(values.size()));
    for (std::size_t i = 0; i < values.size(); ++i) list[static_cast<int>(i)] = values[i];
}

template <class T>
T Named(const char* name) {
    T t{};
    std::snprintf(t.name, sizeof t.name, "%s", name);
    return t;
}

class CheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(ztk::ZTKOpenLog());
        openInfo_.SetForWrite("checks.stp", 1, kTol1, kTol2, 0.0, 2, 2, "", "", "");
        writer_ = std::make_unique<ztk::ZTKPart21WriterC>();
        ASSERT_EQ(0, writer_->Open("checks.stp"));
        int level = 2, mode = 2;
        writer_->SetHeader(&level, &mode, "checks.stp", "", "", "v", "");
        ASSERT_EQ(0, writer_->WriteHeader());
        tables_ = std::make_unique<ztk::ZTKTableManagerC>(writer_->GetFile(), &openInfo_, writer_.get(), nullptr);
        writeManager_ = std::make_unique<ztk::ZTKWriteManagerC>(writer_->GetFile(), tables_.get(), &openInfo_);

        auto layer = Named<ZTKT_LAYER>("L1");
        layer.flag = 1;
        ASSERT_EQ(kLayer, tables_->WriteTable(1, &layer));
        auto colour = Named<ZTKT_PREDEF_COLOUR>("red");
        ASSERT_EQ(kColour, tables_->WriteTable(2, &colour));
        ZTKT_USER_COLOUR user{10, 20, 30};
        ASSERT_EQ(kUserColour, tables_->WriteTable(3, &user));
        auto lineType = Named<ZTKT_PREDEF_LINETYPE>("continuous");
        ASSERT_EQ(kLineType, tables_->WriteTable(4, &lineType));
        ZTKT_LINE_WIDTH width{0.13};
        ASSERT_EQ(kWidth, tables_->WriteTable(6, &width));
        auto font = Named<ZTKT_TEXT_FONT>("gothic-1.0-0.2");
        ASSERT_EQ(kFont, tables_->WriteTable(7, &font));
        ztk::ZTKClearErrorList();

        checker_.SetTableManager(tables_.get());
        checker_.SetDrawing(writeManager_.get());
        checker_.SetOpenInfo(&openInfo_);
        checker_.SetFeatureIdText("-");
    }
    void TearDown() override {
        ztk::ZTKClearErrorList();
        ztk::ZTKCloseLog();
    }

    // Switches the checker to the read direction with the given feature id text.
    void Reading(const std::string& featureId) {
        openInfo_.readWrite = 0;
        checker_.SetDrawing(nullptr);
        checker_.SetFeatureIdText(featureId);
    }

    ztk::ZTKOpenInfo openInfo_;
    std::unique_ptr<ztk::ZTKPart21WriterC> writer_;
    std::unique_ptr<ztk::ZTKTableManagerC> tables_;
    std::unique_ptr<ztk::ZTKWriteManagerC> writeManager_;
    ztk::ZTKRuleCheckC checker_;
};

// The message of a code formatted with the given values.
inline std::string Message(int code, const std::vector<ztk::ZTKMsgValue>& values) {
    return ztk::ZTKFormatMessage(ztk::ZTKMessageText(code), values);
}

// The last line of the log, without its line end.
inline std::string LastLogLine() {
    std::string log = ztktest::ReadLog();
    if (log.size() >= 2 && log.compare(log.size() - 2, 2, "\r\n") == 0) log.resize(log.size() - 2);
    std::size_t start = log.rfind("\r\n");
    return start == std::string::npos ? log : log.substr(start + 2);
}

// Expects exactly one pending record: the code under the name, with the message of the values,
// and the same record as the log's last line.
inline void ExpectOnlyRecord(int code, const std::string& name, const std::vector<ztk::ZTKMsgValue>& values) {
    ASSERT_EQ(1u, ztk::ZTKProcess().errors.size()) << "records pending";
    std::vector<ztktest::Popped> popped = ztktest::PopAll();
    ASSERT_EQ(1u, popped.size());
    EXPECT_EQ(-code, popped[0].code);
    EXPECT_EQ(name, popped[0].name);
    std::string message = Message(code, values);
    EXPECT_EQ(message, popped[0].message);
    EXPECT_EQ(name + " : " + std::to_string(-code) + " : " + message, LastLogLine());
}

// Expects what a feature check left: nothing for code 0, else the one record of the code under
// the label with the feature id text, the values between and the label.
inline void ExpectFeatureOutcome(int code, const std::string& label, const std::vector<ztk::ZTKMsgValue>& between,
                                 const std::string& featureId = "-") {
    if (code == 0) {
        EXPECT_TRUE(ztk::ZTKProcess().errors.empty());
        return;
    }
    std::vector<ztk::ZTKMsgValue> values{featureId};
    values.insert(values.end(), between.begin(), between.end());
    values.push_back(label);
    ExpectOnlyRecord(code, label, values);
}

}  // namespace checktest
