# Helpers shared by every folder's CMakeLists.

# Code built with the sanitizers runs several times slower: the tests' hang
# guards widen by this factor there.
if(KLV_SANITIZE)
  set(KLV_TEST_TIMEOUT_FACTOR 4)
else()
  set(KLV_TEST_TIMEOUT_FACTOR 1)
endif()

# klv_library(<target> <folder> [DEPS <libs...>])
# One static library per source folder; sources are every .cpp below the
# folder, so adding a file needs no CMake edit.
function(klv_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  if(NOT srcs)
    # A folder whose first sources are still to come.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
endfunction()

# Every program links the engine's global allocation operators; they sit in
# an object library so the linker cannot drop them.
function(klv_program target)
  target_link_libraries(${target} PRIVATE zq_memory)
endfunction()

# klv_test(<name> <label> [PIC] [DEPS <libs...>] [PCH <headers...>]): one test
# program per source folder, from every .cpp in tests/<name>. PCH names
# headers (below tests/) that most of the program's files include: the
# program then gets a precompiled header of its own holding them.
function(klv_test name label)
  cmake_parse_arguments(ARG "PIC" "" "DEPS;PCH" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  # Test sources cost several times what product sources cost to compile:
  # they build without optimisation (the code under test keeps its flags)
  # and share one precompiled test framework header.
  target_compile_options(test_${name} PRIVATE -O0)
  # A precompiled header is only taken by a compile with the same code
  # model: tests over Qt build position-independent (PIC).
  set(pch klv_test_pch)
  if(ARG_PIC)
    set(pch klv_test_pch_pic)
  endif()
  if(ARG_PCH)
    # Named as includes below tests/ (not by absolute path), so that the
    # generated header, and with it every compile of the program, is the
    # same in every checkout and the compiler cache serves them all.
    list(TRANSFORM ARG_PCH REPLACE "^(.+)$" "\"\\1\"")
    target_precompile_headers(test_${name} PRIVATE <gtest/gtest.h> ${ARG_PCH})
    klv_pch_guard(test_${name})
  else()
    if(NOT TARGET ${pch})
      klv_test_pch(${pch})
    endif()
    target_precompile_headers(test_${name} REUSE_FROM ${pch})
  endif()
  klv_program(test_${name})
  # The default data set is made once per build by the data builder; tests
  # read it from there rather than generating it again in each process.
  if(TARGET klv_default_data)
    add_dependencies(test_${name} klv_default_data)
    # Given relative to the test program, so that the compile line is the
    # same in every checkout and the compiler cache serves them all.
    file(RELATIVE_PATH img_rel ${CMAKE_CURRENT_BINARY_DIR} ${KLV_BIN_DIR}/img)
    target_compile_definitions(test_${name} PRIVATE KLV_DEFAULT_IMG_REL="${img_rel}")
  endif()
  # Their waits on a game that runs beside them widen by the same factor
  # (a normal build's compile lines stay as they were).
  if(NOT KLV_TEST_TIMEOUT_FACTOR EQUAL 1)
    target_compile_definitions(test_${name} PRIVATE KLV_TEST_WAIT_FACTOR=${KLV_TEST_TIMEOUT_FACTOR})
  endif()
  math(EXPR timeout "120 * ${KLV_TEST_TIMEOUT_FACTOR}")
  gtest_discover_tests(test_${name}
    PROPERTIES LABELS ${label} TIMEOUT ${timeout}
    DISCOVERY_TIMEOUT 60)
endfunction()

# klv_test_pch(): the target whose precompiled test framework header every
# test program reuses; made by the first klv_test.
function(klv_test_pch pch)
  file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/${pch}.cpp "")
  add_library(${pch} STATIC ${CMAKE_CURRENT_BINARY_DIR}/${pch}.cpp)
  target_link_libraries(${pch} PRIVATE GTest::gtest)
  target_compile_options(${pch} PRIVATE -O0)
  if(pch STREQUAL "klv_test_pch_pic")
    target_compile_options(${pch} PRIVATE -fPIC)
  endif()
  target_precompile_headers(${pch} PRIVATE <gtest/gtest.h>)
  klv_pch_guard(${pch})
endfunction()

# klv_pch_guard(<target>): the precompiled header of <target> is written
# whole or not at all, and one that is not what its compile wrote (cut off
# by a compile killed half-way) is found before every build and made again,
# instead of failing every compile that includes it (cmake/klvPch.sh).
function(klv_pch_guard target)
  set(script ${CMAKE_SOURCE_DIR}/cmake/klvPch.sh)
  get_target_property(launcher ${target} CXX_COMPILER_LAUNCHER)
  if(NOT launcher)
    set(launcher "")
  endif()
  set_property(TARGET ${target} PROPERTY CXX_COMPILER_LAUNCHER ${script} ${launcher})
  get_target_property(bin ${target} BINARY_DIR)
  set(dir ${bin}/CMakeFiles/${target}.dir)
  set(gch ${dir}/cmake_pch.hxx.gch)
  # The check runs in every build (its output is never made); the header's
  # compile depends on the stamp, which only a failed check moves.
  add_custom_command(OUTPUT ${gch}.check BYPRODUCTS ${gch}.checked
                     COMMAND ${script} --check ${gch} ${gch}.checked
                     COMMENT "Checking the precompiled header of ${target}" VERBATIM)
  set_source_files_properties(${gch}.check PROPERTIES SYMBOLIC TRUE)
  set_source_files_properties(${dir}/cmake_pch.hxx.cxx PROPERTIES OBJECT_DEPENDS ${gch}.checked)
  add_custom_target(${target}_pch_check DEPENDS ${gch}.check)
  add_dependencies(${target} ${target}_pch_check)
endfunction()
