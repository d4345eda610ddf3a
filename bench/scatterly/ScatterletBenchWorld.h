// The headless host (this process) and a Scatterlet tool drawing from a fixed seed, as the
// tool's benchmarks set them up: the suites taken, a new document open, and once the
// benchmark has drawn its art, the tool's selection built over it.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "BenchSuiteRows.h"
#include "host/SuiteRow.h"
#include "plugin_base/HostSuitePointers.h"
#include "qxhost/Document.h"
#include "qxhost/Host.h"
#include "scatterly/engine/RandomEngine.h"
#include "scatterly/tools/Scatterlet.h"

namespace scatterlybench {

// Ends the benchmark `bench` with `why` when its world is not as it must be.
[[noreturn]] inline void fail(const char* bench, const char* why) {
  std::fprintf(stderr, "%s: %s\n", bench, why);
  std::exit(1);
}

struct ScatterletWorld {
  qxhost::Host host;
  scatterly::GaussianSource gaussian;
  scatterly::RandomDraws draws{gaussian};
  scatterly::tools::ScatterletTool tool;

  ScatterletWorld(const char* bench, const char* document) {
    gBasicSuite = host.basicSuite();
    if (acquireSuiteRows(gBasicSuite, suiteRows()) != 0) fail(bench, "suites");
    qxhost::doc::Model::current().newDocument(document, {0, 2000, 2000, 0});
  }

  // The tool's selection over the selected art, its draws from seed 5, with the host's
  // bookkeeping of calls (not the tool's work) turned off.
  void select() {
    host.setCallLogging(false);
    tool.draws = &draws;
    tool.nextSeed = [] { return 5u; };
    tool.toolSelect();
  }
};

}  // namespace scatterlybench
