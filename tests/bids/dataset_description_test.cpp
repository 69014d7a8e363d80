// The user's part of the dataset's description: checked before anything is made, and
// merged over what Ordwell fills in itself.
#include "bids/dataset_description.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bids/sidecars.h"
#include "support/fake_file_system.h"

namespace ordwell::bids {
namespace {

using nlohmann::json;
using ordwell::testing::FakeFileSystem;

TEST(DatasetDescription, RefusedWithAMessageNamingTheFile) {
  struct Case {
    const char* content;  // nullptr: no such file
    const char* says;
  } cases[] = {
      {nullptr, "--description \"/d/desc.json\": "},
      {"{\"Name\": \"x\",}", "--description \"/d/desc.json\" is not valid JSON: "},
      {"", "--description \"/d/desc.json\" is not valid JSON: "},
      {"[\"A. Author\"]", "--description \"/d/desc.json\" must hold one JSON object"},
      {"{\"Authors\": \"A. Author\"}", "--description \"/d/desc.json\": \"Authors\" must be a list of texts"},
      {"{\"Funding\": [\"x\", 3]}", "--description \"/d/desc.json\": \"Funding\" must be a list of texts"},
      {"{\"Name\": 7}", "--description \"/d/desc.json\": \"Name\" must be a text"},
  };
  for (const Case& c : cases) {
    FakeFileSystem fs;
    if (c.content) fs.files["/d/desc.json"] = c.content;
    try {
      ReadDatasetDescription(fs, "/d/desc.json");
      ADD_FAILURE() << "accepted: " << (c.content ? c.content : "(no file)");
    } catch (const UsageError& e) {
      EXPECT_EQ(std::string(e.what()).rfind(c.says, 0), 0u) << e.what();
    }
  }
}

TEST(DatasetDescription, UsersKeysReplaceOursAndTheRestStays) {
  FakeFileSystem fs;
  fs.files["/d/desc.json"] =
      "{\"Name\": \"Pilot\", \"Authors\": [\"A. Author\"], \"License\": \"CC0\", \"Funding\": [\"Grant 12\"],"
      " \"Keywords\": [\"fNIRS\"]}";
  const json j = json::parse(DatasetDescriptionJson("ds", "1.2.3", ReadDatasetDescription(fs, "/d/desc.json")));
  EXPECT_EQ(j["Name"], "Pilot");
  EXPECT_EQ(j["Authors"], json::array({"A. Author"}));
  EXPECT_EQ(j["License"], "CC0");
  EXPECT_EQ(j["Funding"], json::array({"Grant 12"}));
  EXPECT_EQ(j["Keywords"], json::array({"fNIRS"}));
  EXPECT_EQ(j["BIDSVersion"], "1.9.0");
  EXPECT_EQ(j["GeneratedBy"][0]["Version"], "1.2.3");
  // Without one, the dataset's name is its folder's and the README says where to fill in the rest.
  EXPECT_EQ(json::parse(DatasetDescriptionJson("ds", "1.2.3"))["Name"], "ds");
  EXPECT_NE(ReadmeText("1.2.3").find("\"Authors\""), std::string::npos);
  EXPECT_NE(ReadmeText("1.2.3").find("--description FILE.json"), std::string::npos);
}

}  // namespace
}  // namespace ordwell::bids
