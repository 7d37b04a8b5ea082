# SPDX-License-Identifier: GPL-3.0-or-later
# The installed tree and the Debian package.
#
# <prefix>/lib/vecernice/   the program file with its sound module and its
#                           data (names.dat, ReadMe.txt, bmp/): the program
#                           finds them beside its own file
# <prefix>/bin/vecernice    a symbolic link to it
# <prefix>/share/...        desktop entry, icons, AppStream metadata

set(VECERNICE_APP_ID cz.vecernice.Vecernice)
set(program_destination lib/vecernice)

if(TARGET vecernice)
    install(TARGETS vecernice RUNTIME DESTINATION ${program_destination})
    install(TARGETS vecernice_sound LIBRARY DESTINATION ${program_destination})
endif()
install(FILES ${program_dir}/ReadMe.txt ${names_dat} DESTINATION ${program_destination})
install(FILES ${menu_bitmaps} DESTINATION ${program_destination}/bmp)

# The link is made here and installed as a link, relative, so that it holds
# in a staging root and in the final place alike.
set(bin_link ${CMAKE_CURRENT_BINARY_DIR}/bin/vecernice)
file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/bin)
file(CREATE_LINK ../${program_destination}/vecernice ${bin_link} SYMBOLIC)
install(FILES ${bin_link} DESTINATION bin)

install(FILES desktop/${VECERNICE_APP_ID}.desktop DESTINATION share/applications)
install(FILES desktop/${VECERNICE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
    install(FILES icons/vecernice-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME vecernice.png)
endforeach()
install(FILES icons/vecernice.svg DESTINATION share/icons/hicolor/scalable/apps)

# The copyright file, and the changelog and manual page compressed as Debian
# wants them (no name or time stamp, best compression).
install(FILES debian/copyright DESTINATION share/doc/vecernice)
foreach(document changelog vecernice.1)
    execute_process(COMMAND gzip -n -9 -c ${CMAKE_CURRENT_SOURCE_DIR}/debian/${document}
                    OUTPUT_FILE ${CMAKE_CURRENT_BINARY_DIR}/${document}.gz COMMAND_ERROR_IS_FATAL ANY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS debian/${document})
endforeach()
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION share/doc/vecernice)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vecernice.1.gz DESTINATION share/man/man1)

# --- Debian package (cpack -G DEB) ----------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vecernice)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vecernice developers")
set(CPACK_PACKAGE_CONTACT "The Vecernice developers <vecernice@users.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "alarm clock and shutdown timer with a Czech user interface")
set(CPACK_PACKAGE_DESCRIPTION
    "Vecernice holds one alarm, set for a date and time or after a delay. When it
falls due it shows a message, logs the user off, suspends, restarts, powers off
or hibernates the computer. A warning with a countdown can come first, and a
sound (MP3, WAV, MID) can play with the warning and the alarm. The program
lives in the system tray; its tooltip counts down to the alarm.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
# Debian ships programs stripped, whatever the build type.
set(CPACK_STRIP_FILES ON)
# The linked libraries (Qt 6 Core, Gui, Widgets ...) come from
# dpkg-shlibdeps; the rest is loaded at run time: the Qt platform and SVG
# plug-ins, GStreamer's playbin and decoders (MP3 in -good, MIDI through
# FluidSynth in -bad), Qt's Czech texts for the standard buttons, the sound
# font for MIDI files, and logind for the power actions.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6dbus6, libqt6svg6, qt6-qpa-plugins, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, gstreamer1.0-libav, qt6-translations-l10n, timgm6mb-soundfont")
# In a Wayland session the program runs through XWayland, where windows keep
# their positions and popups open where they belong; native Wayland
# (qt6-wayland) is the fallback for sessions without XWayland. Wayland
# desktops bring XWayland themselves; Debian's sway and weston do not.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "systemd, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xwayland")
include(CPack)
