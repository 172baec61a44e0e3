# Clang with LLVM's C++ library, libc++ (Debian's libc++-14-dev and
# libc++abi-14-dev), as macOS builds with it:
#   cmake -S . -B build-libcxx -DCMAKE_TOOLCHAIN_FILE=cmake/clang-libcxx.cmake
# The unit tests need a GoogleTest built against libc++ too (Debian's is
# built against libstdc++): build /usr/src/googletest with this file, install
# it, and give its prefix in CMAKE_PREFIX_PATH.
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_CXX_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-stdlib=libc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-stdlib=libc++")
