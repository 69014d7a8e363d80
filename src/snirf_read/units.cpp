#include "snirf_read/units.h"

namespace ordwell::snirf_read {
namespace {

struct Unit {
  const char* name;
  double factor;
};

constexpr Unit kTimeUnits[] = {{"s", 1.0}, {"ms", 1e-3}, {"us", 1e-6}, {"\xC2\xB5s", 1e-6}, {"min", 60.0}};
constexpr Unit kLengthUnits[] = {{"mm", 1.0}, {"cm", 10.0}, {"m", 1000.0}, {"um", 0.001}, {"\xC2\xB5m", 0.001}};

template <size_t N>
std::optional<double> FactorOf(const Unit (&table)[N], const std::string& name) {
  for (const Unit& u : table)
    if (name == u.name) return u.factor;
  return std::nullopt;
}

}  // namespace

std::optional<double> SecondsPer(const std::string& timeUnit) { return FactorOf(kTimeUnits, timeUnit); }
std::optional<double> MillimetresPer(const std::string& lengthUnit) { return FactorOf(kLengthUnits, lengthUnit); }

std::string KnownTimeUnits() {
  std::string list;
  const size_t n = sizeof(kTimeUnits) / sizeof(kTimeUnits[0]);
  for (size_t i = 0; i < n; ++i) list += std::string(i == 0 ? "" : i + 1 == n ? " or " : ", ") + kTimeUnits[i].name;
  return list;
}

}  // namespace ordwell::snirf_read
