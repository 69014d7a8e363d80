#include "core/machine_services.h"

#include "platform/executable_path.h"
#include "platform/number_format.h"

namespace ordwell {

ConversionServices MachineServices() {
  return ConversionServices{RealFileSystem(),    PosixProcessLauncher(), SystemTickSource(), Charset::FromLocale(),
                            LocaleDecimalSeparator(), ExecutableFolder(),     &RealFolderLocks()};
}

}  // namespace ordwell
