# SPDX-License-Identifier: GPL-3.0-or-later
# What a Linux desktop and a Debian system need around the program: the
# desktop entry, the icon at every size, the AppStream metadata, the session
# file type, the manual page and the copyright and changelog files, with their
# install rules; the test that checks them installed; and the .deb that
# scripts/package makes with CPack.
include(GNUInstallDirs)

set(CHIRPWISE_APP_ID org.chirpwise.Chirpwise)
set(CHIRPWISE_DESKTOP_SOURCE ${PROJECT_SOURCE_DIR}/resources/desktop)
set(CHIRPWISE_DESKTOP_BUILD ${PROJECT_BINARY_DIR}/desktop)
set(CHIRPWISE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/chirpwise)

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the program's icon: install the Debian package librsvg2-bin")
endif()
find_program(GZIP gzip REQUIRED)

# The icon at the sizes desktops ask for, rendered from its one SVG master at
# build time, so that a changed icon cannot leave a stale size behind.
set(CHIRPWISE_ICON_SIZES 16 22 24 32 48 64 128 256)
set(CHIRPWISE_ICON_SVG ${PROJECT_SOURCE_DIR}/resources/icons/app.svg)
set(CHIRPWISE_DESKTOP_OUTPUTS)
foreach(size IN LISTS CHIRPWISE_ICON_SIZES)
  set(folder ${CHIRPWISE_DESKTOP_BUILD}/icons/${size}x${size})
  add_custom_command(OUTPUT ${folder}/${CHIRPWISE_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size}
      --output ${folder}/${CHIRPWISE_APP_ID}.png ${CHIRPWISE_ICON_SVG}
    DEPENDS ${CHIRPWISE_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} program icon"
    VERBATIM)
  list(APPEND CHIRPWISE_DESKTOP_OUTPUTS ${folder}/${CHIRPWISE_APP_ID}.png)
  install(FILES ${folder}/${CHIRPWISE_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants the manual page and the changelog compressed, without a time
# stamp (-n) so that two builds give the same package.
configure_file(${CHIRPWISE_DESKTOP_SOURCE}/chirpwise.1.in ${CHIRPWISE_DESKTOP_BUILD}/chirpwise.1 @ONLY)
foreach(file IN ITEMS ${CHIRPWISE_DESKTOP_BUILD}/chirpwise.1 ${PROJECT_SOURCE_DIR}/packaging/changelog)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${CHIRPWISE_DESKTOP_BUILD}/${name}.gz
    COMMAND ${GZIP} -9 -n -c ${file} > ${CHIRPWISE_DESKTOP_BUILD}/${name}.gz
    DEPENDS ${file}
    COMMENT "Compressing ${name}")
  list(APPEND CHIRPWISE_DESKTOP_OUTPUTS ${CHIRPWISE_DESKTOP_BUILD}/${name}.gz)
endforeach()
add_custom_target(chirpwise_desktop_files ALL DEPENDS ${CHIRPWISE_DESKTOP_OUTPUTS})

install(FILES ${CHIRPWISE_ICON_SVG}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${CHIRPWISE_APP_ID}.svg)
install(FILES ${CHIRPWISE_DESKTOP_SOURCE}/${CHIRPWISE_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CHIRPWISE_DESKTOP_SOURCE}/${CHIRPWISE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CHIRPWISE_DESKTOP_SOURCE}/${CHIRPWISE_APP_ID}.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES ${CHIRPWISE_DESKTOP_BUILD}/chirpwise.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian's own name for the changelog of a package made by the program's
# developers themselves (a native package).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${CHIRPWISE_DESKTOP_BUILD}/changelog.gz
  DESTINATION ${CHIRPWISE_DOC_DIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
  DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME chirpwise)

# Installs the build into a scratch folder and checks what landed there with
# the tools the desktops and Debian use.
add_test(NAME desktopfiles
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-desktop-files
    ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${CHIRPWISE_ICON_SIZES})
set_tests_properties(desktopfiles PROPERTIES TIMEOUT 120)

# The .deb (scripts/package). dpkg-shlibdeps works out the libraries it
# depends on; the desktop, MIME and icon caches are brought up to date by
# Debian's triggers, so the package needs no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chirpwise)
set(CPACK_PACKAGE_VENDOR "the Chirpwise developers")
set(CPACK_PACKAGE_CONTACT "Chirpwise developers <dev@chirpwise.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teach a pet bird to talk by repetition")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.chirpwise.org/chirpwise/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Chirpwise developers <dev@chirpwise.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Chirpwise plays a training session unattended, pass after pass: a list of
subjects, each a recorded phrase with an optional picture, a number of
repetitions and a pause after each one, for a given number of minutes or
between two times of day.
.
Phrases can be recorded from the microphone, pictures shown full-screen
while they play, and a session can be played without a window on a small
computer beside the cage.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The training diary's database driver is a Qt plugin, which dpkg-shlibdeps
# cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite")
# The sound goes through PulseAudio's interface; the themes and the picture
# formats beyond PNG, JPEG and GIF come from Qt's plugins; the standard buttons
# and dialogs speak the user's language with Qt's translations; web pages open
# through xdg-open, which tells when no browser took them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
  "pipewire-pulse | pulseaudio, qt6-qpa-plugins, qt6-image-formats-plugins, qt6-wayland, qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
