# The oracle harness's families and checks, shared by the oracle test and
# tools/geomcheck (whichever folder comes first defines it).
if(NOT TARGET qx_geometry_oracle)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(QX_ORACLE_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
  pkg_check_modules(QX_ORACLE_POLYCLIPPING REQUIRED IMPORTED_TARGET polyclipping)
  set(dir ${PROJECT_SOURCE_DIR}/tests/geometry_oracle)
  add_library(qx_geometry_oracle STATIC
    ${dir}/ContactFamilies.cpp
    ${dir}/Families.cpp
    ${dir}/FamilyTable.cpp
    ${dir}/Oracles.cpp
    # The flattening and winding of the geometry tests, and the benchmark's
    # blobs and glyph outlines.
    ${PROJECT_SOURCE_DIR}/tests/geometry/Reference.cpp
    ${PROJECT_SOURCE_DIR}/bench/geometry/pathops/BenchInputs.cpp)
  target_include_directories(qx_geometry_oracle PUBLIC ${dir} ${PROJECT_SOURCE_DIR}/tests/geometry
                                                       ${PROJECT_SOURCE_DIR}/bench/geometry/pathops)
  target_link_libraries(qx_geometry_oracle PUBLIC qx_geometry_ops PkgConfig::QX_ORACLE_FREETYPE
                        PkgConfig::QX_ORACLE_POLYCLIPPING)
endif()
