// qxlayout: solves a tree of placeables written as JSON and prints the placements.
//
//   qxlayout solve IN.json
#include "layoutengine/CaseJson.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "solve") {
    std::fprintf(stderr, "usage: qxlayout solve IN.json\n");
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "qxlayout: cannot read %s\n", argv[2]);
    return 1;
  }
  try {
    nlohmann::json tree = nlohmann::json::parse(in);
    std::cout << eve::formatCaseResult(eve::solveCase(tree));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qxlayout: %s: %s\n", argv[2], e.what());
    return 1;
  }
  return 0;
}
