# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Run at build time (cmake -P) by the staging_install target of
# cmake/packaging.cmake: writes STAGING_DIR/cmake_install.cmake, the build
# folder's own install script with one change, the list of the files it
# installed (install_manifest.txt) written into STAGING_DIR instead of the
# build folder.
#
# CMake writes that list at the end of every install from a build folder, to
# a path fixed in the build folder's script, whatever the prefix or DESTDIR;
# `cmake --install` has no option to write it elsewhere or not at all. CPack
# installs through the same script. So making the package, or staging the
# install as the tests do, would overwrite the list that the user's own
# `sudo cmake --install build/default` left, and removing the files it names
# would then remove the wrong ones (the tests install under /usr). Through
# this copy they leave it alone. The copy still includes the install scripts
# of the subfolders from the build folder, so it installs exactly what the
# build folder's script installs.

foreach(variable BUILD_DIR STAGING_DIR)
    if(NOT ${variable})
        message(FATAL_ERROR "staging_install.cmake: ${variable} is not set")
    endif()
endforeach()

file(READ "${BUILD_DIR}/cmake_install.cmake" script)
set(written_here "file(WRITE \"${BUILD_DIR}/\${CMAKE_INSTALL_MANIFEST}\"")
string(FIND "${script}" "${written_here}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${BUILD_DIR}/cmake_install.cmake does not write its install_manifest.txt as this "
                        "script knows (${written_here}): see cmake/staging_install.cmake")
endif()
string(REPLACE "${written_here}" "file(WRITE \"${STAGING_DIR}/\${CMAKE_INSTALL_MANIFEST}\"" script "${script}")

file(MAKE_DIRECTORY "${STAGING_DIR}")
file(WRITE "${STAGING_DIR}/cmake_install.cmake.new"
     "# Written by cmake/staging_install.cmake from ${BUILD_DIR}/cmake_install.cmake:\n"
     "# the same install, listing the files it installed in this folder.\n\n${script}")
file(RENAME "${STAGING_DIR}/cmake_install.cmake.new" "${STAGING_DIR}/cmake_install.cmake")
