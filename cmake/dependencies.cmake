# Third-party libraries, all from Debian's packages. Imported targets keep their include
# directories as system includes, so our warnings-as-errors never apply to them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(ZLIB REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(fmt REQUIRED)

pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(TURBOJPEG REQUIRED IMPORTED_TARGET libturbojpeg)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(OPENSSL REQUIRED IMPORTED_TARGET openssl)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)

pkg_check_modules(MICROHTTPD REQUIRED IMPORTED_TARGET libmicrohttpd)
# The client's answers and screens are trees of small JSON nodes, built and freed on the main
# thread between waits; jemalloc builds and frees them in about half of glibc's time. The
# sanitizers bring their own allocator, so their builds go without.
if(NOT tvl_san)
  pkg_check_modules(JEMALLOC REQUIRED IMPORTED_TARGET jemalloc)
endif()
find_package(leveldb REQUIRED)
find_package(date REQUIRED)
find_package(ICU REQUIRED COMPONENTS uc i18n)

set(TVL_BASE_LIBS nlohmann_json::nlohmann_json fmt::fmt PkgConfig::PLIST PkgConfig::PCRE2
    PkgConfig::OPENSSL PkgConfig::SECRET date::date-tz ICU::uc ICU::i18n Threads::Threads
    SQLite::SQLite3)
