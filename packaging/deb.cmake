# The Debian package: what `cmake --install` puts under /usr, with the Qt libraries found by
# dpkg-shlibdeps, a CJK font for the Chinese texts and the toolkit's Chinese translation.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lorvik-calc)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Lorvik 速查: prize tables and bet calculator for Lorvik")
set(CPACK_PACKAGE_DESCRIPTION
    "Shows the prize and odds table of the 80-number Lorvik game and, for multiple, \
banker-drag and all-play-type bets, the exact cost and winnings of every outcome of a draw.")
set(CPACK_PACKAGE_CONTACT "Lorvik 速查 developers <lorvik-calc@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The draw store needs the SQLite driver, a plugin the shared-library scan cannot see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qttranslations5-l10n, libqt5sql5-sqlite")
set(CPACK_STRIP_FILES ON)
include(CPack)
