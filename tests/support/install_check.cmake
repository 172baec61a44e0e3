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
# The layout tool lays out the installed template with the installed programs.
if(EXISTS ${prefix}/bin/tablecheck-package)
  execute_process(COMMAND ${prefix}/bin/tablecheck-package ${prefix}/share/tablecheck/problem-package
                          ${prefix}/laid-out RESULT_VARIABLE code ERROR_VARIABLE said)
  if(code OR NOT EXISTS ${prefix}/laid-out/output_validator/tablecheck-kattis
     OR NOT EXISTS ${prefix}/laid-out/answer_validators/tablecheck/tablecheck-answer)
    message(FATAL_ERROR "tablecheck-package as installed does not lay out the template: ${code} ${said}")
  endif()
  if(EXISTS ${prefix}/share/tablecheck/problem-package/output_validator/.gitignore)
    message(FATAL_ERROR "the template is installed with the checkout's .gitignore")
  endif()
endif()
message(STATUS "installed and ran: ${PROGRAMS}")
