# tablecheck_add_checker(NAME [SOURCES] source... [LIBRARIES library...] [VERSION version])
#
# Builds a checker from its sources as every judge's face:
#   NAME         NAME <input> <output> <answer> [<result>]: the console and the result file
#   NAME-kattis  NAME-kattis <input> <answer> <feedback_dir> [args] < output: the problem
#                package format's output validator (DOMjudge, Kattis, problemtools, BAPCtools)
#   NAME-cms     NAME-cms <input> <correct_output> <contestant_output>: a CMS checker
#   NAME-ejudge  NAME-ejudge <input> <output> [<answer>]: an ejudge checker, a score on
#                standard output where the problem scores (EJUDGE_SCORING_CHECKER)
#   NAME-dmoj    NAME-dmoj <input> <output> <answer>: a DMOJ bridged checker of the
#                default type
#   NAME-dmoj-scored  NAME-dmoj-scored <answer> <output> <input>: a DMOJ bridged
#                checker of the peg type, which scores a partially correct answer
# The sources are compiled once, with TABLECHECK_CHECKER_NAME set to "NAME"
# (and TABLECHECK_CHECKER_VERSION to VERSION, which --version shows beside
# the library's), and linked with each face in turn; LIBRARIES are linked
# into all of them.
#
# It links tablecheck::tablecheck and tablecheck::face_<face>: the installed
# package's targets, or where tablecheck is a subproject (add_subdirectory,
# FetchContent) the same names in its build.
#
# The programs are linked statically (where the toolchain can: not on
# macOS), so that they run on a judgehost whose libraries are older than the
# build's, or in a chroot that holds none of them, as DOMjudge builds and runs
# a checker. TABLECHECK_CHECKER_STATIC OFF links them as the toolchain does.
option(TABLECHECK_CHECKER_STATIC
       "Link the checkers of tablecheck_add_checker() statically, so that they run on any judgehost" ON)

# The sources of NAME compiled once into NAME-SUFFIX and linked with each of
# FACES in turn (tablecheck::face_PREFIXFACE), as NAME for the console and
# NAME-FACE for the others, an underscore of FACE a hyphen there.
function(_tablecheck_add_programs name suffix faces prefix)
  cmake_parse_arguments(PARSE_ARGV 4 arg "" "VERSION" "SOURCES;LIBRARIES")
  set(sources ${arg_SOURCES} ${arg_UNPARSED_ARGUMENTS})
  if(NOT sources)
    message(FATAL_ERROR "${name} names no source")
  endif()
  add_library(${name}-${suffix} OBJECT ${sources})
  target_compile_definitions(${name}-${suffix} PRIVATE "TABLECHECK_CHECKER_NAME=\"${name}\""
                             "TABLECHECK_CHECKER_VERSION=\"${arg_VERSION}\"")
  # A message's format that is no literal and has no arguments
  # (FinishWrong(word.c_str())) would let the contestant's output format
  # itself: "%n" writes through the stack, "%x" shows it.
  target_compile_options(${name}-${suffix} PRIVATE
    $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wformat -Werror=format-security>)
  # A checker reads hundreds of megabytes where a judge asks it to: without a
  # build type (a single-configuration build, none given) it is optimised all
  # the same, as a Release build is; a build type given is the project's own.
  if(NOT CMAKE_CONFIGURATION_TYPES AND NOT CMAKE_BUILD_TYPE)
    target_compile_options(${name}-${suffix} PRIVATE
      $<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-O2> $<$<CXX_COMPILER_ID:MSVC>:/O2>)
    target_compile_definitions(${name}-${suffix} PRIVATE NDEBUG)
  endif()
  target_link_libraries(${name}-${suffix} PUBLIC tablecheck::tablecheck ${arg_LIBRARIES})
  foreach(face ${faces})
    if(face STREQUAL "console")
      set(program ${name})
    else()
      string(REPLACE "_" "-" program_face ${face})
      set(program ${name}-${program_face})
    endif()
    add_executable(${program})
    # The face first: it is what the checker's main calls, and it calls the library.
    target_link_libraries(${program} PRIVATE ${name}-${suffix} ${arg_LIBRARIES}
                          tablecheck::face_${prefix}${face} tablecheck::tablecheck)
    if(TABLECHECK_CHECKER_STATIC AND NOT APPLE)
      target_link_options(${program} PRIVATE -static)
    endif()
  endforeach()
endfunction()

function(tablecheck_add_checker name)
  _tablecheck_add_programs(${name} check "console;kattis;cms;ejudge;dmoj;dmoj_scored" "" ${ARGN})
endfunction()

# tablecheck_add_validator(NAME [SOURCES] source... [LIBRARIES library...] [VERSION version])
#
# Builds a validator of a test's input (tablecheck/validate.h) from its
# sources as every judge's face, as tablecheck_add_checker() builds a checker:
#   NAME         NAME <input> [args]: the console, exit 0 valid, 1 invalid
#   NAME-kattis  NAME-kattis [args] < input: the problem package format's
#                input validator, exit 42 valid, 43 invalid
# linked statically as the checkers are (TABLECHECK_CHECKER_STATIC).
function(tablecheck_add_validator name)
  _tablecheck_add_programs(${name} validate "console;kattis" "validator_" ${ARGN})
endfunction()

# tablecheck_add_answer_validator(NAME [SOURCES] source... [LIBRARIES library...] [VERSION version])
#
# Builds an answer validator (the strict readers of tablecheck/validate.h on
# AnswerStream) as NAME-answer <input> [args] < answer: the problem package
# format's answer validator, exit 42 valid, 43 invalid (a fault of the
# answer's, or the check's rejection), 1 where it cannot judge.
function(tablecheck_add_answer_validator name)
  _tablecheck_add_programs(${name} validate_answer "answer" "" ${ARGN})
endfunction()

# tablecheck_add_interactor(NAME [SOURCES] source... [LIBRARIES library...] [VERSION version])
#
# Builds an interactor (tablecheck/interact.h) from its sources as every
# judge's face, as tablecheck_add_checker() builds a checker:
#   NAME         NAME [--time-limit=S] <input> <answer> <solution> [args]: the
#                console, which starts the solution and talks with it
#   NAME-kattis  NAME-kattis <input> <answer> <feedback_dir> [args]: the problem
#                package format's interactive output validator, the program's
#                output on standard input and its input on standard output
#   NAME-cms     NAME-cms <from_program> <to_program> < input: a manager of
#                CMS's Communication task type
#   NAME-ejudge  NAME-ejudge <input> <output> [<answer>] [<pid>]: an ejudge
#                interactor, which leaves an accept in <output> for
#   NAME-ejudge-checker  NAME-ejudge-checker <input> <output> [<answer>]: the
#                problem's ejudge checker, which reports it
# linked statically as the checkers are (TABLECHECK_CHECKER_STATIC).
function(tablecheck_add_interactor name)
  _tablecheck_add_programs(${name} interact "console;kattis;cms;ejudge;ejudge_checker" "interactor_"
                           ${ARGN})
endfunction()

# tablecheck_add_generator(NAME [SOURCES] source... [LIBRARIES library...] [VERSION version])
#
# Builds a generator of tests (tablecheck/generate.h) from its sources as one
# program, NAME [args]: the test on standard output, exit 0; a failure of the
# generator exit 1 with its reason on standard error. Linked statically as
# the checkers are (TABLECHECK_CHECKER_STATIC).
function(tablecheck_add_generator name)
  _tablecheck_add_programs(${name} generate "console" "generator_" ${ARGN})
endfunction()
