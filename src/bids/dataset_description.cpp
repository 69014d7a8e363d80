#include "bids/dataset_description.h"

#include <nlohmann/json.hpp>

#include "bids/bids_options.h"
#include "util/shown_path.h"

namespace ordwell::bids {
namespace {

using nlohmann::ordered_json;

enum class Kind { text, texts };
struct KnownKey {
  const char* name;
  Kind kind;
};
// The keys a user is most likely to give, with the kind the dataset's rules want.
constexpr KnownKey kKnownKeys[] = {
    {"Name", Kind::text},          {"License", Kind::text},         {"Acknowledgements", Kind::text},
    {"HowToAcknowledge", Kind::text}, {"DatasetDOI", Kind::text},   {"Authors", Kind::texts},
    {"Funding", Kind::texts},      {"EthicsApprovals", Kind::texts}, {"ReferencesAndLinks", Kind::texts},
};

bool IsTexts(const ordered_json& value) {
  if (!value.is_array()) return false;
  for (const ordered_json& item : value)
    if (!item.is_string()) return false;
  return true;
}

}  // namespace

std::string ReadDatasetDescription(FileSystem& fs, const std::string& path) {
  const std::string shown = QuotedPath(path);
  std::string text;
  try {
    text = fs.ReadFile(path);
  } catch (const std::exception& e) {
    throw UsageError("--description " + shown + ": " + e.what());
  }
  ordered_json j;
  try {
    j = ordered_json::parse(text);
  } catch (const ordered_json::parse_error& e) {
    // The parser's message says where (line and column).
    throw UsageError("--description " + shown + " is not valid JSON: " + e.what());
  }
  if (!j.is_object())
    throw UsageError("--description " + shown + " must hold one JSON object, such as {\"Name\": \"...\", \"Authors\": [\"...\"]}");
  for (const KnownKey& key : kKnownKeys) {
    if (!j.contains(key.name)) continue;
    const ordered_json& value = j[key.name];
    const bool ok = key.kind == Kind::text ? value.is_string() : IsTexts(value);
    if (!ok)
      throw UsageError("--description " + shown + ": \"" + key.name + "\" must be " +
                       (key.kind == Kind::text ? "a text" : "a list of texts"));
  }
  return j.dump();
}

}  // namespace ordwell::bids
