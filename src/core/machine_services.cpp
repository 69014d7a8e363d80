#include "core/machine_services.h"

#include "platform/executable_path.h"
#include "platform/locale.h"

namespace ordwell {

ConversionServices MachineServices() {
  return ConversionServices{RealFileSystem(),    SystemProcessLauncher(), SystemTickSource(), Charset(LocaleCharsetName()),
                            LocaleDecimalSeparator(), ExecutableFolder(),     &RealFolderLocks()};
}

}  // namespace ordwell
