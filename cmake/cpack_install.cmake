# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by cpack (CPACK_INSTALL_SCRIPTS, set in cmake/packaging.cmake) to put
# the files of the package in place: the staged install that the tests and
# packagers use,
#
#   DESTDIR=<cpack's folder> cmake --install build/default/staging --prefix /usr --strip
#
# CPack's own way, a build folder named in CPACK_INSTALL_CMAKE_PROJECTS,
# first builds the generator's "preinstall" target there when the build uses
# Makefiles; the staging folder is no build folder, so that failed. This way
# is the same whichever generator built the tree, and lists the installed
# files in the staging folder, never in the build folder's
# install_manifest.txt (cmake/staging_install.cmake says why).

foreach(variable CPACK_CONE_STAGING_DIR CPACK_TEMPORARY_INSTALL_DIRECTORY CPACK_PACKAGING_INSTALL_PREFIX)
    if(NOT ${variable})
        message(FATAL_ERROR "cpack_install.cmake: ${variable} is not set")
    endif()
endforeach()

# Without dpkg-shlibdeps CPack quietly leaves the libraries out of Depends:
# apt would install a package whose program cannot start. Refuse instead.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
    find_program(dpkg_shlibdeps dpkg-shlibdeps)
    if(NOT dpkg_shlibdeps)
        message(FATAL_ERROR "dpkg-shlibdeps not found: the package's Depends would name no library. "
                            "Install the Debian package dpkg-dev (bash tools/deps.sh does).")
    endif()
endif()

if(NOT EXISTS "${CPACK_CONE_STAGING_DIR}/cmake_install.cmake")
    message(FATAL_ERROR "${CPACK_CONE_STAGING_DIR}/cmake_install.cmake does not exist: build the project before "
                        "running cpack (cmake --build)")
endif()

set(strip)
if(CPACK_STRIP_FILES)
    set(strip --strip)
endif()
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${CPACK_TEMPORARY_INSTALL_DIRECTORY}
            ${CMAKE_COMMAND} --install ${CPACK_CONE_STAGING_DIR} --prefix ${CPACK_PACKAGING_INSTALL_PREFIX} ${strip}
    OUTPUT_QUIET
    COMMAND_ERROR_IS_FATAL ANY)
