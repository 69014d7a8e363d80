#pragma once
// SNIRF files written the way other software writes them (and broken ones), made once
// per test program by make_snirf_fixtures.py with h5py.
#include <string>

namespace ordwell::look::testing {

// The path of fixture `name` ("ordinary.snirf", ...).
std::string Fixture(const std::string& name);

}  // namespace ordwell::look::testing
