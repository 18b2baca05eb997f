# The few kinds of target that the project has. Sources are found by folder, so a new file needs no list.

set(KXUI_BIN "${CMAKE_BINARY_DIR}/bin")          # the harness's programs and the test programs
set(KXUI_PACKAGE "${CMAKE_BINARY_DIR}/package")  # the installable driver package, flat
file(MAKE_DIRECTORY "${KXUI_PACKAGE}")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${KXUI_BIN}")

# Everything that a harness program needs at run time: the package, and the DLLs beside the program.
add_custom_target(runtime ALL)

if(KXUI_ARCH STREQUAL "x86")
  # On 32-bit Windows, GCC gives each inline function's unwind entry a section of its own without a symbol, which
  # lld drops: an exception thrown through such a function would end the host. GNU ld keeps them. It resolves static
  # libraries in their order, so they link as one group.
  foreach(rule CMAKE_CXX_LINK_EXECUTABLE CMAKE_CXX_CREATE_SHARED_MODULE CMAKE_CXX_CREATE_SHARED_LIBRARY)
    string(REPLACE "<LINK_LIBRARIES>" "-Wl,--start-group <LINK_LIBRARIES> -Wl,--end-group" ${rule} "${${rule}}")
  endforeach()
else()
  # lld links a program in a fraction of the time of GNU ld, and minds no order among static libraries.
  add_link_options(-B${PROJECT_SOURCE_DIR}/cmake/lld -fno-use-linker-plugin)
endif()
# It takes a symbol from the first library that has it, which for the standard library's templates must not be ours.
link_libraries(stdc++)

# Compiles the platform's and the standard library's headers, and any further ones, once for all who reuse `name`.
function(kxui_precompiled_headers name)
  file(CONFIGURE OUTPUT "${CMAKE_BINARY_DIR}/empty.cpp" CONTENT "")
  add_library(${name} OBJECT "${CMAKE_BINARY_DIR}/empty.cpp")
  target_precompile_headers(${name} PRIVATE
    <winsock2.h> <windows.h> <commctrl.h> <objbase.h> <shlobj.h> <winspool.h>
    <algorithm> <array> <cstdint> <cstring> <functional> <map> <memory> <optional> <set> <span> <string>
    <string_view> <unordered_map> <utility> <variant> <vector> ${ARGN})
endfunction()

# All C++ sources in and below `folder`.
function(kxui_sources result folder)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${folder}/*.cpp")
  set(${result} ${found} PARENT_SCOPE)
endfunction()

# kxui_module(name [FILE file.dll] [BESIDE_PROGRAMS] [SOURCES ...] [LIBRARIES ...])
# A DLL made of the current folder's .cpp and .def files, or of SOURCES. It goes into the package, unless it
# stands in for a system DLL, which belongs beside the programs.
function(kxui_module name)
  cmake_parse_arguments(arg BESIDE_PROGRAMS FILE "SOURCES;LIBRARIES" ${ARGN})
  if(NOT arg_SOURCES)
    file(GLOB arg_SOURCES CONFIGURE_DEPENDS *.cpp *.def)
  endif()
  add_library(${name} MODULE ${arg_SOURCES})
  if(NOT arg_FILE)
    set(arg_FILE ${name}.dll)
  endif()
  set(folder "${KXUI_PACKAGE}")
  if(arg_BESIDE_PROGRAMS)
    set(folder "${KXUI_BIN}")
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME ${arg_FILE}
    LIBRARY_OUTPUT_DIRECTORY "${folder}" LINKER_LANGUAGE CXX)
  target_precompile_headers(${name} REUSE_FROM kxui_headers)
  target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} kxui_system)
  target_link_options(${name} PRIVATE -Wl,--exclude-all-symbols -Wl,--enable-stdcall-fixup -Wl,--kill-at)
  add_dependencies(runtime ${name})
endfunction()

# kxui_package_file(file [COMMAND ... DEPENDS ...])
# Copies `file` of the current folder into the package, or has COMMAND write ${KXUI_PACKAGE}/file.
function(kxui_package_file file)
  get_filename_component(name "${file}" NAME)
  set(output "${KXUI_PACKAGE}/${name}")
  if(ARGN)
    add_custom_command(OUTPUT "${output}" ${ARGN} WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}" VERBATIM)
  else()
    add_custom_command(OUTPUT "${output}" DEPENDS "${file}"
      COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_CURRENT_SOURCE_DIR}/${file}" "${output}" VERBATIM)
  endif()
  add_custom_target(package_${name} DEPENDS "${output}")
  add_dependencies(runtime package_${name})
endfunction()

# A console program (wmain) of the harness, with Common Controls 6.
function(kxui_program name)
  add_executable(${name} ${ARGN} $<TARGET_OBJECTS:kxui_program_manifest>)
  target_link_libraries(${name} PRIVATE kxui_harness)
  target_link_options(${name} PRIVATE -municode)
  add_dependencies(${name} runtime)
endfunction()

# Adds every subfolder of the current folder that has a CMakeLists.txt.
function(kxui_add_subfolders)
  file(GLOB lists CONFIGURE_DEPENDS "*/CMakeLists.txt")
  foreach(list IN LISTS lists)
    get_filename_component(folder "${list}" DIRECTORY)
    add_subdirectory("${folder}")
  endforeach()
endfunction()
