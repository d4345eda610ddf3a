// A host with the probe modules' log suite, and helpers to reach the probes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "HostProbe.h"
#include "qxhost/Host.h"

class ProbeHost : public ::testing::Test {
 protected:
  static void logProc(const char* line) {
    qxhost::Host::current()->logLine(std::string("probe: ") + line);
  }
  static constexpr ProbeLogSuite kLog = {&logProc};

  // The tests read the suite calls in the log: they are logged from the start.
  void SetUp() override {
    host.setCallLogging(true);
    host.addSuite(kProbeLogSuite, kProbeLogSuiteVersion, &kLog);
  }

  static std::filesystem::path probeDir() { return QX_HOST_PROBE_DIR; }

  qxhost::Module& probe(const char* file) {
    qxhost::Module* m = host.load(probeDir() / (std::string(file) + ".aip"));
    if (!m) throw std::runtime_error(std::string("cannot load ") + file);
    return *m;
  }

  ProbeQuery query(qxhost::Module& m) {
    ProbeQuery q{};
    EXPECT_EQ(host.send(m, kProbeCaller, kProbeQuery, &q.d), 0);
    return q;
  }

  // Index of the first log line containing `text`, -1 when there is none.
  long at(std::string_view text) const {
    const auto& log = host.log();
    for (size_t i = 0; i < log.size(); ++i)
      if (log[i].find(text) != std::string::npos) return static_cast<long>(i);
    return -1;
  }

  int countLines(std::string_view text) const {
    int n = 0;
    for (const auto& line : host.log())
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  template <class T>
  const T* acquire(const char* name, int32_t version) {
    const void* p = nullptr;
    EXPECT_EQ(host.basicSuite()->AcquireSuite(name, version, &p), 0) << name;
    return static_cast<const T*>(p);
  }

  std::string logText() const {
    std::string all;
    for (const auto& line : host.log()) all += line + "\n";
    return all;
  }

  qxhost::Host host;
};
