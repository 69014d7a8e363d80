#include "hdf5/hdf5_handles.h"

#include <cstdlib>
#include <cstring>

namespace brenlow {

std::string Hdf5SystemReason() {
  int found = 0;
  auto look = [](unsigned, const H5E_error2_t* e, void* data) -> herr_t {
    const char* at = e->desc ? std::strstr(e->desc, "errno = ") : nullptr;
    if (at != nullptr) *static_cast<int*>(data) = std::atoi(at + 8);
    return 0;
  };
  H5Ewalk2(H5E_DEFAULT, H5E_WALK_UPWARD, look, &found);
  return found > 0 ? std::strerror(found) : std::string();
}

}  // namespace brenlow
