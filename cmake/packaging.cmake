# SPDX-FileCopyrightText: 2026 Cône & Droite developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian package, made by CPack from the install rules alone:
#
#   cpack --config build/default/CPackConfig.cmake
#
# (or `cpack` in the build folder, whichever generator built it) gives
# cone-droite_1.0.0_amd64.deb. The package is not split into components:
# whatever any install() rule installs, with or without a COMPONENT, goes into
# it. Its Depends line is computed by dpkg-shlibdeps from the libraries the
# installed programs link, plus the font the windows are laid out for.
# docs/packaging.md lists what lintian still says about it, and why.

set(CONE_MAINTAINER "Cône & Droite developers <cone-droite@conedroite.fr>")
# Where Debian keeps a package's documents: the copyright, the changelog and
# the example sheets (examples/).
set(CONE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/cone-droite)

# A manual page, compressed at build time as Debian ships them (gzip -n: no
# name nor time stamp inside, so that the same page gives the same package)
# and installed in its section: `cone_install_man_page(dist/man/foo.1)`, or
# with `LANG fr` for a translation, which goes under man/fr.
function(cone_install_man_page page)
    cmake_parse_arguments(ARG "" "LANG" "" ${ARGN})
    get_filename_component(source ${page} ABSOLUTE)
    get_filename_component(name ${page} NAME)
    # "foo.1" or, for a translation, "foo.fr.1": the page is called foo.1.
    string(REGEX MATCH "\\.([0-9])$" unused ${name})
    set(section ${CMAKE_MATCH_1})
    string(REGEX REPLACE "(\\.${ARG_LANG})?\\.[0-9]$" "" stem ${name})
    set(subdir man)
    if(ARG_LANG)
        set(subdir man/${ARG_LANG})
    endif()
    set(compressed ${CMAKE_CURRENT_BINARY_DIR}/${subdir}/man${section}/${stem}.${section}.gz)
    add_custom_command(OUTPUT ${compressed}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/${subdir}/man${section}
        COMMAND gzip -n -9 -c ${source} > ${compressed}
        DEPENDS ${source}
        VERBATIM)
    string(MAKE_C_IDENTIFIER "man_${subdir}_${stem}_${section}" target)
    add_custom_target(${target} ALL DEPENDS ${compressed})
    install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_DATADIR}/${subdir}/man${section})
endfunction()

# The install that the package and the install tests stage from: the build
# folder's own, except that it lists the files it installed in
# build/default/staging instead of build/default/install_manifest.txt, which
# is then written only by the user's own install (cmake/staging_install.cmake
# says why). `DESTDIR=stage cmake --install build/default/staging --prefix /usr`
# stages it by hand.
set(CONE_STAGING_DIR ${CMAKE_BINARY_DIR}/staging)
add_custom_command(OUTPUT ${CONE_STAGING_DIR}/cmake_install.cmake
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DSTAGING_DIR=${CONE_STAGING_DIR}
            -P ${PROJECT_SOURCE_DIR}/cmake/staging_install.cmake
    DEPENDS ${CMAKE_BINARY_DIR}/cmake_install.cmake ${PROJECT_SOURCE_DIR}/cmake/staging_install.cmake
    VERBATIM)
add_custom_target(staging_install ALL DEPENDS ${CONE_STAGING_DIR}/cmake_install.cmake)
# CPack installs through it with cmake --install (cmake/cpack_install.cmake),
# not as a build folder of its own: that would need the build's generator.
set(CPACK_INSTALL_CMAKE_PROJECTS "")
set(CPACK_INSTALL_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/cpack_install.cmake)
set(CPACK_CONE_STAGING_DIR ${CONE_STAGING_DIR})

set(CPACK_PACKAGE_NAME cone-droite)
set(CPACK_PACKAGE_VENDOR "Cône & Droite developers")
set(CPACK_PACKAGE_CONTACT "${CONE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "equation of a right circular cone and its intersection with a line")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The programs are built with debug information; the package carries them
# without it.
set(CPACK_STRIP_FILES ON)
# Installed under /usr, as the distribution's own programs are.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts the windows are drawn with. The forms ask for Arial and are laid
# out to its metrics; Debian maps Arial to Liberation Sans, which has them,
# once one of the first two is installed: without either, fontconfig falls
# back to the wider DejaVu Sans and captions are cut. The rest (the 3D view's
# labels, the verification text, the message boxes) is in the desktop's
# default font, DejaVu Sans on Debian; where Liberation is the only font, as
# on a fresh system where it satisfies fontconfig's own need of a font,
# fontconfig's default becomes Liberation Mono. dpkg-shlibdeps adds the
# libraries after these.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation | fonts-liberation2, fonts-dejavu-core")
# The long description, English then French: the first line of each
# paragraph stays short, CPack indents the lines as the control file wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
A small desktop calculator of analytic geometry in space, with a French user
interface. Give a right circular cone by its apex, the centre of its base and
its total apex angle, and a straight line by two of its points: it shows the
equation of the conical surface in X, Y and Z with the equation of its axis,
the points where the line meets the surface (two, one or none), and a 3D
view of the cone, the line and the points with a plain-French verification
of the results, exact values included where they exist. The command
cone-droite-calc computes whole sheets of exercises, one cone a line, as
text, CSV or LaTeX.

Une petite calculatrice de géométrie analytique dans l'espace. Donnez un
cône de révolution par son sommet, le centre de sa base et son angle total,
et une droite par deux de ses points : elle affiche l'équation de la surface
conique en X, Y et Z avec celle de son axe, les points où la droite
rencontre la surface (deux, un ou aucun), et une vue en 3D du cône, de la
droite et des points, avec une vérification des résultats en français
courant, valeurs exactes comprises quand elles existent. La commande
cone-droite-calc calcule des feuilles d'exercices entières, un cône par
ligne, en texte, CSV ou LaTeX.]=])

include(CPack)
