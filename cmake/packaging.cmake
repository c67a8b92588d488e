# The Debian package: `cpack -G DEB` in the build folder writes vantrel_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantrel)
set(CPACK_PACKAGE_VENDOR "Vantrel maintainers")
set(CPACK_PACKAGE_CONTACT "Vantrel maintainers <maintainers@users.noreply.c-seed-6d043de2.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer for logged weather readings")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantrel draws the readings that a weather logger writes, one CSV file per
day, as three stacked graphs: temperature, humidity and air pressure. It
shows one day minute by minute or a period of up to 60 days in five-minute
bars, pressure as measured or reduced to sea level, and writes summaries,
CSV and PNG pictures from the command line. Its interface is Japanese.
The package also holds vantrel-simlog, which writes simulated readings.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The Qt libraries come from dpkg-shlibdeps; what it cannot see is loaded at run time: the
# X11 platform plugin, the graph font and the Japanese texts of Qt's standard dialogs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)
