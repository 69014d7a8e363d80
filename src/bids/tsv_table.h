#pragma once
// The tab-separated tables of a dataset that gain rows over several runs of the tool
// (participants.tsv, scans.tsv): read, one row set, written again.
#include <string>
#include <utility>
#include <vector>

namespace ordwell::bids {

struct TsvTable {
  bool byteOrderMark = false;  // the UTF-8 mark a spreadsheet program puts first: kept
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// Throws ToolError "path:line: ..." for a row with more fields than the header.
TsvTable ParseTsv(const std::string& text, const std::string& path);
std::string RenderTsv(const TsvTable& table);

enum class ExistingRow { kKeep, kReplace };

// Sets the row whose first value's column holds the first value: appended when there is
// none, replaced in the given columns (others kept) or kept as it is. Columns the table
// lacks are added, with "n/a" in the other rows; the other columns of a new row are "n/a".
// Returns whether the table changed.
bool SetRow(TsvTable& table, const std::vector<std::pair<std::string, std::string>>& values, ExistingRow existing);

}  // namespace ordwell::bids
