#include "mottlex/helpers/FileCopy.h"

#include <filesystem>
#include <system_error>

#include "plugin_base/QXFile.h"

namespace mottlex {

bool copyFileOver(HostFilePath source, HostFilePath destination) {
  const std::filesystem::path from = hostPathToFsPath(source);
  const std::filesystem::path to = hostPathToFsPath(destination);
  std::error_code ec;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                    ec) &&
         !ec;
}

}  // namespace mottlex
