#include "platform/drop_behind.h"

namespace ordwell {
namespace {

// The Windows cache manager writes behind and trims on its own.
class NoDropBehind : public DropBehind {
 public:
  void Passed(uint64_t) override {}
};

}  // namespace

std::unique_ptr<DropBehind> StartDropBehind(int, uint64_t) { return std::make_unique<NoDropBehind>(); }

}  // namespace ordwell
