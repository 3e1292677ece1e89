# What `cmake --install` puts beside the programs, and the Debian package made of it
# (`cpack -G DEB` in a build folder, or ./package.sh).
include(GNUInstallDirs)
# One lower-case name for everything installed and for the user's folders (the programs look
# for their data in share/nqprg of the prefix they run from).
set(NQ_NAME nqprg)
set(NQ_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/${NQ_NAME})
# udev reads /usr/lib/udev/rules.d (and /etc), never a prefix of our choosing.
set(NQ_UDEV_RULES_DIR /usr/lib/udev/rules.d CACHE PATH "Where the cable's udev rule goes")

set(NQ_APP_ID org.nqprg.nqprg)
set(NQ_MAINTAINER "NQ-PRG maintainers <nqprg@lantuo.invalid>")
set(NQ_DEB_RELEASE 1)
set(NQ_DEB_VERSION ${PROJECT_VERSION}-${NQ_DEB_RELEASE})
set(pkg ${PROJECT_SOURCE_DIR}/packaging)
set(gen ${PROJECT_BINARY_DIR}/packaging)

install(FILES ${pkg}/${NQ_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${pkg}/${NQ_APP_ID}.metainfo.xml.in ${gen}/${NQ_APP_ID}.metainfo.xml @ONLY)
install(FILES ${gen}/${NQ_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The data file type; shared-mime-info's trigger brings it into the database.
install(FILES ${pkg}/nqprg.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

foreach(size 16 22 24 32 48 64 128 256)
    install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${size}x${size}/apps/nqprg.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages and the changelog are installed compressed, as gzip -9n makes them (no name
# or time inside, so the package is the same from build to build).
find_program(NQ_GZIP gzip REQUIRED)
set(NQ_COMPRESSED)
function(nq_gzip source target)
    add_custom_command(OUTPUT ${target}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${target}.tmp
        COMMAND ${NQ_GZIP} -9nf ${target}.tmp
        COMMAND ${CMAKE_COMMAND} -E rename ${target}.tmp.gz ${target}
        DEPENDS ${source} VERBATIM)
    set(NQ_COMPRESSED ${NQ_COMPRESSED} ${target} PARENT_SCOPE)
endfunction()

foreach(page nqprg nqprg-radio-sim)
    configure_file(${pkg}/${page}.1.in ${gen}/${page}.1 @ONLY)
endforeach()
# nqprg-cli.1 comes from src/cli, made from the parser's declarations.
foreach(page nqprg nqprg-cli nqprg-radio-sim)
    nq_gzip(${gen}/${page}.1 ${gen}/${page}.1.gz)
    install(FILES ${gen}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES ${gen}/nqprg-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME nqprg-cli)
install(FILES ${gen}/_nqprg-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

install(FILES ${pkg}/60-nqprg-cable.rules DESTINATION ${NQ_UDEV_RULES_DIR})

# Debian's machine-readable copyright file, the licence text as its body.
string(SUBSTRING ${NQ_RELEASE_DATE} 0 4 NQ_RELEASE_YEAR)
file(READ ${PROJECT_SOURCE_DIR}/LICENSE NQ_LICENSE)
string(REGEX REPLACE "\n$" "" NQ_LICENSE "${NQ_LICENSE}")
string(REGEX REPLACE "\n\n" "\n.\n" NQ_LICENSE "${NQ_LICENSE}")
string(REGEX REPLACE "\n" "\n " NQ_LICENSE "${NQ_LICENSE}")
file(WRITE ${gen}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: NQ-PRG
Upstream-Contact: ${NQ_MAINTAINER}

Files: *
Copyright: ${NQ_RELEASE_YEAR} Lantuo Communications (澜拓通信)
License: proprietary
 ${NQ_LICENSE}
")
install(FILES ${gen}/copyright DESTINATION ${NQ_DOCDIR})

execute_process(COMMAND date -u -R -d "${NQ_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE NQ_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${pkg}/changelog.in ${gen}/changelog @ONLY)
nq_gzip(${gen}/changelog ${gen}/changelog.Debian.gz)
install(FILES ${gen}/changelog.Debian.gz DESTINATION ${NQ_DOCDIR})
# The package is made here, not for Debian's archive: there is no bug asking for it to close.
install(FILES ${pkg}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME ${NQ_NAME})
add_custom_target(nqprg-compressed ALL DEPENDS ${NQ_COMPRESSED})
add_dependencies(nqprg-compressed nqprg-cli-docpages)

install(FILES ${PROJECT_SOURCE_DIR}/resources/help/NQ_Chinese.html
              ${PROJECT_SOURCE_DIR}/resources/help/NQ_English.html
        DESTINATION ${NQ_DOCDIR}/help)

set(CPACK_PACKAGE_NAME ${NQ_NAME})
set(CPACK_PACKAGE_VENDOR "Lantuo Communications")
set(CPACK_PACKAGE_CONTACT "${NQ_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "programming software for NQ-U480 and NQ-V174 radios")
# CPack puts the summary first and indents these lines; Debian wants them at most 80 columns.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Reads, edits and writes the channels and function settings of NQ-U480 and
NQ-V174 hand-held radios over a serial programming cable, keeps them in data
files and prints them. Includes the command-line tool nqprg-cli and the
virtual radio nqprg-radio-sim.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON) # with the strip of the top CMakeLists.txt
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${NQ_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
# The libraries come from dpkg-shlibdeps; Qt's platform plugins are not linked, so they are
# named here. Qt's own translations only translate its standard buttons and dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6sql6-sqlite, libqt6sql6-psql")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${pkg}/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
