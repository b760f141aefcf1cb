# Install rules and the Debian package. The program expects Fax.html, Brief.html, Error.html
# and its help Hovlo.chm in its own folder, so they share one program folder; products start the
# program through the launcher link in bin/. Included at the end of the root CMakeLists.txt;
# scripts/package builds and checks the package.
include(GNUInstallDirs)

# The program folder, relative to the prefix: /usr/lib/hovlo in the package. (Not a cache
# setting: the package layout is fixed, and this also hides an older cached value.)
unset(HOVLO_PROGRAM_DIR CACHE)
set(HOVLO_PROGRAM_DIR lib/hovlo)

install(TARGETS hovlo RUNTIME DESTINATION ${HOVLO_PROGRAM_DIR})
# A stripped program also loses the compiler's notes, as Debian's own packages do.
string(CONFIGURE [[
    if(CMAKE_INSTALL_DO_STRIP)
        execute_process(COMMAND "@CMAKE_OBJCOPY@" --remove-section=.comment --remove-section=.note
                                "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/@HOVLO_PROGRAM_DIR@/hovlo"
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
]] hovlo_strip_notes @ONLY)
install(CODE "${hovlo_strip_notes}")
install(FILES examples/Fax.html examples/Brief.html examples/Error.html ${HOVLO_HELP_FILE}
        DESTINATION ${HOVLO_PROGRAM_DIR})

# The launcher: a symbolic link relative to bin/, so that it holds under any prefix and the
# program still finds its folder (it resolves its own path).
file(RELATIVE_PATH hovlo_link_target "/prefix/${CMAKE_INSTALL_BINDIR}"
     "/prefix/${HOVLO_PROGRAM_DIR}/hovlo")
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/launcher)
file(CREATE_LINK "${hovlo_link_target}" ${CMAKE_BINARY_DIR}/launcher/hovlo SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/launcher/hovlo DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page (German; also the default page, the program speaks German only), the
# copyright and the changelog, compressed as Debian wants them.
set(hovlo_doc ${CMAKE_BINARY_DIR}/doc)
configure_file(docs/hovlo.1.in ${hovlo_doc}/hovlo.1 @ONLY)
add_custom_command(
    OUTPUT ${hovlo_doc}/hovlo.1.gz ${hovlo_doc}/changelog.gz
    COMMAND gzip -9nkf hovlo.1
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/debian/changelog changelog
    COMMAND gzip -9nf changelog
    WORKING_DIRECTORY ${hovlo_doc}
    DEPENDS ${hovlo_doc}/hovlo.1 ${CMAKE_SOURCE_DIR}/debian/changelog
    VERBATIM)
add_custom_target(hovlo_doc ALL DEPENDS ${hovlo_doc}/hovlo.1.gz ${hovlo_doc}/changelog.gz)
install(FILES ${hovlo_doc}/hovlo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES ${hovlo_doc}/hovlo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES debian/copyright ${hovlo_doc}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES debian/hovlo.lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME hovlo)

# Fontconfig snippets that make the kit's font visible (resources/fontconfig/*.conf). None is
# shipped while the kit registers its font itself; a snippet placed there is installed and
# expected by scripts/package without further changes here.
file(GLOB HOVLO_FONTCONFIG_SNIPPETS CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/resources/fontconfig/*.conf)
if(HOVLO_FONTCONFIG_SNIPPETS)
    install(FILES ${HOVLO_FONTCONFIG_SNIPPETS} DESTINATION /etc/fonts/conf.d)
endif()

# The Debian package: a native package (its version is the program's), checked with lintian by
# scripts/package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME hovlo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Veskora GmbH")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "customer-support client for Veskora desktop products")
# Lines of at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Hovlo shows the online FAQ search and support form of a Veskora product, or
its offline fax and letter forms, filled with the customer's address and the
data of the machine, and prints them. The products start it with their dialog
configuration file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Veskora Paketbau <paketbau@veskora.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HOVLO_SUPPORT_BASE_URL}")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# dpkg-shlibdeps adds the linked libraries with their versions. The list names the runtime
# packages as well, so that the package stays complete whatever the linker drops, and adds
# what is needed without being linked. One package a line.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(HOVLO_RUNTIME_PACKAGES
    libqt6webenginewidgets6
    libqt6webenginecore6
    libqt6webenginecore6-bin # the engine's helper process
    libqt6webengine6-data # the engine's German texts (qtwebengine_locales/de.pak)
    libqt6printsupport6
    libqt6pdf6 # print pages rendered from the engine's PDF
    qt6-translations-l10n # Qt's own texts in German (print dialog, preview, file chooser)
    libqt6widgets6
    libqt6gui6
    qt6-wayland # Qt's Wayland platform plugin, for Wayland desktops
    libglib2.0-0
    libmount1
    fonts-wine # the kit's font
    fontconfig
)
list(JOIN HOVLO_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
# The help opens in whatever viewer the desktop registers for compiled help; these do, and the
# MIME database tells the help file's type.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xchm | kchmviewer, shared-mime-info")
include(CPack)

if(HOVLO_BUILD_TESTS)
    add_test(NAME PackageHoldsProgramPagesAndLauncher
             COMMAND ${CMAKE_SOURCE_DIR}/scripts/package --build-dir ${CMAKE_BINARY_DIR}
                     --out ${CMAKE_BINARY_DIR}/package-test)
    set_tests_properties(PackageHoldsProgramPagesAndLauncher
        PROPERTIES TIMEOUT 300 FIXTURES_SETUP hovlo_package)
    # Installs that package on this machine and removes it again: root only, else skipped.
    add_test(NAME PackageInstallsStartsAndRemovesCleanly
             COMMAND ${CMAKE_SOURCE_DIR}/tests/scripts/package_install_test
                     ${CMAKE_BINARY_DIR}/package-test ${CMAKE_SOURCE_DIR})
    set_tests_properties(PackageInstallsStartsAndRemovesCleanly
        PROPERTIES TIMEOUT 2400 SKIP_RETURN_CODE 77 FIXTURES_REQUIRED hovlo_package)
endif()
