# Installation in the freedesktop places (cmake --install, make install) and the Debian package
# (make package). Included from CMakeLists.txt once the programs are defined.
include(GNUInstallDirs)

set(KAV_ID_APPSTREAM "org.example.kav" CACHE STRING "AppStream component id (a reverse domain name)")
set(KAV_SITE_WEB "https://kav.example.org" CACHE STRING "Home page; its captures/ serves data/captures/")
set(KAV_MAINTENEUR "Équipe KAV <kav@example.org>" CACHE STRING "Maintainer line of the Debian package")

set(KAV_DONNEES ${CMAKE_BINARY_DIR}/donnees)

# The icon theme's pictures, rendered from the program's own icons.
add_executable(kav_icones tools/icones/icones.cpp)
target_link_libraries(kav_icones PRIVATE kav_platform Qt6::Gui)
set(KAV_ICONES_PNG)
foreach(taille 16 32 48 64 128 256)
  set(d ${KAV_DONNEES}/icones/hicolor/${taille}x${taille})
  list(APPEND KAV_ICONES_PNG ${d}/apps/kav.png ${d}/mimetypes/application-x-kav-atelier.png
       ${d}/mimetypes/application-x-kav-programme.png ${d}/mimetypes/application-x-kav-jeu.png)
endforeach()
add_custom_command(OUTPUT ${KAV_ICONES_PNG}
  COMMAND kav_icones ${KAV_DONNEES}/icones
  DEPENDS kav_icones
  COMMENT "Icônes du bureau" VERBATIM)

# The man page, with the version; Debian keeps man pages compressed.
configure_file(data/kav.1 ${KAV_DONNEES}/kav.1 @ONLY)
file(WRITE ${KAV_DONNEES}/kav-etudiant.1 ".so man1/kav.1\n")
add_custom_command(OUTPUT ${KAV_DONNEES}/kav.1.gz ${KAV_DONNEES}/kav-etudiant.1.gz
  COMMAND gzip -9nkf kav.1 kav-etudiant.1
  DEPENDS ${KAV_DONNEES}/kav.1 ${KAV_DONNEES}/kav-etudiant.1
  WORKING_DIRECTORY ${KAV_DONNEES} VERBATIM)

# The metainfo is named after its id, as AppStream wants; its licence is LICENSE's.
configure_file(data/kav.metainfo.xml.in ${KAV_DONNEES}/${KAV_ID_APPSTREAM}.metainfo.xml @ONLY)

# The Debian copyright file, in the machine-readable format, from LICENSE (stated once there).
string(REGEX REPLACE "^SPDX-License-Identifier: [^\n]*\n+" "" texte "${KAV_LICENCE_FICHIER}")
string(REGEX REPLACE "\n+$" "" texte "${texte}")
string(REGEX REPLACE "\n\n" "\n.\n" texte "${texte}")
string(REPLACE "\n" "\n " texte "${texte}")
string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" _ "${KAV_LICENCE_FICHIER}")
file(WRITE ${KAV_DONNEES}/copyright "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: kav
Source: ${KAV_SITE_WEB}

Files: *
Copyright: ${CMAKE_MATCH_1}
License: ${KAV_LICENCE_ID}
 ${texte}
")
# The changelog of the package, compressed as Debian keeps it.
add_custom_command(OUTPUT ${KAV_DONNEES}/changelog.gz
  COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/data/changelog > ${KAV_DONNEES}/changelog.gz
  DEPENDS data/changelog VERBATIM)

add_custom_target(kav_donnees ALL DEPENDS ${KAV_ICONES_PNG} ${KAV_DONNEES}/kav.1.gz ${KAV_DONNEES}/kav-etudiant.1.gz
  ${KAV_DONNEES}/changelog.gz)

install(TARGETS kav kav-etudiant RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window program, which kav and kav-etudiant become for the windows.
install(TARGETS kav-fenetres RUNTIME DESTINATION ${KAV_FENETRES_DIR})
install(FILES data/kav.desktop data/kav-etudiant.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/kav.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(DIRECTORY ${KAV_DONNEES}/icones/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${KAV_DONNEES}/${KAV_ID_APPSTREAM}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KAV_DONNEES}/kav.1.gz ${KAV_DONNEES}/kav-etudiant.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES examples/atelier.kav examples/atelier.prg examples/atelier.jeu DESTINATION ${CMAKE_INSTALL_DATADIR}/kav/examples)
install(FILES README.md ${KAV_DONNEES}/copyright ${KAV_DONNEES}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The checks of the installed tree and of the package (tests/app/installation_test.cpp).
add_executable(kav_type_mime tools/type_mime/type_mime.cpp)
target_link_libraries(kav_type_mime PRIVATE Qt6::Core)
add_dependencies(kav_tests kav_donnees kav_type_mime)
target_compile_definitions(kav_tests PRIVATE KAV_BUILD_DIR="${CMAKE_BINARY_DIR}" KAV_CMAKE="${CMAKE_COMMAND}"
  KAV_ID_APPSTREAM="${KAV_ID_APPSTREAM}" KAV_LICENCE_ID="${KAV_LICENCE_ID}"
  KAV_CPACK="${CMAKE_CPACK_COMMAND}" KAV_TYPE_MIME_BINARY="$<TARGET_FILE:kav_type_mime>")

# The Debian package. The shared libraries' packages are found by dpkg-shlibdeps; the condensed
# face keeps the texts inside their fixed places; the MIME, desktop and icon caches are rebuilt
# by those packages' own triggers.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kav)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "simulateur d'atelier de production pour l'enseignement")
# The long description; CPack puts the summary above it and indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "KAV simule un petit atelier de production pour les cours de gestion de
production et d'ordonnancement. L'enseignant dessine l'atelier (entrées de
matière, postes sur des machines, sorties, liaisons) ; les étudiants le font
tourner sur deux semaines simulées, à la main ou par un programme de lots.

Deux éditions : kav (enseignant) et kav-etudiant ; une simulation sans
affichage note de nombreux programmes d'un coup.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KAV_MAINTENEUR}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${KAV_SITE_WEB}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
include(CPack)
