# Debian's hardening flags (what dpkg-buildflags gives on Debian 12), so the package's program
# has a protected stack, checked libc calls, read-only relocations bound at start and a
# position-independent executable. On by default: every build can become the package.
option(TELLURA_HARDENING "Build with Debian's hardening flags" ON)
if(TELLURA_HARDENING)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # Fortification needs the optimiser; a Debug build would only warn about it.
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
