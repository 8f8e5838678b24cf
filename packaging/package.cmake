# The Debian package: cpack -G DEB in the build folder.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME chanprog)
set(CPACK_PACKAGE_CONTACT "chanprog maintainers <maintainers@users.noreply.c-seed-4188c815.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "channel programmer for Kavrel HX 460 and HX 570 handheld radios")
# CPack puts the summary in front as the first line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "chanprog edits the 200 memory channels of Kavrel HX 460 and HX 570 radios
(receive frequency, transmit offset, CTCSS tone), keeps them in channel
table files, and reads and writes them in the radio's serial EEPROM through
the UDL-4 writer on a PC printer port (Linux ppdev). It is a full-screen
80 x 25 text program with online help. A simulated writer and radio stand
in for the hardware when no port is at hand.

The package also holds pacetest, the speed benchmark whose ratio sizes the
bus timing.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The run-time libraries the programs link, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
