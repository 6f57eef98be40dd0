# quenlith_public_library(TARGET EXPORT_NAME HEADER...): makes TARGET part of
# the installed core: its HEADERs (below include/, so that code includes them
# as <quenlith/…> in the tree and installed alike) go to include/quenlith, the
# library and the headers into the devel component, and the target into the
# exported quenlith:: package as quenlith::EXPORT_NAME.
function(quenlith_public_library target export_name)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${PROJECT_SOURCE_DIR}/include
    FILES ${ARGN})
  target_compile_features(${target} PUBLIC cxx_std_20)
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${export_name})
  install(TARGETS ${target} EXPORT QuenlithTargets
    ARCHIVE COMPONENT devel
    FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT devel
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()
