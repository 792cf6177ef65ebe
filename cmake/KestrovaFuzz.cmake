# Declares one libFuzzer target over a reader of outside input:
#
#   kestrova_fuzz_target(<Name> SOURCES <files>... [LIBS <libraries>...] [INCLUDES <dirs>...])
#
# <Name>Fuzz is built from the sources (relative to the calling folder) when KESTROVA_FUZZ is on. Its seed corpus
# is the folder Fuzz/Corpus/<Name> beside the calling CMakeLists.txt; the test Fuzz_<Name>.ReplaysItsCorpus runs
# every input of it once. scripts/fuzz.sh fuzzes each target for a set time.
function(kestrova_fuzz_target NAME)
  if(NOT KESTROVA_FUZZ)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/Fuzz/Corpus/${NAME})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "${NAME}Fuzz: no seed corpus at ${corpus}")
  endif()
  add_executable(${NAME}Fuzz ${ARG_SOURCES})
  target_include_directories(${NAME}Fuzz PRIVATE ${ARG_INCLUDES})
  target_link_libraries(${NAME}Fuzz PRIVATE ${ARG_LIBS})
  target_compile_options(${NAME}Fuzz PRIVATE -fsanitize=fuzzer)
  target_link_options(${NAME}Fuzz PRIVATE -fsanitize=fuzzer)
  add_dependencies(KestrovaFuzzTargets ${NAME}Fuzz)
  # -runs=0 runs the corpus once and fuzzes nothing; a crash, leak or sanitizer report fails the test.
  add_test(NAME Fuzz_${NAME}.ReplaysItsCorpus COMMAND ${NAME}Fuzz -runs=0 ${corpus})
  set_property(GLOBAL APPEND PROPERTY KESTROVA_FUZZ_TARGETS "${NAME}Fuzz:${corpus}")
endfunction()

if(KESTROVA_FUZZ)
  add_custom_target(KestrovaFuzzTargets)
endif()
