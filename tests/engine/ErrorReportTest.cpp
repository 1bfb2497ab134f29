#include "ErrorReport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kHeading = "エラーが生じました。バグレポートをして下さい。\n";

TEST(ErrorReportTest, NamesEveryFieldUnderTheHeading) {
  const XListFile x("CompareListFile", "Index out of range", -1);
  const std::string fields =
      "Class Name : ListFile\nFunction Name : CompareListFile\nIndex : -1\nMessage : Index out of range";
  EXPECT_EQ(ComposeErrorReport(x, kHeading), kHeading + fields);
  EXPECT_EQ(ComposeErrorReport(x, ""), fields);
}

// The window shows at most 511 bytes. A cut through a character drops the
// whole character; a cut after one keeps it.
TEST(ErrorReportTest, LimitNeverSplitsACharacter) {
  const size_t head = ComposeErrorReport(XListFile("Sort", "", 3), kHeading).size();
  for (const std::string character : {"é", "表", "😀"}) {
    SCOPED_TRACE(character);
    const size_t width = character.size();
    // The first of two such characters starts at byte 510.
    const XListFile x("Sort", std::string(510 - head, 'x') + character + character, 3);
    const std::string whole = ComposeErrorReport(x, kHeading);
    ASSERT_EQ(whole.size(), 510 + 2 * width);
    EXPECT_EQ(ComposeErrorReport(x, kHeading, 509), whole.substr(0, 509));
    for (size_t limit = 510; limit < 510 + width; ++limit)
      EXPECT_EQ(ComposeErrorReport(x, kHeading, limit), whole.substr(0, 510)) << limit;
    EXPECT_EQ(ComposeErrorReport(x, kHeading, 510 + width), whole.substr(0, 510 + width));
    EXPECT_EQ(ComposeErrorReport(x, kHeading, whole.size() - 1), whole.substr(0, 510 + width));
    EXPECT_EQ(ComposeErrorReport(x, kHeading, whole.size()), whole);
  }
}

}  // namespace
