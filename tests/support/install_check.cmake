# Installs the build into a folder of its own and checks that every program
# is there and runs: cmake -DBUILD=<build folder> -DPROGRAMS=<names> -P install_check.cmake
set(prefix ${BUILD}/install-check)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix} RESULT_VARIABLE failed
                OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(program ${PROGRAMS})
  if(NOT EXISTS ${prefix}/bin/${program})
    message(FATAL_ERROR "${program} is not installed in ${prefix}/bin")
  endif()
  # With no arguments each program explains its usage and fails the check.
  execute_process(COMMAND ${prefix}/bin/${program} RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE said)
  if(code EQUAL 0 OR NOT said MATCHES "usage|tablecheck")
    message(FATAL_ERROR "${program} as installed does not run: ${code} ${said}")
  endif()
endforeach()
message(STATUS "installed and ran: ${PROGRAMS}")
