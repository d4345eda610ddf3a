// An application-data folder of one test alone: APPDATA names a fresh folder (which exists,
// as the user's does, so a module's settings and favourites saves succeed) for the
// object's life, and the value before comes back after.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "TempFolder.h"

namespace qxtest {

class OwnAppData {
 public:
  OwnAppData() : folder_("appdata") {
    if (const char* before = std::getenv("APPDATA")) before_ = before;
    setenv("APPDATA", folder_.path().c_str(), 1);
  }
  ~OwnAppData() {
    if (before_) setenv("APPDATA", before_->c_str(), 1);
    else unsetenv("APPDATA");
  }
  OwnAppData(const OwnAppData&) = delete;
  OwnAppData& operator=(const OwnAppData&) = delete;

  const std::filesystem::path& path() const { return folder_.path(); }

 private:
  TempFolder folder_;
  std::optional<std::string> before_;
};

}  // namespace qxtest
