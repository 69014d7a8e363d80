// Labels and where each FILE of `ordwell bids` goes.
#include <gtest/gtest.h>

#include "bids/bids_options.h"
#include "bids/labels.h"

namespace ordwell::bids {
namespace {

TEST(BidsLabels, SubjectLabelKeepsOnlyLettersAndDigitsOfTheFileName) {
  struct Case {
    const char* path;
    const char* label;  // nullptr: refused
  } cases[] = {
      {"P 07-a.datx", "P07a"},
      {"/data/study one/sub_01.dat", "sub01"},
      {"subject03.dat", "subject03"},
      {"x.y.datx", "xy"},                 // only the last extension goes
      {"Müller 2.datx", "Mller2"},        // BIDS allows ASCII letters only
      {"-- _.datx", nullptr},
      {"/data/ü.dat", nullptr},
  };
  for (const Case& c : cases) {
    std::optional<std::string> label = LabelFromFileName(c.path);
    if (c.label) {
      ASSERT_TRUE(label) << c.path;
      EXPECT_EQ(*label, c.label) << c.path;
      EXPECT_TRUE(IsLabel(*label));
    } else {
      EXPECT_FALSE(label) << c.path << " gave " << label.value_or("");
    }
  }
  for (const char* bad : {"", "a-b", "a_b", "a b", "a.b", "é", "ses-1"}) EXPECT_FALSE(IsLabel(bad)) << bad;
}

BidsOptions Options(std::vector<std::string> files) {
  BidsOptions o;
  o.root = "ds";
  o.task = "rest";
  o.files = std::move(files);
  return o;
}

std::vector<std::string> Stems(const BidsOptions& o) {
  std::vector<std::string> stems;
  for (const Entities& e : PlanRecordings(o)) stems.push_back(RecordingStem(e));
  return stems;
}

TEST(BidsRecordingPlan, RunsNumberTheFilesOfOneSubjectInTheOrderGiven) {
  BidsOptions o = Options({"b.datx", "a.datx", "c.dat"});
  o.sub = "07";
  EXPECT_EQ(Stems(o), (std::vector<std::string>{"sub-07_task-rest_run-1", "sub-07_task-rest_run-2",
                                                "sub-07_task-rest_run-3"}));
  o.run = 5;
  o.ses = "2";
  o.acq = "3x4";
  EXPECT_EQ(Stems(o), (std::vector<std::string>{"sub-07_ses-2_task-rest_acq-3x4_run-5",
                                                "sub-07_ses-2_task-rest_acq-3x4_run-6",
                                                "sub-07_ses-2_task-rest_acq-3x4_run-7"}));
  o.run = 2147483647;
  EXPECT_THROW(PlanRecordings(o), UsageError);
}

TEST(BidsRecordingPlan, ASingleFileHasARunOnlyWhenGivenOne) {
  BidsOptions o = Options({"a.datx"});
  o.sub = "07";
  EXPECT_EQ(Stems(o), (std::vector<std::string>{"sub-07_task-rest"}));
  o.run = 3;
  EXPECT_EQ(Stems(o), (std::vector<std::string>{"sub-07_task-rest_run-3"}));
}

TEST(BidsRecordingPlan, WithoutSubEachFileNamesItsSubject) {
  BidsOptions o = Options({"/x/P 07-a.datx", "P08.dat"});
  EXPECT_EQ(Stems(o), (std::vector<std::string>{"sub-P07a_task-rest", "sub-P08_task-rest"}));
  o.run = 2;
  EXPECT_EQ(Stems(o), (std::vector<std::string>{"sub-P07a_task-rest_run-2", "sub-P08_task-rest_run-2"}));
}

TEST(BidsRecordingPlan, RefusesFilesThatGiveNoLabelOrTheSameRecording) {
  try {
    PlanRecordings(Options({"a.datx", "/x/-_-.datx"}));
    ADD_FAILURE() << "no error";
  } catch (const UsageError& e) {
    EXPECT_STREQ(e.what(), "/x/-_-.datx: the file name has no letter or digit to make a subject label; give --sub");
  }
  try {
    PlanRecordings(Options({"P-07.datx", "a.datx", "/y/P07.dat"}));
    ADD_FAILURE() << "no error";
  } catch (const UsageError& e) {
    EXPECT_NE(std::string(e.what()).find("/y/P07.dat and P-07.datx would both be sub-P07's recording"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace ordwell::bids
