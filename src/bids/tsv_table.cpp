#include "bids/tsv_table.h"

#include <algorithm>

#include "text/encoding.h"
#include "util/errors.h"

namespace ordwell::bids {
namespace {

std::vector<std::string> Fields(std::string_view line) {
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    size_t tab = line.find('\t', start);
    fields.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

size_t ColumnOf(TsvTable& table, const std::string& name) {
  auto it = std::find(table.header.begin(), table.header.end(), name);
  if (it != table.header.end()) return static_cast<size_t>(it - table.header.begin());
  table.header.push_back(name);
  for (auto& row : table.rows) row.resize(table.header.size(), "n/a");
  return table.header.size() - 1;
}

}  // namespace

TsvTable ParseTsv(const std::string& text, const std::string& path) {
  TsvTable table;
  long lineNumber = 0;
  table.byteOrderMark = text.rfind(kUtf8Bom, 0) == 0;
  for (size_t start = table.byteOrderMark ? kUtf8Bom.size() : 0; start < text.size();) {
    size_t end = text.find('\n', start);
    std::string_view line(text.data() + start, (end == std::string::npos ? text.size() : end) - start);
    start = end == std::string::npos ? text.size() : end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    std::vector<std::string> fields = Fields(line);
    if (table.header.empty()) {
      table.header = std::move(fields);
      continue;
    }
    if (fields.size() > table.header.size())
      throw ToolError(Located(path, lineNumber, "the row has " + std::to_string(fields.size()) +
                                                        " fields, the header " + std::to_string(table.header.size())));
    fields.resize(table.header.size(), "n/a");
    table.rows.push_back(std::move(fields));
  }
  return table;
}

std::string RenderTsv(const TsvTable& table) {
  std::string text(table.byteOrderMark ? kUtf8Bom : "");
  auto line = [&](const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) text += (i ? "\t" : "") + fields[i];
    text += "\n";
  };
  line(table.header);
  for (const auto& row : table.rows) line(row);
  return text;
}

bool SetRow(TsvTable& table, const std::vector<std::pair<std::string, std::string>>& values, ExistingRow existing) {
  const TsvTable before = table;
  std::vector<size_t> columns;
  for (const auto& [name, value] : values) columns.push_back(ColumnOf(table, name));
  const size_t key = columns.at(0);
  auto row = std::find_if(table.rows.begin(), table.rows.end(),
                          [&](const std::vector<std::string>& r) { return r[key] == values[0].second; });
  if (row != table.rows.end() && existing == ExistingRow::kKeep) return table.header != before.header;
  if (row == table.rows.end()) {
    table.rows.emplace_back(table.header.size(), "n/a");
    row = table.rows.end() - 1;
  }
  for (size_t i = 0; i < values.size(); ++i) (*row)[columns[i]] = values[i].second;
  return table.header != before.header || table.rows != before.rows;
}

}  // namespace ordwell::bids
