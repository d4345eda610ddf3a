// The User suite's progress and locale positions, built beside the services they serve
// (suites/Services.cpp) and set into the User suite's table (suites/UISuites.cpp).
#pragma once

#include "SuiteTable.h"
#include "host/HostUISuites.h"

namespace qxhost::services {

detail::SuiteBuilder<HostUserSuite>& setUserServices(detail::SuiteBuilder<HostUserSuite>& user);

}  // namespace qxhost::services
