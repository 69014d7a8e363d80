#include "bids/bids_options.h"

#include <limits>
#include <map>

#include "bids/labels.h"
#include "text/encoding.h"
#include "util/shown_path.h"

namespace ordwell::bids {

namespace {

bool IsUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const size_t n = Utf8SequenceLength(p, end);
    if (n == 0) return false;
    p += n;
  }
  return true;
}

}  // namespace

void CheckTextIsUtf8(const BidsOptions& options) {
  auto check = [](const std::string& what, const std::string& text) {
    if (!IsUtf8(text)) throw UsageError(what + " " + QuotedPath(text) + " is not valid UTF-8, which the dataset's files need");
  };
  check("the dataset folder ROOT", options.root);
  if (options.origin) check("--user ORIGIN", *options.origin);
  if (options.others) check("--user OTHERS", *options.others);
}

std::vector<Entities> PlanRecordings(const BidsOptions& options) {
  std::vector<Entities> plans;
  std::map<std::string, std::string> fileOfStem;
  for (size_t i = 0; i < options.files.size(); ++i) {
    const std::string& file = options.files[i];
    Entities e;
    e.task = options.task;
    e.ses = options.ses.value_or("");
    e.acq = options.acq.value_or("");
    if (options.sub) {
      e.sub = *options.sub;
      if (options.files.size() > 1) {
        const long long run = options.run.value_or(1) + static_cast<long long>(i);
        if (run > std::numeric_limits<int>::max()) throw UsageError("--run " + std::to_string(*options.run) + ": the runs of " + std::to_string(options.files.size()) + " FILEs do not fit");
        e.run = static_cast<int>(run);
      } else {
        e.run = options.run;
      }
    } else {
      std::optional<std::string> label = LabelFromFileName(file);
      if (!label) throw UsageError(file + ": the file name has no letter or digit to make a subject label; give --sub");
      e.sub = *label;
      e.run = options.run;
    }
    auto [it, added] = fileOfStem.emplace(RecordingStem(e), file);
    if (!added)
      throw UsageError(file + " and " + it->second + " would both be sub-" + e.sub +
                       "'s recording; give each its own --sub, or --sub with runs");
    plans.push_back(e);
  }
  return plans;
}

}  // namespace ordwell::bids
