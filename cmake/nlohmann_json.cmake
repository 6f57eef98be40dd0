# The JSON library that reads cheque form templates: nlohmann/json, headers
# only (Debian: nlohmann-json3-dev). Looked up outside any cross-compiling
# sysroot and copied alone, as fast_float is (charconv.cmake), so that the
# WebAssembly build finds it and no other host header comes along.
find_path(QUENLITH_NLOHMANN_JSON_DIR nlohmann/json.hpp NO_CMAKE_FIND_ROOT_PATH
  PATHS /usr/include /usr/local/include)
if(NOT QUENLITH_NLOHMANN_JSON_DIR)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev")
endif()
file(COPY ${QUENLITH_NLOHMANN_JSON_DIR}/nlohmann DESTINATION ${PROJECT_BINARY_DIR}/third_party)
add_library(quenlith_json INTERFACE)
target_include_directories(quenlith_json SYSTEM INTERFACE
  $<BUILD_INTERFACE:${PROJECT_BINARY_DIR}/third_party>)
