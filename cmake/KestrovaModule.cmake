# Declares one library of the host stand-in or one mod module, the way the engine's build declares a module:
#
#   kestrova_module(<Name> [FIXTURE] [SOURCE_DIR <dir>] [DEPENDS <modules>...] [LIBS <system libs>...]
#                   [TEST_LIBS <libs>...])
#
# Sources are <dir>/Public and <dir>/Private (default <dir>: the calling folder). Every header runs through the
# header tool, which writes <Header>.generated.h and <Header>.gen.cpp under the build tree. Tests/*.cpp beside
# the calling CMakeLists.txt become <Name>Tests, Benchmarks/*.cpp become <Name>Benchmarks. A FIXTURE is a library
# of reflected types for tests: it has no tests of its own and stays out of the host program's default modules.

set(KESTROVA_HEADER_TOOL ${CMAKE_SOURCE_DIR}/Host/Programs/HeaderTool/header_tool.py)
# Generated code is stale whenever any part of the tool changes.
file(GLOB KESTROVA_HEADER_TOOL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Host/Programs/HeaderTool/headertool/*.py)

function(kestrova_module NAME)
  cmake_parse_arguments(ARG "FIXTURE" "SOURCE_DIR" "DEPENDS;LIBS;TEST_LIBS" ${ARGN})
  if(NOT ARG_SOURCE_DIR)
    set(ARG_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  elseif(NOT IS_ABSOLUTE ${ARG_SOURCE_DIR})
    set(ARG_SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_SOURCE_DIR})
  endif()

  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/Public/*.h ${ARG_SOURCE_DIR}/Private/*.h)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/Private/*.cpp)
  string(TOUPPER ${NAME} upper)
  set(gen_dir ${CMAKE_BINARY_DIR}/Generated/${NAME})

  set(generated)
  set(seen_bases)
  foreach(header ${headers})
    get_filename_component(base ${header} NAME_WE)
    if(base IN_LIST seen_bases)
      message(FATAL_ERROR "${NAME}: two headers named ${base}.h; generated code needs unique header names")
    endif()
    list(APPEND seen_bases ${base})
    set(out_h ${gen_dir}/${base}.generated.h)
    set(out_cpp ${gen_dir}/${base}.gen.cpp)
    add_custom_command(
      OUTPUT ${out_h} ${out_cpp}
      COMMAND Python3::Interpreter ${KESTROVA_HEADER_TOOL}
              --module ${NAME} --api ${upper}_API --header ${header}
              --out-header ${out_h} --out-source ${out_cpp}
      DEPENDS ${header} ${KESTROVA_HEADER_TOOL} ${KESTROVA_HEADER_TOOL_SOURCES}
      COMMENT "Header tool: ${NAME}/${base}.h"
      VERBATIM)
    list(APPEND generated ${out_cpp})
  endforeach()

  add_library(${NAME} SHARED ${sources} ${headers} ${generated})
  target_include_directories(${NAME}
    PUBLIC ${ARG_SOURCE_DIR}/Public ${gen_dir}
    PRIVATE ${ARG_SOURCE_DIR}/Private)
  target_compile_definitions(${NAME}
    PUBLIC ${upper}_API=
    PRIVATE UE_MODULE_NAME="${NAME}")
  target_link_libraries(${NAME} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_LIBS})
  if(NOT ARG_FIXTURE AND CMAKE_CURRENT_SOURCE_DIR MATCHES "^${CMAKE_SOURCE_DIR}/Mods/")
    set_property(GLOBAL APPEND PROPERTY KESTROVA_MOD_MODULES ${NAME})   # the host program's default module list
  endif()

  if(KESTROVA_TESTS AND NOT ARG_FIXTURE AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/Tests)
    file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Tests/*.cpp)
    if(test_sources)
      add_executable(${NAME}Tests ${test_sources})
      target_include_directories(${NAME}Tests PRIVATE ${ARG_SOURCE_DIR}/Private ${CMAKE_CURRENT_SOURCE_DIR}/Tests)
      target_link_libraries(${NAME}Tests PRIVATE ${NAME} KestrovaTestMain ${ARG_TEST_LIBS})
      gtest_discover_tests(${NAME}Tests DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        PROPERTIES ENVIRONMENT "KESTROVA_BINARIES=${CMAKE_BINARY_DIR}/Binaries")
    endif()
  endif()

  if(KESTROVA_BENCHMARKS AND NOT ARG_FIXTURE AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/Benchmarks)
    file(GLOB_RECURSE bench_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/Benchmarks/*.cpp)
    if(bench_sources)
      add_executable(${NAME}Benchmarks ${bench_sources})
      target_include_directories(${NAME}Benchmarks PRIVATE ${ARG_SOURCE_DIR}/Private)
      target_link_libraries(${NAME}Benchmarks PRIVATE ${NAME} benchmark::benchmark_main ${ARG_TEST_LIBS})
    endif()
  endif()
endfunction()
