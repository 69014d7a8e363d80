#include "bids/bids_options.h"

#include <charconv>
#include <limits>
#include <map>

#include "bids/labels.h"
#include "platform/encoding.h"
#include "util/shown_path.h"

namespace ordwell::bids {
namespace {

std::optional<int> RunNumber(const std::string& text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || text[0] == '-' || value < 0)
    return std::nullopt;
  return value;
}

// Fills one --sub/--ses/--acq/--task value; an error text when it cannot.
std::string TakeLabel(const std::string& option, const std::string& value, std::optional<std::string>& slot) {
  if (slot) return option + " given twice";
  if (!IsLabel(value))
    return option + " \"" + value + "\" is not a BIDS label: only letters and digits (a-z, A-Z, 0-9) are allowed";
  slot = value;
  return {};
}

}  // namespace

const char* BidsUsageText() {
  return "usage: ordwell bids ROOT --task LABEL [--sub LABEL] [--ses LABEL] [--acq LABEL] [--run N]\n"
         "                   [--user ORIGIN OTHERS] [--] FILE...\n"
         "\n"
         "Converts each Tavik data file as `ordwell convert` does and puts its SNIRF file\n"
         "with its sidecar files into the BIDS dataset ROOT (created when missing).\n"
         "\n"
         "  --task LABEL          the task (required)\n"
         "  --sub LABEL           the subject; without it each FILE's name gives one\n"
         "                        (its letters and digits: \"P 07-a.datx\" -> P07a)\n"
         "  --ses LABEL           the session\n"
         "  --acq LABEL           the acquisition (e.g. a probe layout)\n"
         "  --run N               the run; with --sub and several FILEs they are runs\n"
         "                        1, 2, ... (or N, N+1, ...) in the order given\n"
         "  --user ORIGIN OTHERS  3D positions from the subject's own files\n"
         "\n"
         "Labels are letters and digits only. Running the same command again replaces\n"
         "those recordings' files. Exit status: 0 every file converted, 1 some file not\n"
         "converted, 2 usage error.\n";
}

ParsedBidsCommand ParseBidsCommandLine(const std::vector<std::string>& args) {
  ParsedBidsCommand cmd;
  BidsOptions& o = cmd.options;
  auto usage = [&](std::string error) {
    cmd.kind = BidsCommandKind::kUsageError;
    cmd.error = std::move(error);
    return cmd;
  };
  std::optional<std::string> root, task;
  bool filesOnly = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    std::string error;
    if (filesOnly || a.empty() || a[0] != '-' || a == "-") {
      if (!root) root = a;
      else o.files.push_back(a);
    } else if (a == "--") {
      filesOnly = true;
    } else if (a == "--help" || a == "-h") {
      cmd.kind = BidsCommandKind::kHelp;
      return cmd;
    } else if (a == "--user") {
      if (i + 2 >= args.size()) return usage("--user needs ORIGIN and OTHERS");
      if (o.origin) return usage("--user given twice");
      o.origin = args[++i];
      o.others = args[++i];
    } else if (a == "--task" || a == "--sub" || a == "--ses" || a == "--acq") {
      if (!hasValue) return usage(a + " needs a label");
      std::optional<std::string>& slot = a == "--task" ? task : a == "--sub" ? o.sub : a == "--ses" ? o.ses : o.acq;
      error = TakeLabel(a, args[++i], slot);
    } else if (a == "--run") {
      if (!hasValue) return usage("--run needs a number");
      if (o.run) return usage("--run given twice");
      o.run = RunNumber(args[++i]);
      if (!o.run) error = "--run \"" + args[i] + "\" is not a run number: a non-negative integer";
    } else {
      error = "unknown option \"" + a + "\"";
    }
    if (!error.empty()) return usage(error);
  }
  if (!root) return usage("bids needs the dataset folder ROOT");
  if (root->empty()) return usage("the dataset folder ROOT is empty");
  if (!task) return usage("bids needs --task LABEL");
  if (o.files.empty()) return usage("bids needs at least one FILE");
  o.root = *root;
  o.task = *task;
  return cmd;
}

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
