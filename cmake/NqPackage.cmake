# What `cmake --install` puts beside the programs, and the Debian package made of it
# (`cpack -G DEB` in a build folder, or ./package.sh).
include(GNUInstallDirs)
# Debian keeps the documents of a package under the package's name (Qt's CMake files have
# set the cached CMAKE_INSTALL_DOCDIR from the project's name already).
set(NQ_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/nqprg)

set(NQ_APP_ID org.nqprg.nqprg)
set(pkg ${PROJECT_SOURCE_DIR}/packaging)
set(gen ${PROJECT_BINARY_DIR}/packaging)

install(FILES ${pkg}/${NQ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${pkg}/${NQ_APP_ID}.metainfo.xml.in ${gen}/${NQ_APP_ID}.metainfo.xml @ONLY)
install(FILES ${gen}/${NQ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${size}x${size}/apps/nqprg.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

foreach(page nqprg nqprg-cli nqprg-radio-sim)
    configure_file(${pkg}/${page}.1.in ${gen}/${page}.1 @ONLY)
    install(FILES ${gen}/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${pkg}/nqprg-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME nqprg-cli)

# udev reads /usr/lib/udev/rules.d (and /etc/udev/rules.d), not a prefix of our choosing.
install(FILES ${pkg}/60-nqprg-cable.rules DESTINATION lib/udev/rules.d)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${NQ_DOCDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${NQ_DOCDIR} RENAME copyright)
install(FILES ${PROJECT_SOURCE_DIR}/resources/help/NQ_Chinese.html
              ${PROJECT_SOURCE_DIR}/resources/help/NQ_English.html
        DESTINATION ${NQ_DOCDIR}/help)

set(CPACK_PACKAGE_NAME nqprg)
set(CPACK_PACKAGE_VENDOR "Lantuo Communications")
set(CPACK_PACKAGE_CONTACT "NQ-PRG maintainers <nqprg@lantuo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for NQ-U480 and NQ-V174 radios")
set(CPACK_PACKAGE_DESCRIPTION
    "Reads, edits and writes the channels and function settings of NQ-U480 and NQ-V174 \
hand-held radios over a serial programming cable, keeps them in data files and prints \
them. Includes the command-line tool nqprg-cli and the virtual radio nqprg-radio-sim.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The libraries come from dpkg-shlibdeps; Qt's platform plugins and its own translations
# are not linked, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, libqt6sql6-sqlite, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${pkg}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
