// Files that list their instances in another order than the library writes them: the drawing with
// every kind, its title instances moved before everything they name, or its whole data section
// shuffled, reads like the file the library wrote.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "p21/file_forms.h"
#include "schema/every_kind_drawing.h"
#include "support/test_support.h"

namespace {

// A written file cut into the text up to its data, its instances (each with its line ends; one
// may span lines) and the text from the end of the data section on.
struct DataSection {
    std::string head;
    std::vector<std::string> instances;
    std::string tail;

    explicit DataSection(const std::string& file) {
        std::size_t at = file.find('\n', file.find("DATA;")) + 1;
        const std::size_t end = file.find("ENDSEC;", at);
        head = file.substr(0, at);
        tail = file.substr(end);
        std::string current;
        while (at < end) {
            const std::size_t next = file.find('\n', at) + 1;
            current += file.substr(at, next - at);
            at = next;
            const std::size_t last = current.find_last_not_of("\r\n");
            if (last != std::string::npos && current[last] == ';') {
                instances.push_back(current);
                current.clear();
            }
        }
    }
    std::string Text() const {
        std::string out = head;
        for (const std::string& i : instances) out += i;
        return out + tail;
    }
};

// The entity name of an instance text (empty for a complex instance).
std::string EntityName(const std::string& instance) {
    const std::size_t eq = instance.find('=');
    return instance.substr(eq + 1, instance.find('(', eq) - eq - 1);
}

bool NameIn(const std::string& name, std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

// The instances that carry the attribute block: the title and the contract, approval and
// organization chains.
bool IsTitleInstance(const std::string& instance) {
    return NameIn(EntityName(instance),
                  {"DRAUGHTING_TITLE", "CONTRACT_TYPE", "CONTRACT", "DRAUGHTING_CONTRACT_ASSIGNMENT", "APPROVAL_STATUS",
                   "APPROVAL", "CALENDAR_DATE", "APPROVAL_DATE_TIME", "DRAUGHTING_APPROVAL_ASSIGNMENT",
                   "ORGANIZATION_ROLE", "ORGANIZATION", "DRAUGHTING_ORGANIZATION_ASSIGNMENT"});
}

// The instances whose order in the file gives table codes (within each table) and assembly
// numbers (within each kind of assembly).
bool TakesCodeByOrder(const std::string& instance) {
    return NameIn(EntityName(instance),
                  {"PRESENTATION_LAYER_USAGE", "COLOUR_RGB", "DRAUGHTING_PRE_DEFINED_COLOUR", "CURVE_STYLE_FONT",
                   "DRAUGHTING_PRE_DEFINED_CURVE_FONT", "LENGTH_MEASURE_WITH_UNIT", "EXTERNALLY_DEFINED_TEXT_FONT",
                   "COMPOSITE_CURVE", "SYMBOL_REPRESENTATION_MAP", "DRAWING_SHEET_REVISION_USAGE"});
}

// The instances in an order drawn from the seed.
std::vector<std::string> Shuffled(std::vector<std::string> instances, unsigned seed) {
    std::mt19937 random(seed);
    std::shuffle(instances.begin(), instances.end(), random);
    return instances;
}

// The same shuffle, and then the instances of each entity name that takes codes by file order put
// back in their written order on the places that name took: every table code and assembly number
// is then the written one, and everything else stands anywhere.
std::vector<std::string> ShuffledKeepingCodes(const std::vector<std::string>& instances, unsigned seed) {
    std::vector<std::size_t> order(instances.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::mt19937 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    std::map<std::string, std::vector<std::size_t>> places;  // by entity name
    for (std::size_t p = 0; p < order.size(); ++p) {
        if (TakesCodeByOrder(instances[order[p]])) places[EntityName(instances[order[p]])].push_back(p);
    }
    for (const auto& [name, at] : places) {
        std::vector<std::size_t> written;
        for (std::size_t p : at) written.push_back(order[p]);
        std::sort(written.begin(), written.end());
        for (std::size_t k = 0; k < at.size(); ++k) order[at[k]] = written[k];
    }
    std::vector<std::string> out;
    for (std::size_t i : order) out.push_back(instances[i]);
    return out;
}

// The output of fileforms::ReadAll with every run of records sorted: the schema check reports
// the instances in file order.
std::string RecordsSorted(const std::string& output) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < output.size();) {
        const std::size_t end = output.find('\n', at) + 1;
        lines.push_back(output.substr(at, end - at));
        at = end;
    }
    const auto isRecord = [](const std::string& line) { return line.rfind("  record ", 0) == 0; };
    for (auto run = lines.begin(); run != lines.end();) {
        run = std::find_if(run, lines.end(), isRecord);
        const auto runEnd = std::find_if_not(run, lines.end(), isRecord);
        std::sort(run, runEnd);
        run = runEnd;
    }
    std::string out;
    for (const std::string& line : lines) out += line;
    return out;
}

// The line of the output that hands out the attribute block, or "".
std::string AttributeLine(const std::string& output) {
    const std::size_t at = output.find("  feature ATTRIBUTE ");
    return at == std::string::npos ? "" : output.substr(at, output.find('\n', at) - at);
}

class ReadInstanceOrder : public ::testing::Test {
protected:
    void SetUp() override {
        everykind::WriteDrawing("drawing.p21", 2);
        ztktest::PopAll();
        original_ = ztktest::ReadFile("drawing.p21");
        expected_ = fileforms::ReadAll("drawing.p21");
        ASSERT_EQ(expected_.rfind("open 0 ", 0), 0u) << expected_;
        ASSERT_NE(AttributeLine(expected_), "");
    }
    std::string ReadWith(const std::vector<std::string>& instances) {
        DataSection copy(original_);
        copy.instances = instances;
        ztktest::WriteFile("copy.p21", copy.Text());
        return fileforms::ReadAll("copy.p21");
    }
    std::string original_;
    std::string expected_;
};

TEST_F(ReadInstanceOrder, TitleInstancesFirstInReverseOrderGiveTheSameAttributeBlock) {
    const DataSection section(original_);
    std::vector<std::string> title, rest;
    for (const std::string& i : section.instances) (IsTitleInstance(i) ? title : rest).push_back(i);
    ASSERT_EQ(title.size(), 15u);  // the title, one contract, one approval, two organizations
    // Every assignment now stands before its title and what it names, the title before its drawing
    // revision, the approval assignment before its date.
    std::vector<std::string> moved(title.rbegin(), title.rend());
    moved.insert(moved.end(), rest.begin(), rest.end());
    const std::string read = ReadWith(moved);
    EXPECT_EQ(AttributeLine(read), AttributeLine(expected_));
    EXPECT_EQ(read, expected_);
}

TEST_F(ReadInstanceOrder, ShuffledDataSectionGivesTheSameDrawing) {
    const DataSection section(original_);
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // Whatever the order, the attribute block is the same; codes and numbers may differ.
        EXPECT_EQ(AttributeLine(ReadWith(Shuffled(section.instances, seed))), AttributeLine(expected_));
        // With the codes and numbers of the written order, everything handed out is the same.
        EXPECT_EQ(RecordsSorted(ReadWith(ShuffledKeepingCodes(section.instances, seed))), RecordsSorted(expected_));
    }
}

}  // namespace
